// The finish: what a scene does when its last step succeeds, as blocks that each scene calls
// in its own order and from the handler its last step runs in (touch began or moved): the
// Finish event, the repair mark in ToyClean_Var, "open_the_popup.mp3", the level button's jump
// with its delay and pulse, the last coin award and the level-end burst, inline or on a timer.
// runFinish runs the blocks in the tiger's and the bicycle's order; a final step can be kept
// (stored later by a setter, or left live) and the click and the jump left out. The level-end
// burst may also run in the middle of a level.
#pragma once

#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// Values of one finishing path (the finish sequence).
struct FinishValues {
  int finalStep = 0;
  float levelEndDelay = 1.0f;  // `View_End_Method` by a one-shot timer; kNone: not run
  float coinDelay = 1.5f;      // the last coin award; kNone: none
  bool jump = true;            // false: the level button stays in its corner
  float jumpDelay = 1.0f;
  bool keepStep = false;       // true: the step counter keeps what it holds (a setter stores the end later)
  bool click = true;           // false: no "open_the_popup.mp3"
};

// One level-end burst, as a row.
struct LevelEndBurst {
  const char* plist = "View_End.plist";
  Pt at{384, 512};
  double scale = 1.0;
  ZOrder z{5000, 0.0f};
  const char* sound = "cheer.mp3";  // the cheer; null for none
  bool soundFirst = false;          // the cheer before "particles_sound.mp3"
  float praiseDelay = 0.25f;        // `rendomsound`; kNone: none
};

// The finish sequence; runs whole inside the handler that calls it.
void runFinish(RepairScene& scene, const FinishValues& finish);

// runFinish is these in one order; a scene whose finish runs in another calls them itself.
// The scene's Finish event.
void logFinishEvent(RepairScene& scene);
// 2 into the scene's slot of ToyClean_Var.
void markRepaired(RepairScene& scene);
// The level button waits `delay` (none at 0), then jumps to (384, 512) in 1.0 s, height 150,
// one jump, turning 360 at the same time, then pulses for ever. No sound.
void levelButtonToCentre(RepairScene& scene, float delay);
// An inline level-end burst from a row: its file, point, scale and order, the particle sound
// and the cheer in the row's order, the praise voice after the row's delay.
void levelEndBurst(RepairScene& scene, const LevelEndBurst& b);

}  // namespace repair
