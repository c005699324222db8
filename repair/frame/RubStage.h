// Rub stages: a tool rubbed over dirt fills a progress bar; a full bar completes the stage.
//
// Dirt comes in three kinds. Fading dirt (spots, stains, marks) loses opacity while it reads 11
// or more: the new opacity is the old one plus the stage's negative step, in double precision,
// truncated toward zero (2.94 takes 3, 1.88 takes 2). Growing dirt (soap bubbles, foam) grows
// by scale while its scale is below the stage's limit; shrinking dirt (the same foam under
// water) shrinks while its scale is above the limit, commonly 0.01, and a separate floor on
// every move sets what is left at the limit or less to 0. Scale sums are formed in double
// precision and stored in single precision, like the bar: each counted item adds the stage's
// increment to the bar's own float percentage in double precision, rounded to float and set
// through the bar, which clamps it to 0..100. A move over two items counts twice.
//
// The spot-done tests (spotDone) and the completion test (barCompleted) run on every move
// whatever the step, after the stage's rub. A completion sets the stage's spots to opacity 0 -
// all of them, or only those not yet burst - so the next move bursts each of them once more.
// The members are RepairScene's (RepairScene.h, "rub stages").
#pragma once

namespace repair {

enum class DirtKind { Fade, Grow, Shrink };

// One rub stage's values, as its step gives them.
struct RubValues {
  DirtKind kind = DirtKind::Fade;
  double step = 0.0;       // Fade: opacity change per move (negative); Grow, Shrink: scale change (positive)
  double limit = 0.01;     // Grow: grows while its scale is below; Shrink: shrinks while above
  double increment = 0.0;  // bar gain per item counted (0.408163265306122 is 100 / 245)
  bool resumeLoop = true;  // a counted move resumes the tool's paused loop (a spray's plays on)
  double coupledStep = 0.0;  // opacity change of each coupled item per counted move, 0 to 255
  bool pauseWhenMissed = false;  // rubDirts: a move that counts nothing pauses the loop again
};

// The spot-done place: a burst spot is parked here at opacity 11, which marks it done.
inline constexpr double kDoneX = 2000.0;
inline constexpr double kDoneY = 2000.0;

}  // namespace repair
