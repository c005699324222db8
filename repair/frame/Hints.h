// The hint hand: a hand that shows the gesture a step waits for, a tap blink, a drag loop or a
// sweep, in a loop until the player's next gesture stops it. A scene gives its hints as a table
// of rows (RepairSceneValues::hints), matched by the step counter or a test of the scene when the
// hint runs (`GenRightPointer_Method`); a one-shot aimer shows a fixed row (RepairScene::AimHint).
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// One row of a scene's hint table. A row matches when its `when` test says so, or, without a
// test, when the step counter equals `step`.
enum class HintShape { TapBlink, DragLoop, Sweep };
struct HintCase {
  int step = 0;
  HintShape shape = HintShape::TapBlink;
  Pt a = {};
  Pt b = {};  // the drag loop's end
  bool (*when)(const RepairScene&) = nullptr;
};

// Row makers for a scene's hint table: a drag loop from A to B, or a tap blink at A, shown at a
// step or whenever a test of the scene says so.
constexpr HintCase drag(int step, Pt a, Pt b) { return {.step = step, .shape = HintShape::DragLoop, .a = a, .b = b}; }
constexpr HintCase blink(int step, Pt a) { return {.step = step, .shape = HintShape::TapBlink, .a = a}; }
constexpr HintCase dragWhen(bool (*when)(const RepairScene&), Pt a, Pt b) {
  return {.shape = HintShape::DragLoop, .a = a, .b = b, .when = when};
}
constexpr HintCase blinkWhen(bool (*when)(const RepairScene&), Pt a) {
  return {.shape = HintShape::TapBlink, .a = a, .when = when};
}

// The frame's hand (RepairScene::hint).
class HintHand {
 public:
  // "hand.png" under `parent`, parked at `parking` until a row shows it.
  void build(engine::Node* parent, Pt parking, ZOrder z);
  // The row's gesture from its point, for ever: a blink shown and hidden every 0.5 s; a drag to
  // `b` in 1 s, hidden, back in 0.5 s; a sweep 100 left, 200 right and back over 2 s, hidden
  // 0.5 s. The hand keeps the row (shown()).
  void show(const HintCase& row);
  // Stops and hides the hand; it keeps no row.
  void stop();
  engine::Sprite* sprite() const { return hand_; }
  // The row the hand shows; null once a gesture has stopped it.
  const HintCase* shown() const { return shown_; }

 private:
  engine::Sprite* hand_ = nullptr;
  const HintCase* shown_ = nullptr;
};

}  // namespace repair
