// Sounds on timers: a frame sound repeated with a first delay, an interval and a repeat count
// (calls are the count plus one), and the shapes several scenes share with the same timings:
// the tube squeeze (with `Cream_Sound`), the two-frame screwdriver's turn
// (`ScrewDriver_ShowHide`) and the whole screw turn around it, a screw (or bolt) taken out or
// driven back in by that screwdriver, as a row (ScrewTurn), a group of such screws worked one a
// move by a screwdriver row (ScrewGroup), and a soldering iron's stroke on a joint with its
// smoke, as a row (SolderStroke). The members are RepairScene's (RepairScene.h, "sound timers").
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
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

struct ToolRow;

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

}  // namespace repair
