// The command line of `toyshop`, the desktop runner.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace play {

struct Options {
  int width = 1080;  // the device's size in pixels
  int height = 1920;
  std::optional<double> scale;  // window pixels per device pixel; unset: fit the screen
  std::filesystem::path assets;  // empty: defaultAssetRoot()
  std::filesystem::path store;   // empty: defaultStorePath(), or a fresh one for a replay or a screenshot
  std::uint32_t seed = 1;
  std::vector<std::pair<std::string, std::string>> hostAnswers;  // METHOD, TEXT as given
  bool trace = false;
  std::filesystem::path record;      // empty: no recording
  std::filesystem::path replay;      // a toyshop-sim script played as input; empty: none
  std::filesystem::path screenshot;  // empty: play until the window closes
  double after = 0;                  // seconds of game time before the screenshot
};

// What `toyshop --help` prints.
std::string usage();

// Reads the command line (without the program name). On a mistake returns nothing and sets
// `error` to a one-line reason. The asset root must be a folder and the replayed script a
// readable file: a mistyped path would otherwise play on without a word.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// What the stand-in ad service answers from the start, in order. By default it answers as a
// phone with an interstitial loaded would ("isLoadinterstitialAd" YES, so the loading screen
// takes its short course); --host-answer overrides a method. A replay starts from nothing
// loaded instead, as the simulator does, since its script says what the host answers.
using HostAnswers = std::vector<std::pair<std::string, std::string>>;
HostAnswers startingHostAnswers(const Options& options);

// The source tree's Resources folder when the runner was built from one that still exists,
// else ./Resources.
std::filesystem::path defaultAssetRoot();

// Where the store lives unless --store says otherwise: $XDG_DATA_HOME/toyshop/store.txt, or
// ~/.local/share/toyshop/store.txt when XDG_DATA_HOME is unset, empty or not absolute. Empty
// when neither variable helps (the store then stays in memory). `env` reads a variable.
std::filesystem::path defaultStorePath(const std::function<const char*(const char*)>& env);

}  // namespace play
