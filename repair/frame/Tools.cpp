#include "repair/frame/Tools.h"

#include "common/placement.h"
#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using engine::Vec2;

namespace repair {

namespace {

void applyLook(engine::Sprite* sprite, const ToolLook& look) {
  if (!sprite) return;
  if (look.rotation) sprite->setRotation(*look.rotation);
  if (look.scale) sprite->setScale(designScale(*look.scale));
  if (look.localZ) sprite->setLocalZOrder(*look.localZ);
  if (look.globalZ) sprite->setGlobalZOrder(*look.globalZ);
}

// What a return starts on a tool's parts carries this tag, so that a pick can stop it alone.
constexpr int kReturnTag = 0x7e7a;

}  // namespace

const engine::Node* hitBoxOf(const Tool& tool) {
  return tool.hitBox ? tool.hitBox : tool.held;
}

void dragTool(Tool& tool, Vec2 p) {
  if (tool.held) tool.held->setPosition(p);
  if (tool.frame2) tool.frame2->setPosition(p);
  if (tool.hitBox && tool.hitBox != tool.held) tool.hitBox->setPosition(p + by(tool.hitOffset));
  if (tool.atHitBox) tool.atHitBox->setPosition(p + by(tool.hitOffset));
  if (tool.follower) tool.follower->setPosition(p + by(tool.followerOffset));
}

namespace {

void pickUpEffects(RepairScene& scene, Tool& tool, const ToolSteps& steps) {
  stopReturn(tool);
  if (tool.icon && tool.held && tool.icon != tool.held) {
    if (!tool.iconStays) tool.icon->setVisible(false);
    tool.held->setVisible(true);
  }
  if (tool.carriedHome) show(tool.hitBox);
  applyLook(tool.held, tool.takenLook);
  if (steps.clickFirst) playEffect(steps.click);
  if (steps.loop) tool.loopId = startLoop(steps.loop, steps.loopPaused);
  if (!steps.clickFirst) playEffect(steps.click);
  if (!steps.keepsHint) scene.stopHint();
  if (tool.follower && tool.followerBlinks > 0.0f) {
    tool.follower->stopAllActions();
    forever(tool.follower, {engine::Show::create(), delay(tool.followerBlinks), engine::Hide::create(),
                            delay(tool.followerBlinks)});
  }
}

}  // namespace

void pickUp(RepairScene& scene, Tool& tool, const char* click, const char* loop, bool loopPaused) {
  pickUpEffects(scene, tool, {.click = click, .loop = loop, .loopPaused = loopPaused});
}

void sendHome(Tool& tool, const char* sound) {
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
    hide(tool.follower);
    runReturn(tool.follower, {moveTo(tool.followerHomeSeconds, *tool.followerHome)});
  }
  if (tool.loopId) engine::audio().stopEffect(tool.loopId);
}

void runReturn(engine::Node* node, std::initializer_list<engine::Action*> actions) {
  runTagged(node, kReturnTag, actions);
}

// Taken again on its way home, the tool would be hidden in the finger and its icon shown on
// the panel by the return's last steps, while the rub or the screw goes on with it.
void stopReturn(const Tool& tool) {
  for (engine::Node* part : {static_cast<engine::Node*>(tool.icon), static_cast<engine::Node*>(tool.held),
                             static_cast<engine::Node*>(tool.frame2), static_cast<engine::Node*>(tool.hitBox),
                             tool.atHitBox, tool.follower}) {
    stopReturn(part);
  }
}

void stopReturn(engine::Node* part) {
  if (part) part->stopActionsByTag(kReturnTag);
}

namespace {

bool takeToolOn(RepairScene& scene, int& step, Tool& tool, const ToolSteps& steps, Vec2 p) {
  if (step != steps.takeAt || !contains(tool.icon, p)) return false;
  step = steps.takeAt + 1;
  pickUpEffects(scene, tool, steps);
  return true;
}

// The counter the row's steps are on (ToolRow::counter), else the scene's.
int& stepOf(int& sceneStep, ToolRow& row) { return row.counter ? *row.counter : sceneStep; }

}  // namespace

bool takeTool(RepairScene& scene, Tool& tool, const ToolSteps& steps, Vec2 p) {
  return takeToolOn(scene, scene.stepCounter, tool, steps, p);
}

bool takeTools(RepairScene& scene, std::span<ToolRow> rows, Vec2 p) {
  for (ToolRow& row : rows) {
    if (!takeToolOn(scene, stepOf(scene.stepCounter, row), row.tool, row.steps, p)) continue;
    if (row.taken) (scene.*row.taken)(row);
    return true;
  }
  return false;
}

bool tapped(int& step, Vec2 p, int at, const engine::Node* target) {
  if (step != at || !contains(target, p)) return false;
  step = at + 1;
  return true;
}

bool carryTool(int& sceneStep, ToolRow& row, Vec2 p, const engine::Node* target) {
  if (stepOf(sceneStep, row) != row.steps.takeAt + 1) return false;
  dragTool(row.tool, p);
  return meets(hitBoxOf(row.tool), target);
}

int carryToItem(int& sceneStep, ToolRow& row, std::span<int> flags, std::span<engine::Sprite* const> items, Vec2 p) {
  int& step = stepOf(sceneStep, row);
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
bool returnTools(RepairScene& scene, std::span<ToolRow> rows) {
  for (ToolRow& row : rows) {
    int& step = stepOf(scene.stepCounter, row);
    if (step != row.steps.takeAt + 1) continue;
    step = row.steps.takeAt;
    if (!row.returning || !(scene.*row.returning)(row)) sendHome(row.tool, row.steps.backSound);
    return true;
  }
  return false;
}

// A setter that moves the step on finds the tool still in the finger: no release case will
// ever take it again, so it is sent where its stage's end sends it, now.
bool putAwayIfHeld(int step, Tool& tool, int heldStep, const ToolAway& away) {
  if (step != heldStep) return false;
  putAway(tool, away);
  return true;
}

void sendOffWithPanel(const Tool& tool, Pt by, bool heldLeaves) {
  const bool ownIcon = tool.icon == tool.held;
  run(tool.held, {moveTo(1.0f, tool.home), ownIcon ? nullptr : engine::Hide::create(),
                  heldLeaves ? moveBy(1.0f, by) : nullptr});
  if (!ownIcon) run(tool.icon, {delay(1.0f), engine::Show::create(), moveBy(1.0f, by)});
}

void sendFollowerOff(engine::Node* follower, Pt to, float seconds) {
  if (!follower) return;
  follower->stopAllActions();
  hide(follower);
  run(follower, {moveTo(seconds, to)});
}

void putAway(Tool& tool, const ToolAway& away, const char* sound) {
  playEffect(sound);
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
  hide(tool.frame2);
  if (tool.carriedHome) hide(tool.hitBox);
  for (engine::Node* n : away.alsoHide) hide(n);
  if (away.parksHitBox && tool.hitBox && tool.hitBox != tool.held) tool.hitBox->setPosition(at(kParked));
  if (tool.loopId) engine::audio().stopEffect(tool.loopId);
}

}  // namespace repair
