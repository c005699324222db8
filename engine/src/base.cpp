#include "engine/base.h"

#include <algorithm>

namespace engine {

Affine Affine::inverse() const {
  // Worked in double so that a round trip through a scaled, turned node lands back on the
  // point it started from as closely as floats allow.
  const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  if (det == 0.0) {
    // A node squashed flat (scale 0, or turned 90 degrees about X or Y) has no inverse. Every
    // point maps to the origin: finite, so game code never sees NaN, and callers that must
    // not hit a collapsed node test the determinant themselves.
    return Affine{0, 0, 0, 0, 0, 0};
  }
  const double ia = d / det;
  const double ib = -b / det;
  const double ic = -c / det;
  const double id = a / det;
  const double itx = -(ia * tx + ic * ty);
  const double ity = -(ib * tx + id * ty);
  return Affine{static_cast<float>(ia), static_cast<float>(ib), static_cast<float>(ic),
                static_cast<float>(id), static_cast<float>(itx), static_cast<float>(ity)};
}

Rect Affine::applyToRect(const Rect& r) const {
  const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
