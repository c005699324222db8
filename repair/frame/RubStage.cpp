#include "repair/frame/RubStage.h"

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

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
  return spot && spot->getOpacity() == 11 && spot->getPosition() == at({repair::kDoneX, repair::kDoneY});
}

void RepairScene::clearSpots(std::span<engine::Sprite* const> spots, bool onlyNotDone) {
  for (engine::Sprite* s : spots) {
    if (s && !(onlyNotDone && spotIsDone(s))) s->setOpacity(0);
  }
}
