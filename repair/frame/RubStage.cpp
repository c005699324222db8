/*
 * Runs a rub stage, one finger move at a time. runRubStage lets the tool wear the dirt while the
 * step counter matches, then floors shrunken dirt, tests the spots and checks for completion.
 * Progress lives in the bar's own percentage: rubDirt raises it and barCompleted reads it back.
 * The rub has to come before the tests, so that a move's own wear can burst a spot or finish the
 * stage in that same move.
 */
#include "repair/frame/RubStage.h"

#include <algorithm>

#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

namespace {

// The float scale widened, the step added in double precision, the sum stored as a float.
float steppedScale(float scale, double step) { return static_cast<float>(static_cast<double>(scale) + step); }

}  // namespace

namespace repair {

// Each refusal returns before the bar, the coupled items or the loop is touched, so those change
// only together with the dirt.
bool rubDirt(const Tool& tool, engine::Node* dirt, engine::ProgressBar* bar, const RubValues& rub,
                          std::span<engine::Node* const> coupled) {
  if (!dirt || !meets(hitBoxOf(tool), dirt)) return false;
  const double scale = static_cast<double>(dirt->getScale());
  switch (rub.kind) {
    case DirtKind::Fade:
      if (dirt->getOpacity() < 11) return false;
      dirt->setOpacity(rubbedOpacity(dirt->getOpacity(), rub.step));
      break;
    case DirtKind::Grow:
      // The limit is tested before the step, so the last step may pass it: 0.95 with limit 1.0 and
      // step 0.1 ends near 1.05.
      if (!(scale < rub.limit)) return false;
      dirt->setScale(steppedScale(dirt->getScale(), rub.step));
      break;
    case DirtKind::Shrink:
      if (!(scale > rub.limit)) return false;
      // The last step can land below zero: 0.05 less 0.1 gives about -0.05, which floorShrunk then
      // turns into 0.
      dirt->setScale(steppedScale(dirt->getScale(), -rub.step));
      break;
  }
  if (bar) bar->setPercentage(addToBar(bar->getPercentage(), rub.increment));
  if (rub.coupledStep != 0.0) {
    for (engine::Node* c : coupled) {
      if (c) c->setOpacity(rubbedOpacity(c->getOpacity(), rub.coupledStep));
    }
  }
  if (rub.resumeLoop && tool.loopId) engine::audio().resumeEffect(tool.loopId);
  return true;
}

int rubDirts(const Tool& tool, std::span<engine::Sprite* const> dirt, engine::ProgressBar* bar,
                          const RubValues& rub, std::span<engine::Node* const> coupled) {
  int counted = 0;
  for (engine::Sprite* d : dirt) counted += rubDirt(tool, d, bar, rub, coupled) ? 1 : 0;
  if (counted == 0 && rub.pauseWhenMissed && tool.loopId) engine::audio().pauseEffect(tool.loopId);
  return counted;
}

void floorShrunk(std::span<engine::Sprite* const> dirt, double limit) {
  for (engine::Sprite* d : dirt) {
    // A float scale of 0.01 widens to slightly under the double 0.01, so it is floored here and
    // rubDirt no longer shrinks it.
    if (d && static_cast<double>(d->getScale()) <= limit) d->setScale(0.0f);
  }
}

bool spotIsDone(const engine::Node* spot) {
  // Opacity alone would not do, because a spot may read 11 just by fading, as 14 does after a step
  // of -3.
  return spot && spot->getOpacity() == 11 && spot->getPosition() == at(kParked);
}

void clearSpots(std::span<engine::Sprite* const> spots, bool onlyNotDone) {
  for (engine::Sprite* s : spots) {
    if (s && !(onlyNotDone && spotIsDone(s))) s->setOpacity(0);
  }
}

void rubStageMove(RepairScene& scene, RubStage& stage, engine::Vec2 p);
bool rubStageCompleted(RepairScene& scene, const RubStage& stage);
void rubStageTail(RepairScene& scene, RubStage& stage);

bool runRubStage(RepairScene& scene, RubStage& stage, engine::Vec2 p) {
  if (scene.stepCounter == stage.rubStep) rubStageMove(scene, stage, p);
  if (stage.rub.kind == DirtKind::Shrink) floorShrunk(stage.dirt, stage.rub.limit);
  for (std::size_t k = 0; k < stage.bursts.size() && k < stage.dirt.size(); ++k) {
    // spotDone replaces scene.burst, so the previous one is saved here and put back once the new
    // one is stored through spotBurstKeptIn.
    engine::ParticleSystem* before = scene.burst;
    engine::Sprite* arrow = k < stage.arrows.size() ? stage.arrows[k] : nullptr;
    if (!spotDone(scene, stage.dirt[k], stage.bursts[k], stage.burstScale, arrow) || !stage.spotBurstKeptIn) continue;
    *stage.spotBurstKeptIn = scene.burst;
    scene.burst = before;
  }
  if (!rubStageCompleted(scene, stage)) return false;
  rubStageTail(scene, stage);
  return true;
}

void rubStageMove(RepairScene& scene, RubStage& stage, engine::Vec2 p) {
  if (stage.tool) dragTool(*stage.tool, p);
  if (stage.ownRub) {
    (&scene->*stage.ownRub)(stage, p);
    return;
  }
  if (!stage.tool) return;
  if (!stage.rubbingShows) {
    rubDirts(*stage.tool, stage.dirt, stage.bar, stage.rub, stage.coupled);
    return;
  }
  // An item that is met but can take no more neither shows nor hides the part. With the tool on
  // the first of two items and off the second, the part ends hidden.
  for (engine::Sprite* d : stage.dirt) {
    if (!meets(hitBoxOf(*stage.tool), d)) {
      hide(stage.rubbingShows);
    } else if (rubDirt(*stage.tool, d, stage.bar, stage.rub, stage.coupled)) {
      show(stage.rubbingShows);
    }
  }
}

bool rubStageCompleted(RepairScene& scene, const RubStage& stage) {
  if (stage.bar) return barCompleted(stage.bar, stage.full, stage.after);
  // The empty test matters because all_of is true for an empty list, which would complete the
  // stage at once.
  if (!stage.wornOutWithoutBar || scene.stepCounter != stage.rubStep || stage.dirt.empty()) return false;
  return std::all_of(stage.dirt.begin(), stage.dirt.end(), [](const engine::Sprite* d) { return d && d->getOpacity() <= 10; });
}

// The tail: the step and the dirt first, so that nothing in the completion sees the stage still
// open; the loop stopped before the completion's ting, which it would sound over; then the
// timers, whose ties fire in this order; and last the stage's own effects, whose timers come
// after the frame's.
void rubStageTail(RepairScene& scene, RubStage& stage) {
  scene.stepCounter = stage.doneStep;
  if (stage.rub.kind == DirtKind::Fade && stage.reset != SpotReset::None) {
    clearSpots(stage.dirt, stage.reset == SpotReset::NotDone);
  }
  if (stage.resetsCoupled) {
    for (engine::Node* c : stage.coupled) {
      if (c) c->setOpacity(0);
    }
  }
  if (stage.tool && stage.tool->loopId) engine::audio().stopEffect(stage.tool->loopId);
  stageCompleted(scene, stage.bar, stage.end);
  // A negative delay means no award, while 0 still schedules one.
  if (stage.coinDelay >= 0.0f) {
    if (stage.coinKeyed) {
      scene.scheduleCoinAwardKeyed(stage.coinDelay);
    } else {
      scene.scheduleCoinAward(stage.coinDelay);
    }
  }
  if (stage.burstDelay >= 0.0f) scene.scheduleOnce(&RepairScene::Etc_Method, stage.burstDelay);
  if (stage.hintDelay >= 0.0f) {
    scene.hintAfter(stage.hintDelay);
  } else {
    scene.stopHint();
  }
  if (stage.ended) (&scene->*stage.ended)(stage);
}

bool spotDone(RepairScene& scene, engine::Sprite* spot, Pt burstAt, double burstScale, engine::Sprite* arrow) {
  if (!spot || spot->getOpacity() > 10) return false;
  scene.makeBurst("Gen_Par.plist", burstAt, burstScale, {5000, 0.0f}, true);
  scene.scheduleOnce(&RepairScene::rendomsound, 0.01f);
  spot->setOpacity(11);
  spot->setPosition(at(kParked));
  markerDone(arrow);
  return true;
}

bool barCompleted(engine::ProgressBar* bar, float full, float after) {
  // Exact equality works for 100 because the bar clamps there, so an overshooting sum still lands
  // on it; a lower full must be hit exactly.
  if (!bar || bar->getPercentage() != full) return false;
  // From 99, three more rubs of kFullIn245Rubs fill the bar again (99.41, 99.82, then clamped to
  // 100), so keeping the stage closed also takes a doneStep that differs from rubStep.
  bar->setPercentage(after);
  return true;
}

void stageCompleted(RepairScene& scene, engine::ProgressBar* bar, const StageEnd& end) {
  engine::MoveBy* back = end.barsComeBack ? moveBy(1.0f, kSlideOut) : nullptr;
  run(scene.progressFrame, {delay(1.0f), moveBy(1.0f, kSlideIn), back});
  back = end.barsComeBack ? moveBy(1.0f, kSlideOut) : nullptr;
  run(scene.progressStars[0], {delay(1.0f), moveBy(1.0f, kSlideIn), back});
  if (scene.progressStars[1]) {
    scene.progressStars[1]->setVisible(true);
    // The lit star slides away between seconds 1 and 2 and is then hidden, so its way back runs
    // unseen.
    run(scene.progressStars[1], {delay(1.0f), moveBy(1.0f, kSlideIn), engine::Hide::create(),
                           end.litStarBack ? moveBy(1.0f, kSlideOut) : nullptr});
  }
  stageCompletionEffects(scene, end);
  run(bar, {delay(1.0f), moveBy(1.0f, kSlideIn)});
}

void stageCompletionEffects(RepairScene& scene, const StageEnd& end) {
  playEffect("342722__pinwheel__ting.mp3");
  scene.makeBurst("Progress_Complete.plist", end.burstAt, end.burstScale, end.burstZ, false);
}

// kSlideOut is the move that brings the set in, the same one stageCompleted uses for the way back.
void slideBarsIn(RepairScene& scene, float delaySeconds) {
  run(scene.progressFrame, {delay(delaySeconds), moveBy(1.0f, kSlideOut)});
  run(scene.progressStars[0], {delay(delaySeconds), moveBy(1.0f, kSlideOut)});
}

}  // namespace repair
