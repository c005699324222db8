/*
 * Moves a group's items through their flags by walking its spans in parallel, index k naming the
 * same item in each. A touch turns 0 into 1, a move that brings an item to its place turns 1 into
 * 2, and a release turns 1 back into 0. The flags are all that links the calls, so only the
 * pick-up looks at the step counter. The frame's own work on an item comes before the scene's
 * hook.
 */
#include "repair/frame/LooseItems.h"

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

namespace repair {

namespace {

// Gives null past the end, so an optional span may be empty or short: hide, show, contains and
// meets all accept a missing node.
engine::Sprite* nth(std::span<engine::Sprite* const> parts, std::size_t k) {
  return k < parts.size() ? parts[k] : nullptr;
}

}  // namespace

int takeItems(RepairScene& scene, LooseItems& group, engine::Vec2 p) {
  if (scene.stepCounter != group.takeAt) return 0;
  int taken = 0;
  for (std::size_t k = 0; k < group.items.size() && k < group.flags.size(); ++k) {
    engine::Sprite* item = group.items[k];
    engine::Sprite* icon = group.icons.empty() ? item : nth(group.icons, k);
    if (group.flags[k] != 0 || !contains(icon, p)) continue;
    group.flags[k] = 1;
    if (group.stopsAll) {
      if (item) item->stopAllActions();
    } else {
      stopReturn(icon);
      stopReturn(item);
    }
    if (icon != item) {
      hide(icon);
      show(item);
    }
    // Runs for each item taken, so when one touch takes items 0 and 1 with both orders set, item 1
    // ends at heldZ and item 0 drops to restZ.
    for (engine::Sprite* other : group.items) {
      if (!other) continue;
      if (other == item && group.heldZ) other->setLocalZOrder(*group.heldZ);
      if (other != item && group.restZ) other->setLocalZOrder(*group.restZ);
    }
    show(nth(group.marks, k));
    if (group.taken) (&scene->*group.taken)(group, static_cast<int>(k));
    playEffect(group.click);
    scene.stopHint();
    ++taken;
  }
  return taken;
}

bool carryItems(RepairScene& scene, LooseItems& group, engine::Vec2 p) {
  bool fitted = false;
  for (std::size_t k = 0; k < group.items.size() && k < group.flags.size(); ++k) {
    engine::Sprite* item = group.items[k];
    if (group.flags[k] != 1 || !item) continue;
    item->setPosition(p);
    engine::Sprite* box = group.hitBoxes.empty() ? item : nth(group.hitBoxes, k);
    if (box && box != item) box->setPosition(p);
    // A missing place never meets anything, so its item simply stays held.
    engine::Sprite* place = group.places.size() == 1 ? group.places[0] : nth(group.places, k);
    if (!meets(box, place)) continue;
    group.flags[k] = 2;
    hide(nth(group.marks, k));
    if (group.fitted) {
      (&scene->*group.fitted)(group, static_cast<int>(k));
    } else {
      // fitAt[k] and bursts[k] are read without a bounds check: a group with no fitted hook must
      // fill both for every item. The place starts to fade in just as the 1 s jump ends.
      run(item, {engine::JumpTo::create(1.0f, at(group.fitAt[k]), 100.0f, 1), engine::Hide::create()});
      run(place, {delay(1.0f), engine::FadeTo::create(0.01f, 255)});
      playEffect("open_the_popup.mp3");
      itemBurst(scene, group.bursts[k]);
    }
    fitted = true;
  }
  return fitted;
}

// A separate icon comes back only once its item is home and hidden, as a tool's does.
bool returnItems(RepairScene& scene, LooseItems& group) {
  bool sent = false;
  for (std::size_t k = 0; k < group.items.size() && k < group.flags.size(); ++k) {
    if (group.flags[k] != 1) continue;
    // Cleared before the way home has run, so a touch at the group's step can take the item again
    // in mid-move.
    group.flags[k] = 0;
    engine::Sprite* item = group.items[k];
    engine::Sprite* icon = group.icons.empty() ? item : nth(group.icons, k);
    playEffect(group.backSound);
    if (icon != item) {
      runReturn(item, {moveTo(0.5f, group.homes[k]), engine::Hide::create()});
      runReturn(icon, {delay(0.5f), engine::Show::create()});
    } else {
      runReturn(item, {moveTo(0.5f, group.homes[k])});
    }
    hide(nth(group.marks, k));
    if (group.returned) (&scene->*group.returned)(group, static_cast<int>(k));
    sent = true;
  }
  return sent;
}

}  // namespace repair
