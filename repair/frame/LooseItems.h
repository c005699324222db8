// Loose items: like items lying on a panel, each fitted by the finger into a place of its own
// (the keys of a keyboard, the missing keys of a keypad). At the group's step every waiting item
// under a touch is taken, so that two lying on each other are taken together; each item held
// follows the finger on every move, whatever the step, and is fitted the first time it meets its
// own place; a release sends every item still held home. Their flags are an item group
// (ItemGroup.h): 0 waiting, 1 held, 2 fitted; the all-done test that closes the group is the
// scene's. A scene keeps a group as one row (LooseItems), built once when its layout stands, and
// takes, carries and returns its items with one call each. The members are RepairScene's
// (RepairScene.h, "loose items").
#pragma once

#include <span>

#include "engine/sprite.h"
#include "repair/frame/Bursts.h"
#include "repair/frame/Units.h"

namespace repair {

struct LooseItems {
  int takeAt = 0;  // the step at which they are taken; a pick-up leaves it as it is
  std::span<int> flags = {};
  std::span<engine::Sprite* const> items = {};
  // Taken, an item stops where its way home had brought it and is drawn at `heldZ`, the others
  // at `restZ`; the click sounds and the hint hand stops.
  int heldZ = 15;
  int restZ = 11;
  const char* click = "button_touch123.mp3";
  // Fitted, item k jumps onto fitAt[k] in 1 s (100 high) and hides there, places[k] fades in
  // fully after 1 s, the popup click sounds and bursts[k] bursts.
  std::span<engine::Sprite* const> places = {};
  std::span<const Pt> fitAt = {};
  std::span<const ItemBurst> bursts = {};
  // Let go anywhere else, item k goes back to homes[k] in 0.5 s with the return sound.
  std::span<const Pt> homes = {};
  const char* backSound = "general_tools_back_to_place123.mp3";
};

}  // namespace repair
