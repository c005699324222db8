// Loose items: like items lying on a panel that the finger itself carries, each to a place where
// it is fitted (the keys of a keyboard or a keypad, a cracked glass's pieces, new chips, bulbs,
// lights, switches). At the group's step a touch takes every waiting item under it, so that two
// lying on each other are taken together; every item held follows the finger on every move,
// whatever the step, and is fitted the first time it meets its place; a release sends every item
// still held home, whatever the step. Their flags are an item group (ItemGroup.h): 0 waiting, 1
// held, 2 fitted; the all-done test that closes the group is the scene's. A scene keeps a group
// as one row (LooseItems), built once when its layout stands, and takes, carries and returns its
// items with one call each.
#pragma once

#include <optional>
#include <span>

#include "engine/sprite.h"
#include "repair/frame/Bursts.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

struct LooseItems;
// A group's hooks, named with RepairScene::hook(&Scene::member), each on the item's index:
// `taken` runs after the frame's pick-up, before the click; `fitted` is the scene's own fit, in
// place of the frame's; `returned` runs after the item has been sent home.
using ItemHook = void (RepairScene::*)(LooseItems&, int);

struct LooseItems {
  int takeAt = 0;  // the step at which they are taken; a pick-up leaves it as it is
  std::span<int> flags = {};
  std::span<engine::Sprite* const> items = {};  // what the finger carries

  // --- taken -------------------------------------------------------------------------------
  // Each item's panel icon, where the item is not its own: the touch takes the icon, which hides
  // while the item shows at the finger, and shows again 0.5 s after the item went home, hidden.
  std::span<engine::Sprite* const> icons = {};
  // Taken, an item stops every move it was making (a slide in with its panel, its way home), so
  // that it stays at the finger; with `stopsAll` false only its way home stops.
  bool stopsAll = true;
  // The item taken is drawn at `heldZ`, the others at `restZ`; each left as it is when unset.
  std::optional<int> heldZ = {};
  std::optional<int> restZ = {};
  // A mark per item (its seat's ring or shadow), shown while the item is held, hidden when it is
  // fitted or let go.
  std::span<engine::Sprite* const> marks = {};
  const char* click = "button_touch123.mp3";  // with the hint hand stopped
  ItemHook taken = nullptr;

  // --- carried and fitted ------------------------------------------------------------------
  // What meets the place: a box per item that follows the finger with it (a piece's hit box),
  // or the item itself.
  std::span<engine::Sprite* const> hitBoxes = {};
  // Each item's own place, or a single place that takes any of them (a slot, a basket).
  std::span<engine::Sprite* const> places = {};
  // The frame's fit, where the row has no `fitted` hook: item k jumps onto fitAt[k] in 1 s (100
  // high) and hides there, places[k] fades in fully after 1 s, the popup click sounds and
  // bursts[k] bursts.
  std::span<const Pt> fitAt = {};
  std::span<const ItemBurst> bursts = {};
  ItemHook fitted = nullptr;

  // --- let go ------------------------------------------------------------------------------
  // Item k goes back to homes[k] in 0.5 s with the return sound.
  std::span<const Pt> homes = {};
  const char* backSound = "general_tools_back_to_place123.mp3";
  ItemHook returned = nullptr;
};

// At the group's step, every waiting item under the touch (its icon's box, where it has one)
// is taken, in the group's order: its flag 1, its moves stopped, its icon swapped for it, the
// drawing orders and its mark set, the row's `taken` hook, the click and the hint hand
// stopped. The number of items taken.
int takeItems(RepairScene& scene, LooseItems& group, engine::Vec2 p);
// Every item held (flag 1) follows the finger, with its hit box, and one whose box meets its
// place is fitted: its flag 2, its mark hidden, then the row's `fitted` hook or the frame's
// fit. True when one was fitted.
bool carryItems(RepairScene& scene, LooseItems& group, engine::Vec2 p);
// Every item held goes home (flag 0), its icon shown again after it, its mark hidden, then the
// row's `returned` hook. True when one did.
bool returnItems(RepairScene& scene, LooseItems& group);

}  // namespace repair
