#include "repair/frame/ContinueArrow.h"

#include "repair/frame/RepairScene.h"

namespace repair {

void buildContinueArrow(RepairScene& scene, Pt parked, ZOrder z) {
  scene.continueArrow = addSprite(&scene, "next.png", parked, 1.0, z);
  pulseForever(scene.continueArrow);
}

void slideContinueArrowIn(RepairScene& scene, float delaySeconds) {
  run(scene.continueArrow, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, moveBy(1.0f, {-500, 0})});
}

void slideContinueArrowOut(RepairScene& scene, float seconds, float delaySeconds) {
  run(scene.continueArrow, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, moveBy(seconds, {500, 0})});
}

bool continueArrowTapped(RepairScene& scene, engine::Vec2 p, int step) {
  return scene.stepCounter == step && contains(scene.continueArrow, p);
}

bool takeContinueArrow(RepairScene& scene, engine::Vec2 p, int step, float seconds) {
  if (!continueArrowTapped(scene, p, step)) return false;
  scene.stepCounter = step + 1;
  slideContinueArrowOut(scene, seconds);
  return true;
}

}  // namespace repair
