// The desktop runner: a real window over the engine. It starts the game the way the phone's
// host does, runs 60 frames a second on the engine's fixed step, draws every frame through the
// scene renderer, turns mouse, finger, key and window events into the engine's input and
// lifecycle calls, and plays sound through SDL2_mixer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "options.h"

namespace play {

// What the runner starts and stops. toyshop's is the game: the start-up hook, the window
// attributes and the launch; tests start a small scene of their own.
struct Game {
  // Runs once the engine exists and before the window does (the start-up hook's moment).
  std::function<void()> init;
  // Runs once the window exists: the launch (it runs the first scene).
  std::function<void()> launch;
  // Runs before the engine goes away (the application object is let go there).
  std::function<void()> shutdown;
  // A replayed script's ad-service notice: "loaded", "failed" or "earned".
  std::function<void(const std::string&)> notice;
};

struct Hooks {
  // Called before each frame's input is read, with the frames run so far (tests push SDL
  // events there as a player would cause them).
  std::function<void(std::uint64_t framesRun)> beforeInput;
};

// Runs until the window closes, or until the screenshot is written. The exit status: 0, or 1
// when the window, the store or the screenshot could not be made.
int runDesktop(const Options& options, const Game& game, const Hooks& hooks = {});

}  // namespace play
