// Small pieces the front-end screens build from: placing a sprite, the common sound, the
// pulse and blink loops, and the moves between screens.
#pragma once

#include <string>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace screens {

// A sprite at a design point with a uniform design scale, not yet added to a parent.
engine::Sprite* placed(const std::string& file, double x, double y, double scale = 1.0);

// An effect played once at full volume, centred, at normal pitch.
void playOnce(const char* file);

// Scales between `up` and `down` for ever, half a second each way.
engine::Action* pulse(float up, float down);
// Shows and hides for ever, half a second each.
engine::Action* blinkForever();

// Replaces the running scene by `next`; a scene that could not be made changes nothing.
void showScene(engine::Scene* next);

// The more-games button: a tap on it clicks and opens the host's list of our other apps.
// True when the tap was on the button.
bool tapMoreGames(const engine::Sprite* button, engine::Vec2 p);

}  // namespace screens
