// The continue arrow: a pulsing "next.png" that the scenes slide in when the player may go on
// and out again when it is tapped. It pulses from its creation on, parked or not, so the pulse
// never restarts and the arrow's scale is the same whenever it comes in. It is the scene's
// continueArrow.
#pragma once

#include "engine/node.h"
#include "repair/frame/Units.h"

class RepairScene;

namespace repair {

// "next.png" parked at `parked` (off the right edge), pulsing for ever from now on: scale to
// 1.1 over 0.5 s, back to 1.0 over 0.5 s (plain scales). Kept in continueArrow.
void buildContinueArrow(RepairScene& scene, Pt parked, ZOrder z = {50, 0.0f});
// In by (-500, 0) over 1.0 s after `delay` seconds.
void slideContinueArrowIn(RepairScene& scene, float delay);
// Out by (500, 0) over `seconds` after `delay`; it keeps pulsing where it is parked. The tap
// that takes the arrow sends it out over 0.01 s.
void slideContinueArrowOut(RepairScene& scene, float seconds = 1.0f, float delay = 0.0f);
// A touch at `p` inside the arrow's box while the step counter holds `step`.
bool continueArrowTapped(RepairScene& scene, engine::Vec2 p, int step);
// Such a tap taking the arrow: the step moves on by one and the arrow slides out over
// `seconds`. True when it did.
bool takeContinueArrow(RepairScene& scene, engine::Vec2 p, int step, float seconds = 1.0f);

}  // namespace repair
