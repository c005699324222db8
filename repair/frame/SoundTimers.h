// Sounds on timers: a frame sound repeated with a first delay, an interval and a repeat count
// (calls are the count plus one), and the shapes several scenes share with the same timings:
// the tube squeeze (with `Cream_Sound`), the two-frame screwdriver's turn
// (`ScrewDriver_ShowHide`) and the whole screw turn around it, a screw (or bolt) taken out or
// driven back in by that screwdriver, as a row (ScrewTurn; RepairScene::carryToScrew finds the
// screw a driver's tip is on), and a soldering iron's stroke on a joint with its smoke, as a row
// (SolderStroke). The members are RepairScene's (RepairScene.h, "sound timers").
#pragma once

#include <optional>
#include <span>

#include "engine/node.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

namespace repair {

// A repeating timer's numbers, in seconds.
struct SoundRepeat {
  float delay = 0.0f;     // until the first call
  float interval = 0.0f;  // between calls
  unsigned repeat = 0;    // calls after the first
};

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

// A soldering iron's stroke on one joint: the iron goes to `at` in 0.5 s, rubs by `stroke` and
// back twice (0.25 s each way) and goes to `rest` in 1 s; the joint's smoke, a "Smoke.plist"
// burst at `smoke`, rises from 0.5 s for 1 s.
struct SolderStroke {
  Pt at = {};
  Pt stroke = {0, -15};
  Pt rest = {};
  Pt smoke = {};
};

}  // namespace repair
