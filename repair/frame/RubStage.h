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
//
// A scene states each stage as a row (RubStage), built once its layout and bars stand, and
// runs it on every move with one call (runRubStage): the rub while the step
// counter holds the rub step, the floor of shrinking dirt, the spot-done tests, and the
// completion with its fixed tail (the step, the spots reset, the loop stopped, the frame's
// stage completion, the coin award, the step burst, the hint), then the stage's own effects.
#pragma once

#include <cstdint>
#include <span>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "repair/frame/Tools.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

enum class DirtKind { Fade, Grow, Shrink };

// The bar gain with which 245 counted rubs fill a bar, 100 / 245 as the stages write it: most
// stages fill at this pace.
inline constexpr double kFullIn245Rubs = 0.408163265306122;

// One rub stage's values, as its step gives them.
struct RubValues {
  DirtKind kind = DirtKind::Fade;
  double step = 0.0;       // Fade: opacity change per move (negative); Grow, Shrink: scale change (positive)
  double limit = 0.01;     // Grow: grows while its scale is below; Shrink: shrinks while above
  double increment = 0.0;  // bar gain per item counted (kFullIn245Rubs, most often)
  bool resumeLoop = true;  // a counted move resumes the tool's paused loop (a spray's plays on)
  double coupledStep = 0.0;  // opacity change of each coupled item per counted move, 0 to 255
  bool pauseWhenMissed = false;  // rubDirts: a move that counts nothing pauses the loop again
};

// The progress arithmetic of a rub stage: the sum is formed in double precision and rounded
// to single precision before the bar clamps it to 0..100.
float addToBar(float percent, double increment);
// Opacity after one rub step of `step` (negative), rounded toward zero.
std::uint8_t rubbedOpacity(std::uint8_t opacity, double step);

// A burst spot is parked at kParked (Units.h) at opacity 11, which marks it done.

// How a stage completion leaves the bar set. By default the bar frame and both stars slide out
// and the lit star stays out, hidden; scenes with several stages bring the lit star back to
// its place, and a stage followed at once by another brings the frame and unlit star back in.
struct StageEnd {
  ZOrder burstZ{5000, 0.0f};  // the "Progress_Complete.plist" burst
  bool litStarBack = false;
  bool barsComeBack = false;
  Pt burstAt{52.800156, 730.140747};
  double burstScale = 1.0;
};

// What a completion does to fading dirt: opacity 0 to every item, to those not yet burst, or
// nothing. Growing and shrinking dirt is the stage's own to set.
enum class SpotReset { All, NotDone, None };

struct RubStage;
// A stage's hooks, named with RepairScene::hook(&Scene::member): `ownRub` rubs in place of the
// frame (after the tool has followed the finger); `ended` is the stage's own part of its
// completion (the tool's way home, the next panel), run after the frame's tail.
using StageRub = void (RepairScene::*)(RubStage&, engine::Vec2);
using StageEnded = void (RepairScene::*)(RubStage&);

// One rub stage.
struct RubStage {
  int rubStep = 0;       // a move rubs while the step counter holds it
  int doneStep = 0;      // what the completion stores
  Tool* tool = nullptr;  // follows the finger while it rubs; its loop stops at the completion
  std::span<engine::Sprite* const> dirt = {};
  engine::ProgressBar* bar = nullptr;
  RubValues rub = {};
  std::span<engine::Node* const> coupled = {};  // changed with each counted rub (RubValues::coupledStep)
  // A part each item the tool misses hides and each it rubs shows, the last item tested
  // deciding (the dust falling from a brush, a drop under a cloth).
  engine::Node* rubbingShows = nullptr;
  // Spot-done tests, on every move whatever the step: dirt[k] worn down bursts at bursts[k]
  // (none without bursts) and its arrows[k], if any, is done.
  std::span<const Pt> bursts = {};
  double burstScale = 0.5;
  std::span<engine::Sprite* const> arrows = {};
  // Where a spot's burst is kept instead of the shared `burst` member, which keeps the one
  // before (a stain's burst the scene finds again).
  engine::ParticleSystem** spotBurstKeptIn = nullptr;
  // The completion: the bar reads `full` (and is set to `after`), or, for a stage whose bar is
  // missing and that says so, every item is worn down to 10 or less during the rub step.
  float full = 100.0f;
  float after = 99.0f;
  bool wornOutWithoutBar = false;
  SpotReset reset = SpotReset::All;
  bool resetsCoupled = false;  // the coupled items go to opacity 0 with the dirt
  StageEnd end = {};
  float coinDelay = 1.0f;   // kNone: no award
  bool coinKeyed = false;   // on the layer's keyed timer (scheduleCoinAwardKeyed)
  float burstDelay = 1.0f;  // `Etc_Method`; kNone: none
  float hintDelay = 3.0f;   // the hint hand after it; kNone: it only stops
  StageRub ownRub = nullptr;
  StageEnded ended = nullptr;
};

