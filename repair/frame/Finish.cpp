/*
 * Runs the end of a level in blocks that a scene can also call one by one. The event, the repair
 * mark and the click happen at once, while the level end, the coins and the button's travel wait
 * on timers or actions.
 */
#include "repair/frame/Finish.h"

#include "common/globals.h"
#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

namespace repair {

// With the default values the level end comes at 1.0 s and the coins at 1.5 s, while the button
// jumps from 1.0 s to 2.0 s and then starts pulsing.
void runFinish(RepairScene& scene, const FinishValues& f) {
  if (!f.keepStep) scene.stepCounter = f.finalStep;
  if (f.levelEndDelay >= 0.0f) scene.scheduleOnce(&RepairScene::View_End_Method, f.levelEndDelay);
  logFinishEvent(scene);
  if (f.click) playEffect("open_the_popup.mp3");
  if (f.jump) levelButtonToCentre(scene, f.jumpDelay);
  markRepaired(scene);
  if (f.coinDelay >= 0.0f) scene.scheduleCoinAward(f.coinDelay);
}

void logFinishEvent(RepairScene& scene) { logEvent(scene.values()->finishEvent); }

void markRepaired(RepairScene& scene) {
  const int state = scene.values()->repairState;
  // A state outside 1 to 11 marks nothing, which keeps the write within those slots.
  if (state >= 1 && state <= 11) ToyClean_Var[state] = 2;
}

void levelButtonToCentre(RepairScene& scene, float delaySeconds) {
  if (!scene.levelButton) return;
  auto* travel = engine::Spawn::create(
      {engine::JumpTo::create(1.0f, at({384, 512}), 150.0f, 1), engine::RotateBy::create(1.0f, 360.0f)});
  // The callback holds the scene by reference, so the scene must outlive the button's action.
  run(scene.levelButton, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, travel,
                          engine::CallFunc::create([&scene] { scene.LevelButton_Pulse(); })});
}

void levelEndBurst(RepairScene& scene, const LevelEndBurst& b) {
  if (b.soundFirst) playEffect(b.sound);
  scene.makeBurst(b.plist, b.at, b.scale, b.z, true);
  if (!b.soundFirst) playEffect(b.sound);
  if (b.praiseDelay >= 0.0f) scene.scheduleOnce(&RepairScene::rendomsound, b.praiseDelay);
}
}  // namespace repair

void RepairScene::LevelButton_Pulse() { repair::pulseForever(levelButton); }
