#include "repair/frame/LooseItems.h"

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

bool RepairScene::takeItems(repair::LooseItems& group, engine::Vec2 p) {
  if (stepCounter != group.takeAt) return false;
  bool taken = false;
  for (std::size_t k = 0; k < group.items.size(); ++k) {
    engine::Sprite* item = group.items[k];
    if (group.flags[k] != 0 || !contains(item, p)) continue;
    group.flags[k] = 1;
    item->stopAllActions();
    for (engine::Sprite* other : group.items) {
      if (other) other->setLocalZOrder(other == item ? group.heldZ : group.restZ);
    }
    playEffect(group.click);
    stopHint();
    taken = true;
  }
  return taken;
}

void RepairScene::carryItems(repair::LooseItems& group, engine::Vec2 p) {
  for (std::size_t k = 0; k < group.items.size(); ++k) {
    engine::Sprite* item = group.items[k];
    if (group.flags[k] != 1 || !item) continue;
    item->setPosition(p);
    if (!meets(item, group.places[k])) continue;
    group.flags[k] = 2;
    run(item, {engine::JumpTo::create(1.0f, at(group.fitAt[k]), 100.0f, 1), engine::Hide::create()});
    run(group.places[k], {delay(1.0f), engine::FadeTo::create(0.01f, 255)});
    playEffect("open_the_popup.mp3");
    itemBurst(group.bursts[k]);
  }
}

bool RepairScene::returnItems(repair::LooseItems& group) {
  bool sent = false;
  for (std::size_t k = 0; k < group.items.size(); ++k) {
    if (group.flags[k] != 1) continue;
    group.flags[k] = 0;
    playEffect(group.backSound);
    run(group.items[k], {moveTo(0.5f, group.homes[k])});
    sent = true;
  }
  return sent;
}
