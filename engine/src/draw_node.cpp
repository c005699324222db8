/*
 * Records segments in call order; nothing is drawn here.
 */
#include "engine/draw_node.h"

namespace engine {

bool DrawNode::init(float defaultLineWidth) {
  lineWidth_ = defaultLineWidth;
  return true;
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
  // The radius is kept as given; lineWidth_ plays no part.
  segments_.push_back(Segment{from, to, radius, color});
}

}  // namespace engine
