#include "repair/frame/Finish.h"

#include "common/globals.h"
#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

void RepairScene::runFinish(const FinishValues& f) {
  if (!f.keepStep) stepCounter = f.finalStep;
  if (f.levelEndDelay >= 0.0f) scheduleOnce(&RepairScene::View_End_Method, f.levelEndDelay);
  logFinishEvent();
  if (f.click) playEffect("open_the_popup.mp3");
  if (f.jump) levelButtonToCentre(f.jumpDelay);
  markRepaired();
  if (f.coinDelay >= 0.0f) scheduleCoinAward(f.coinDelay);
}

void RepairScene::logFinishEvent() { logEvent(values_->finishEvent); }

void RepairScene::markRepaired() {
  if (values_->repairState >= 1 && values_->repairState <= 11) ToyClean_Var[values_->repairState] = 2;
}

void RepairScene::levelButtonToCentre(float delaySeconds) {
  if (!levelButton) return;
  auto* travel = engine::Spawn::create(
      {engine::JumpTo::create(1.0f, at({384, 512}), 150.0f, 1), engine::RotateBy::create(1.0f, 360.0f)});
  run(levelButton, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, travel,
                    engine::CallFunc::create([this] { LevelButton_Pulse(); })});
}

void RepairScene::levelEndBurst(const repair::LevelEndBurst& b) {
  if (b.soundFirst) playEffect(b.sound);
  makeBurst(b.plist, b.at, b.scale, b.z, true);
  if (!b.soundFirst) playEffect(b.sound);
  if (b.praiseDelay >= 0.0f) scheduleOnce(&RepairScene::rendomsound, b.praiseDelay);
}

void RepairScene::LevelButton_Pulse() { pulseForever(levelButton); }
