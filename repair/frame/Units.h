// Units of the frame's rows: design points, drawing orders, "none" and the parking place.
#pragma once

namespace repair {

// A point or offset in design units. Kept in double so that a constant keeps every decimal it
// is written with until placement rounds the product once.
struct Pt {
  double x = 0.0;
  double y = 0.0;
};

// Drawing order of a node the frame adds: its local order and, when not 0, a global order.
struct ZOrder {
  int local = 0;
  float global = 0.0f;
};

// Where a number has "none" as a value (a start delay that is not scheduled).
inline constexpr float kNone = -1.0f;

// Off the screen, where a hit box, a target or a marker is put once its step is done.
inline constexpr Pt kParked{2000, 2000};

// A panel's slide onto the screen from beyond its right edge, and back off it, with whatever
// travels with the panel (its tools, its parts, the bar set): 500 design units, most often over
// 1 s.
inline constexpr Pt kSlideIn{-500, 0};
inline constexpr Pt kSlideOut{500, 0};

}  // namespace repair
