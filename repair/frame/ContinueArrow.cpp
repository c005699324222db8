// The continue arrow: a pulsing "next.png" that the scenes slide in when the player may go on
// and out again when it is tapped. It pulses from its creation on, parked or not, so the pulse
// never restarts and the arrow's scale is the same whenever it comes in.
#include "repair/frame/RepairScene.h"

using namespace repair;

void RepairScene::buildContinueArrow(Pt parked, ZOrder z) {
  continueArrow = addSprite(this, "next.png", parked, 1.0, z);
  pulseForever(continueArrow);
}

void RepairScene::slideContinueArrowIn(float delaySeconds) {
  run(continueArrow, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, moveBy(1.0f, {-500, 0})});
}

void RepairScene::slideContinueArrowOut(float seconds, float delaySeconds) {
  run(continueArrow, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, moveBy(seconds, {500, 0})});
}

bool RepairScene::continueArrowTapped(engine::Vec2 p, int step) const {
  return stepCounter == step && contains(continueArrow, p);
}

bool RepairScene::takeContinueArrow(engine::Vec2 p, int step, float seconds) {
  if (!continueArrowTapped(p, step)) return false;
  stepCounter = step + 1;
  slideContinueArrowOut(seconds);
  return true;
}
