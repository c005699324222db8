/*
 * Slides one pulsing sprite in and out by relative moves. Neither slide checks where the arrow
 * stands, so the calls must alternate: two slides in with none out between them would leave it 500
 * too far left.
 */
#include "repair/frame/ContinueArrow.h"

#include "repair/frame/Nodes.h"
#include "repair/frame/Sprites.h"

namespace repair {

void ContinueArrow::build(engine::Node* parent, Pt parked, ZOrder z) {
  arrow_ = addSprite(parent, "next.png", parked, 1.0, z);
  pulseForever(arrow_);
}

void ContinueArrow::slideIn(float delaySeconds) {
  run(arrow_, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, moveBy(1.0f, kSlideIn)});
}

void ContinueArrow::slideOut(float seconds, float delaySeconds) {
  run(arrow_, {delaySeconds > 0.0f ? delay(delaySeconds) : nullptr, moveBy(seconds, kSlideOut)});
}

bool ContinueArrow::tapped(int step, engine::Vec2 p, int at) const { return step == at && contains(arrow_, p); }

bool ContinueArrow::take(int& step, engine::Vec2 p, int at, float seconds) {
  if (!tapped(step, p, at)) return false;
  // The step moves on before the slide starts, so a second tap on the moving arrow fails the step
  // test.
  step = at + 1;
  slideOut(seconds);
  return true;
}

}  // namespace repair
