#include "repair/frame/Tools.h"

#include "common/placement.h"
#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

using engine::Vec2;

namespace {

void applyLook(engine::Sprite* sprite, const repair::ToolLook& look) {
  if (!sprite) return;
  if (look.rotation) sprite->setRotation(*look.rotation);
  if (look.scale) sprite->setScale(designScale(*look.scale));
  if (look.localZ) sprite->setLocalZOrder(*look.localZ);
  if (look.globalZ) sprite->setGlobalZOrder(*look.globalZ);
}

// What a return starts on a tool's parts carries this tag, so that a pick can stop it alone.
constexpr int kReturnTag = 0x7e7a;

}  // namespace

const engine::Node* RepairScene::hitBoxOf(const Tool& tool) const {
  return tool.hitBox ? tool.hitBox : tool.held;
}

void RepairScene::dragTool(Tool& tool, Vec2 p) {
  if (tool.held) tool.held->setPosition(p);
  if (tool.frame2) tool.frame2->setPosition(p);
  if (tool.hitBox && tool.hitBox != tool.held) tool.hitBox->setPosition(p + by(tool.hitOffset));
  if (tool.atHitBox) tool.atHitBox->setPosition(p + by(tool.hitOffset));
  if (tool.follower) tool.follower->setPosition(p + by(tool.followerOffset));
}

void RepairScene::pickUp(Tool& tool, const char* click, const char* loop, bool loopPaused) {
  pickUpEffects(tool, {.click = click, .loop = loop, .loopPaused = loopPaused});
}

void RepairScene::pickUpEffects(Tool& tool, const repair::ToolSteps& steps) {
  stopReturn(tool);
  if (tool.icon && tool.held && tool.icon != tool.held) {
    if (!tool.iconStays) tool.icon->setVisible(false);
    tool.held->setVisible(true);
  }
  if (tool.carriedHome) repair::show(tool.hitBox);
  applyLook(tool.held, tool.takenLook);
  if (steps.clickFirst) playEffect(steps.click);
  if (steps.loop) tool.loopId = startLoop(steps.loop, steps.loopPaused);
  if (!steps.clickFirst) playEffect(steps.click);
  if (!steps.keepsHint) stopHint();
  if (tool.follower && tool.followerBlinks > 0.0f) {
    tool.follower->stopAllActions();
    repair::forever(tool.follower, {engine::Show::create(), delay(tool.followerBlinks), engine::Hide::create(),
                                    delay(tool.followerBlinks)});
  }
}

void RepairScene::returnTool(Tool& tool, const char* sound) {
  playEffect(sound);
  applyLook(tool.held, tool.returnedLook);
  if (tool.held) {
    if (tool.icon && tool.icon != tool.held) {
      runReturn(tool.held, {moveTo(0.5f, tool.home), engine::Hide::create()});
      if (!tool.iconStays) runReturn(tool.icon, {delay(0.5f), engine::Show::create()});
    } else {
      runReturn(tool.held, {moveTo(0.5f, tool.home)});
    }
  }
  if (tool.atHitBox && tool.atHitBoxHome) runReturn(tool.atHitBox, {moveTo(0.5f, *tool.atHitBoxHome)});
  if (tool.hitBox && tool.carriedHome) runReturn(tool.hitBox, {moveTo(0.5f, *tool.carriedHome), engine::Hide::create()});
  if (tool.follower && tool.followerHome) {
    tool.follower->stopAllActions();
    repair::hide(tool.follower);
    runReturn(tool.follower, {moveTo(tool.followerHomeSeconds, *tool.followerHome)});
  }
  if (tool.loopId) engine::audio().stopEffect(tool.loopId);
}

void RepairScene::runReturn(engine::Node* node, std::initializer_list<engine::Action*> actions) {
  runTagged(node, kReturnTag, actions);
}

// Taken again on its way home, the tool would be hidden in the finger and its icon shown on
// the panel by the return's last steps, while the rub or the screw goes on with it.
void RepairScene::stopReturn(const Tool& tool) {
  for (engine::Node* part : {static_cast<engine::Node*>(tool.icon), static_cast<engine::Node*>(tool.held),
                             static_cast<engine::Node*>(tool.frame2), static_cast<engine::Node*>(tool.hitBox),
                             tool.atHitBox, tool.follower}) {
    stopReturn(part);
  }
}

void RepairScene::stopReturn(engine::Node* part) {
  if (part) part->stopActionsByTag(kReturnTag);
}

bool RepairScene::takeTool(Tool& tool, const repair::ToolSteps& steps, Vec2 p) {
  return takeToolOn(stepCounter, tool, steps, p);
}

