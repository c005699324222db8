#include "repair/frame/RubStage.h"

#include <algorithm>

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

namespace {

// The float scale widened, the step added in double precision, the sum stored as a float.
float steppedScale(float scale, double step) { return static_cast<float>(static_cast<double>(scale) + step); }

}  // namespace

bool RepairScene::rubDirt(const Tool& tool, engine::Node* dirt, engine::ProgressBar* bar, const repair::RubValues& rub,
                          std::span<engine::Node* const> coupled) {
  if (!dirt || !meets(hitBoxOf(tool), dirt)) return false;
  const double scale = static_cast<double>(dirt->getScale());
  switch (rub.kind) {
    case repair::DirtKind::Fade:
      if (dirt->getOpacity() < 11) return false;
      dirt->setOpacity(repair::rubbedOpacity(dirt->getOpacity(), rub.step));
      break;
    case repair::DirtKind::Grow:
      if (!(scale < rub.limit)) return false;
      dirt->setScale(steppedScale(dirt->getScale(), rub.step));
      break;
    case repair::DirtKind::Shrink:
      if (!(scale > rub.limit)) return false;
      dirt->setScale(steppedScale(dirt->getScale(), -rub.step));
      break;
  }
  if (bar) bar->setPercentage(repair::addToBar(bar->getPercentage(), rub.increment));
  if (rub.coupledStep != 0.0) {
    for (engine::Node* c : coupled) {
      if (c) c->setOpacity(repair::rubbedOpacity(c->getOpacity(), rub.coupledStep));
    }
  }
  if (rub.resumeLoop && tool.loopId) engine::audio().resumeEffect(tool.loopId);
  return true;
}

int RepairScene::rubDirts(const Tool& tool, std::span<engine::Sprite* const> dirt, engine::ProgressBar* bar,
                          const repair::RubValues& rub, std::span<engine::Node* const> coupled) {
  int counted = 0;
  for (engine::Sprite* d : dirt) counted += rubDirt(tool, d, bar, rub, coupled) ? 1 : 0;
  if (counted == 0 && rub.pauseWhenMissed && tool.loopId) engine::audio().pauseEffect(tool.loopId);
  return counted;
}

void RepairScene::floorShrunk(std::span<engine::Sprite* const> dirt, double limit) {
  for (engine::Sprite* d : dirt) {
    if (d && static_cast<double>(d->getScale()) <= limit) d->setScale(0.0f);
  }
}

bool RepairScene::spotIsDone(const engine::Node* spot) const {
  return spot && spot->getOpacity() == 11 && spot->getPosition() == at(repair::kParked);
}

void RepairScene::clearSpots(std::span<engine::Sprite* const> spots, bool onlyNotDone) {
  for (engine::Sprite* s : spots) {
    if (s && !(onlyNotDone && spotIsDone(s))) s->setOpacity(0);
  }
}

bool RepairScene::runRubStage(repair::RubStage& stage, engine::Vec2 p) {
  if (stepCounter == stage.rubStep) rubStageMove(stage, p);
  if (stage.rub.kind == repair::DirtKind::Shrink) floorShrunk(stage.dirt, stage.rub.limit);
  for (std::size_t k = 0; k < stage.bursts.size() && k < stage.dirt.size(); ++k) {
    engine::ParticleSystem* before = burst;
    engine::Sprite* arrow = k < stage.arrows.size() ? stage.arrows[k] : nullptr;
    if (!spotDone(stage.dirt[k], stage.bursts[k], stage.burstScale, arrow) || !stage.spotBurstKeptIn) continue;
    *stage.spotBurstKeptIn = burst;
    burst = before;
  }
  if (!rubStageCompleted(stage)) return false;
  rubStageTail(stage);
  return true;
}

void RepairScene::rubStageMove(repair::RubStage& stage, engine::Vec2 p) {
  if (stage.tool) dragTool(*stage.tool, p);
  if (stage.ownRub) {
    (this->*stage.ownRub)(stage, p);
    return;
  }
  if (!stage.tool) return;
  if (!stage.rubbingShows) {
    rubDirts(*stage.tool, stage.dirt, stage.bar, stage.rub, stage.coupled);
    return;
  }
  for (engine::Sprite* d : stage.dirt) {
    if (!meets(hitBoxOf(*stage.tool), d)) {
      repair::hide(stage.rubbingShows);
    } else if (rubDirt(*stage.tool, d, stage.bar, stage.rub, stage.coupled)) {
      repair::show(stage.rubbingShows);
    }
  }
}

bool RepairScene::rubStageCompleted(const repair::RubStage& stage) const {
  if (stage.bar) return barCompleted(stage.bar, stage.full, stage.after);
  if (!stage.wornOutWithoutBar || stepCounter != stage.rubStep || stage.dirt.empty()) return false;
  return std::all_of(stage.dirt.begin(), stage.dirt.end(), [](const engine::Sprite* d) { return d && d->getOpacity() <= 10; });
}

// The tail in the order the stages have always run it: the step and the dirt first, the loop
// stopped before the completion's ting, then the timers (ties fire in this order), and last the
// stage's own effects, whose timers come after the frame's.
void RepairScene::rubStageTail(repair::RubStage& stage) {
  stepCounter = stage.doneStep;
  if (stage.rub.kind == repair::DirtKind::Fade && stage.reset != repair::SpotReset::None) {
    clearSpots(stage.dirt, stage.reset == repair::SpotReset::NotDone);
  }
  if (stage.resetsCoupled) {
    for (engine::Node* c : stage.coupled) {
      if (c) c->setOpacity(0);
    }
  }
  if (stage.tool && stage.tool->loopId) engine::audio().stopEffect(stage.tool->loopId);
  stageCompleted(stage.bar, stage.end);
  if (stage.coinDelay >= 0.0f) {
    if (stage.coinKeyed) {
      scheduleCoinAwardKeyed(stage.coinDelay);
    } else {
      scheduleCoinAward(stage.coinDelay);
    }
  }
  if (stage.burstDelay >= 0.0f) scheduleOnce(&RepairScene::Etc_Method, stage.burstDelay);
  if (stage.hintDelay >= 0.0f) {
    hintAfter(stage.hintDelay);
  } else {
    stopHint();
  }
  if (stage.ended) (this->*stage.ended)(stage);
}
