// Sounds on timers: a frame sound repeated with a first delay, an interval and a repeat count
// (calls are the count plus one), and the two shapes several scenes share with the same
// timings, the tube squeeze (with `Cream_Sound`) and the two-frame screwdriver's turn
// (`ScrewDriver_ShowHide`). The members are RepairScene's (RepairScene.h, "sound timers").
#pragma once

namespace repair {

// A repeating timer's numbers, in seconds.
struct SoundRepeat {
  float delay = 0.0f;     // until the first call
  float interval = 0.0f;  // between calls
  unsigned repeat = 0;    // calls after the first
};

}  // namespace repair
