// Line drawing: segments kept until cleared.
#pragma once

#include <vector>

#include "engine/node.h"

namespace engine {

// A scene node that keeps its lines as data for readers of segments(); moving a line takes clear()
// and fresh segments.
class DrawNode : public Node {
 public:
  struct Segment {
    Vec2 from;
    Vec2 to;
    float radius;  // half the thickness
    Color4F color;
  };
  static DrawNode* create(float defaultLineWidth = 2.0f) {
    return makeAutoreleased<DrawNode>(defaultLineWidth);
  }
  bool init(float defaultLineWidth);
  void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
  void clear() { segments_.clear(); }
  // The live list, not a copy: clear() invalidates references to its elements.
  const std::vector<Segment>& segments() const { return segments_; }
  float defaultLineWidth() const { return lineWidth_; }

  const char* kind() const override { return "DrawNode"; }

 private:
  std::vector<Segment> segments_;
  // A full width, where a segment stores half: 2.0 here matches a radius of 1.0.
  float lineWidth_ = 2.0f;
};

}  // namespace engine
