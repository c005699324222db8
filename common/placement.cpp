/*
 * Scales design units to the window by one factor per axis, reading the window size afresh on each
 * call, so a placed node does not follow a later resize. A 1536 x 2048 window gives 2 on both
 * axes, and design point (384, 512) lands on (768, 1024).
 */
#include "common/placement.h"

#include "engine/director.h"

namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

float factorX(engine::Size w) { return w.width / (w.width < w.height ? 768.0f : 1024.0f); }
float factorY(engine::Size w) { return w.height / (w.width > w.height ? 768.0f : 1024.0f); }

}  // namespace

float designFactorX() { return factorX(windowSize()); }
float designFactorY() { return factorY(windowSize()); }

engine::Vec2 designPoint(double x, double y) {
  const engine::Size w = windowSize();
  return {static_cast<float>(x * factorX(w)), static_cast<float>(y * factorY(w))};
}

float designX(double x) { return static_cast<float>(x * designFactorX()); }
float designY(double y) { return static_cast<float>(y * designFactorY()); }

float designScale(double s) {
  const engine::Size w = windowSize();
  // A 768 x 2048 window has factors 1 and 2, so a scale of 1 becomes 1.5 on both axes.
  const float mean = (factorX(w) + factorY(w)) / 2.0f;
  return static_cast<float>(s * mean);
}

float designScaleX(double s) { return designX(s); }
float designScaleY(double s) { return designY(s); }