bool RepairScene::takeToolOn(int& step, Tool& tool, const repair::ToolSteps& steps, Vec2 p) {
  if (step != steps.takeAt || !contains(tool.icon, p)) return false;
  step = steps.takeAt + 1;
  pickUpEffects(tool, steps);
  return true;
}

bool RepairScene::returnTakenTool(Tool& tool, const repair::ToolSteps& steps) {
  if (stepCounter != steps.takeAt + 1) return false;
  stepCounter = steps.takeAt;
  returnTool(tool, steps.backSound);
  return true;
}

int& RepairScene::stepOf(repair::ToolRow& row) { return row.counter ? *row.counter : stepCounter; }

bool RepairScene::takeTools(std::span<repair::ToolRow> rows, Vec2 p) {
  for (repair::ToolRow& row : rows) {
    if (!takeToolOn(stepOf(row), row.tool, row.steps, p)) continue;
    if (row.taken) (this->*row.taken)(row);
    return true;
  }
  return false;
}

bool RepairScene::tapped(Vec2 p, int step, const engine::Node* target) {
  if (stepCounter != step || !contains(target, p)) return false;
  stepCounter = step + 1;
  return true;
}

bool RepairScene::carryTool(repair::ToolRow& row, Vec2 p, const engine::Node* target) {
  if (stepOf(row) != row.steps.takeAt + 1) return false;
  dragTool(row.tool, p);
  return meets(hitBoxOf(row.tool), target);
}

int RepairScene::carryToItem(repair::ToolRow& row, std::span<int> flags, std::span<engine::Sprite* const> items,
                             Vec2 p) {
  int& step = stepOf(row);
  if (step != row.steps.takeAt + 1) return -1;
  dragTool(row.tool, p);
  for (std::size_t k = 0; k < flags.size() && k < items.size(); ++k) {
    if (flags[k] != 0 || !meets(items[k], hitBoxOf(row.tool))) continue;
    flags[k] = 1;
    step = row.steps.takeAt + 2;
    return static_cast<int>(k);
  }
  return -1;
}

// The scene's part runs first: a tool whose own way home replaces the frame's (a stage that has
// sent it away already) must not be sent home as well, and a part the scene stops must not stop
// the frame's moves.
bool RepairScene::returnTools(std::span<repair::ToolRow> rows) {
  for (repair::ToolRow& row : rows) {
    int& step = stepOf(row);
    if (step != row.steps.takeAt + 1) continue;
    step = row.steps.takeAt;
    if (!row.returning || !(this->*row.returning)(row)) returnTool(row.tool, row.steps.backSound);
    return true;
  }
  return false;
}

// A setter that moves the step on finds the tool still in the finger: no release case will
// ever take it again, so it is sent where its stage's end sends it, now.
bool RepairScene::putAwayIfHeld(Tool& tool, int heldStep, const repair::ToolAway& away) {
  if (stepCounter != heldStep) return false;
  sendAway(tool, away);
  return true;
}

void RepairScene::sendToolOff(const Tool& tool, Pt by, bool heldLeaves) {
  const bool ownIcon = tool.icon == tool.held;
  run(tool.held, {moveTo(1.0f, tool.home), ownIcon ? nullptr : engine::Hide::create(),
                  heldLeaves ? moveBy(1.0f, by) : nullptr});
  if (!ownIcon) run(tool.icon, {delay(1.0f), engine::Show::create(), moveBy(1.0f, by)});
}

void RepairScene::sendFollowerOff(engine::Node* follower, Pt to, float seconds) {
  if (!follower) return;
  follower->stopAllActions();
  repair::hide(follower);
  run(follower, {moveTo(seconds, to)});
}

void RepairScene::returnToolAway(Tool& tool, const repair::ToolAway& away, const char* sound) {
  playEffect(sound);
  sendAway(tool, away);
}

void RepairScene::sendAway(Tool& tool, const repair::ToolAway& away) {
  if (tool.held) {
    tool.held->stopAllActions();
    if (away.outPlace) {
      run(tool.held, {moveTo(away.seconds, *away.outPlace)});
    } else {
      run(tool.held, {moveTo(away.seconds, tool.home), engine::Hide::create()});
    }
  }
  // The icon leaves with its panel as the stage's end sends it: seen, as it would be had the
  // tool not been picked up again.
  if (away.showIcon && tool.icon && tool.icon != tool.held) tool.icon->setVisible(true);
  repair::hide(tool.frame2);
  if (tool.carriedHome) repair::hide(tool.hitBox);
  for (engine::Node* n : away.alsoHide) repair::hide(n);
  if (away.parksHitBox && tool.hitBox && tool.hitBox != tool.held) tool.hitBox->setPosition(at(repair::kParked));
  if (tool.loopId) engine::audio().stopEffect(tool.loopId);
}