// One rub increment on one dirt item of any kind: when the tool's box meets it and it can
// still change (Fade: opacity 11 or more; Grow: scale below the limit; Shrink: scale above
// it), its opacity or scale changes by the step, the bar (if any) gains the increment, each
// coupled item's opacity changes by the coupled step and the paused loop resumes where the
// values say so. True when the item took the increment.
bool rubDirt(const Tool& tool, engine::Node* dirt, engine::ProgressBar* bar, const RubValues& rub,
             std::span<engine::Node* const> coupled = {});
// The same over every item, in order; the number of items that took an increment. With
// rub.pauseWhenMissed a move that counts nothing pauses the loop (sound only while rubbing);
// otherwise, once resumed, it plays on until the stage ends or the finger lifts.
int rubDirts(const Tool& tool, std::span<engine::Sprite* const> dirt, engine::ProgressBar* bar,
             const RubValues& rub, std::span<engine::Node* const> coupled = {});
// The floor of shrinking dirt, every move after the rub: an item at `limit` or less (its
// float scale widened to double) gets scale 0.
void floorShrunk(std::span<engine::Sprite* const> dirt, double limit = 0.01);
// A spot that has burst: opacity 11 at the done place.
bool spotIsDone(const engine::Node* spot);
// The completion's reset of fading spots: opacity 0 to every spot, or only to those not yet
// done (a burst spot stays done and does not burst again).
void clearSpots(std::span<engine::Sprite* const> spots, bool onlyNotDone);
// The spot-done test of a stage with several spots: a spot worn down to 10 or less gets its
// burst at its point, the praise voice, opacity 11 (so it fires once), the parking place and
// its arrow done (markerDone). True when it fired.
bool spotDone(RepairScene& scene, engine::Sprite* spot, Pt burstAt, double burstScale = 0.5,
              engine::Sprite* arrow = nullptr);
// The completion check: a bar that reads exactly `full` is set to `after` (so it cannot
// fire again) and the check answers true. A missing bar never completes.
bool barCompleted(engine::ProgressBar* bar, float full = 100.0f, float after = 99.0f);
// The frame's part of a stage completion: bar frame, stars, ting, completion burst, and the
// completed bar sliding out.
void stageCompleted(RepairScene& scene, engine::ProgressBar* bar, const StageEnd& end = {});
// The completion's effects alone: "342722__pinwheel__ting.mp3" and a new
// "Progress_Complete.plist" burst at end.burstAt with end.burstScale and end.burstZ, no
// particle sound. For a bar whose steps set its value directly and whose moves are the scene's own.
void stageCompletionEffects(RepairScene& scene, const StageEnd& end = {});
// Bar frame and unlit star slide in after `delay`.
void slideBarsIn(RepairScene& scene, float delay);
// One move through a rub stage's row (RubStage.h): while the step counter holds its rub step
// the tool follows the finger and rubs its dirt (or the stage's ownRub does); shrinking dirt
// is floored; every spot is tested; and a completed bar runs the completion: the done step,
// the dirt reset, the tool's loop stopped, stageCompleted with the row's end, the coin award,
// `Etc_Method` and the hint after their delays, then the row's `ended` hook. True when the
// stage completed in this move.
bool runRubStage(RepairScene& scene, RubStage& stage, engine::Vec2 p);

}  // namespace repair
