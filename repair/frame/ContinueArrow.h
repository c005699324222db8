// The continue arrow: a pulsing "next.png" that the scenes slide in when the player may go on
// and out again when it is tapped. It pulses from its creation on, parked or not, so the pulse
// never restarts and the arrow's scale is the same whenever it comes in. A scene that has one
// builds the frame's (RepairScene::continueArrow) with its layout.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

namespace repair {

class ContinueArrow {
 public:
  // "next.png" under `parent` at `parked` (off the right edge), pulsing for ever from now on:
  // scale to 1.1 over 0.5 s, back to 1.0 over 0.5 s (plain scales).
  void build(engine::Node* parent, Pt parked, ZOrder z = {50, 0.0f});
  // In by (-500, 0) over 1.0 s after `delay` seconds.
  void slideIn(float delay);
  // Out by (500, 0) over `seconds` after `delay`; it keeps pulsing where it is parked.
  void slideOut(float seconds = 1.0f, float delay = 0.0f);
  // A touch at `p` inside the arrow's box while `step` holds `at`.
  bool tapped(int step, engine::Vec2 p, int at) const;
  // Such a tap taking the arrow: the step moves on by one and the arrow slides out over
  // `seconds` (0.01 s for a quick one). True when it did.
  bool take(int& step, engine::Vec2 p, int at, float seconds = 1.0f);
  // The arrow itself; null until built.
  engine::Sprite* sprite() const { return arrow_; }

 private:
  engine::Sprite* arrow_ = nullptr;
};

}  // namespace repair
