// Tool moves: the fixed, timed work a tool does on a part once it is dropped there, with the
// sounds of that work on the scene's timers: a screw (or bolt) taken out or driven back in by
// the two-frame screwdriver (ScrewTurn, and `ScrewDriver_ShowHide` for the frames' swap), a group
// of such screws worked one a move by a screwdriver row (ScrewGroup), a bolt put on a wheel and
// the wrench's turn on it, a soldering iron's stroke on a joint with its smoke (SolderStroke),
// and the tube squeeze. Each takes the scene, whose timers carry its sounds and setters.
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Tools.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// One screw turn: the screwdriver (both frames) hops onto the screw in 0.5 s, moves by `turn`
// over the 0.75 s the screw's three frames swap, waits 0.25 s and goes to `rest` in 1 s (by
// `via`, 1 s there and 0.5 s on, where it has a stop), hidden there; its panel icon shows again
// after `panelDelay`. A screw taken out shows its last frame at 1 s, which leaves at 1.5 s
// for `looseTo` or down by `fallBy` in 1 s, hidden there, and goes back unseen in 1 s to
// `backTo` when set; a screw driven in shows its frames the other way round and stays seated.
// The sounds: `BoltRotate_Sound` at 0.5 s and `BoltPut_Sound` at `putDelay`.
struct ScrewTurn {
  bool out = true;
  Pt jump = {};
  Pt turn = {0, 20};       // out: up; in: down
  Pt turnFrame2 = turn;    // the second frame's, where it turns another way
  std::optional<Pt> via = {};
  Pt rest = {};
  std::optional<Pt> looseTo = {};
  std::optional<Pt> fallBy = {};
  std::optional<Pt> backTo = {};
  float panelDelay = 2.5f;
  bool panelLeaves = false;  // the panel icon slides out (500 to the right in 1 s) once shown
  float putDelay = 2.5f;
};

// One screw (or bolt) of a group: its turn out, its turn back in, and its burst (a callback of
// the scene's, as `Bolt1_ETC`), 2 s after either turn.
struct ScrewRow {
  ScrewTurn out = {};
  ScrewTurn in = {};
  void (RepairScene::*burst)(float) = nullptr;
};

// A group of screws worked one a move by one screwdriver row of the scene's tool table, out or
// in: their flags (0 waiting, 1 turned), their rows, rings and the panel icon the turns show
// again; a part per screw that shows 2.5 s after its turn (a screw laid on the tray); the
// setter each turn schedules and whether a turn stops the hint hand. Built when the tool table
// stands; the screws' frames are the scene's arrays, given with each move.
struct ScrewGroup {
  ToolRow* driver = nullptr;
  std::span<int> flags = {};
  std::span<const ScrewRow> rows = {};
  bool out = true;
  std::span<engine::Sprite* const> rings = {};
  engine::Node* panel = nullptr;
  std::span<engine::Sprite* const> shownAfter = {};
  void (RepairScene::*setter)(float) = nullptr;
  float setterDelay = 2.5f;
  bool stopsHint = false;
};

// A soldering iron's stroke on one joint: the iron goes to `at` in 0.5 s, rubs by `stroke` and
// back twice (0.25 s each way), goes to `rest` in 1 s and on by `off` in 1 s when set; the
// joint's smoke, a "Smoke.plist" burst at `smoke` of `smokeScale`, rises from 0.5 s for 1 s.
struct SolderStroke {
  Pt at = {};
  Pt stroke = {0, -15};
  Pt rest = {};
  std::optional<Pt> off = {};
  Pt smoke = {};
  double smokeScale = 1.0;
};

// The tube squeeze: the held tube and the squeezing tube jump to `at` together and swap twice
// over 2 s, the drop shows under them at 0.5 s and 2.0 s, then both tubes go home (the held one
// hidden) and the drop is parked; `Cream_Sound` at 0.5 s and 2.5 s.
void squeezeTube(RepairScene& scene, engine::Sprite* held, engine::Sprite* squeezing, engine::Sprite* drop, Pt at,
                 Pt home);
// A screw turn by the scene's screwDriverFrames on the screw's three frames (seated, turning,
// loose), with its ring done and its panel icon shown again. The scene schedules what follows
// (its setter, the screw's burst) after this call, so that ties fire after the turn's sounds.
void turnScrew(RepairScene& scene, const ScrewTurn& turn, std::span<engine::Sprite* const, 3> screw,
               engine::Node* panel, engine::Node* ring = nullptr);
// A screw of a group turned (the index k): its row's turn, its part shown after 2.5 s, the
// group's setter and the screw's burst (2 s) scheduled and the hint hand stopped where the group
// says so.
void screwTurned(RepairScene& scene, const ScrewGroup& group, int k, std::span<engine::Sprite* const, 3> frames);
// One screw of a group a move: the screw the group's screwdriver finds (carryToScrew over the
// screws' frames, [k][0] seated, [k][1] turning, [k][2] loose) is turned (screwTurned). The
// screw's index, or -1 when none was found. What the scene does besides (the tip box parked, a
// carried screw hidden) is instant and may follow.
template <class Scene, std::size_t K, std::size_t N>
int turnNextScrew(Scene& scene, ScrewGroup& group, engine::Sprite* const (&screws)[K][N], engine::Vec2 p) {
  static_assert(N >= 3, "a screw turns through three frames");
  const int k = group.driver ? carryToScrew(scene.stepCounter, *group.driver, group.flags, screws, p) : -1;
  if (k >= 0) screwTurned(scene, group, k, std::span<engine::Sprite* const, 3>(screws[k], 3));
  return k;
}
// A bolt put on a wheel: it jumps 100 high onto `on` in 1 s; the ring, when there is one, is done
// and shows again after 2 s for the wrench; the panel slides out and back (1 s each way) and
// brings the wrench in 500 from the right at 1 s; `BoltPut_Sound` at 1 s, then the popup's sound
// at once.
void putBoltOn(RepairScene& scene, engine::Node* bolt, Pt on, engine::Node* panel, engine::Node* wrench,
               engine::Node* ring = nullptr);
// The wrench's turn on that bolt, by its two frames ([0] seen until the turn, [1] turning): both
// jump 50 high onto `on` in 1 s and swap, rock to 30 degrees and back three times (0.5 s out, 1 s
// back) and rest 0.5 s, swap back, go `home` in 1 s and leave 500 to the right in 1 s. The ring
// is done at once, the panel leaves at 7 s, the put bolt hides at 1 s and the fitted one shows at
// 5 s; `BoltPut_Sound` at 1 s, `BoltRotate_Sound` at 1, 2.5 and 4 s, and the coin at 6 s. The
// scene schedules what follows after this call.
void turnWrench(RepairScene& scene, std::span<engine::Sprite* const, 2> frames, Pt on, Pt home, engine::Node* panel,
                engine::Node* bolt, engine::Node* fitted, engine::Node* ring = nullptr);
// A soldering iron's stroke on one joint: the joint's box is parked and its ring done, the iron
// strokes the joint, the cut wire hides and the joined one shows at 1 s, and the smoke rises.
// The iron's sound (`Toothering_Sound`) and the joint's burst are the scene's to schedule.
void solderJoint(RepairScene& scene, engine::Node* iron, const SolderStroke& stroke, engine::Node* box,
                 engine::Node* ring, engine::Node* cut, engine::Node* joined);

}  // namespace repair
