// The bicycle's whole play (shelf level 2): dust, cable, wheel, pump, weld, basket, the bell
// opened, cleaned and closed, and the repaired bell rung.
#pragma once

#include <vector>

#include "plays/play.h"

namespace plays::cycle {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;
inline constexpr Point kBell{270.0, 757.2};
inline constexpr Point kWeld{463.8, 652.6};

// Dust, the cable, the punctured wheel, the new wheel, its bolt and the wrench.
inline std::vector<Gesture> dustCableWheel() {
  return {waitFor(2.1),  // the dust tool slides in
          down({642, 735.5}), rub({535.2, 385.8}, 82, 2), rub({201.6, 345.2}, 82, 2), rub({296.4, 576.0}, 69, 2),
          up({296.4, 576}), waitFor(3.1),
          // The cutter's hit box sits at the finger plus (110, 140): aim it at the cable ring.
          drag({627.6, 703.1}, {310.0, 227.8}, kDragMoves), waitFor(4.7),
          tap({170.4, 252.4}), waitFor(3.2),                                // the punctured wheel
          drag({121.2, 257.8}, {199.2, 249.7}, kDragMoves), waitFor(2.1),  // the new wheel
          drag({660.0, 701.3}, {198.0, 248.8}, kDragMoves), waitFor(2.1),  // the bolt
          drag({700.0, 750.0}, {198.0, 248.8}, kDragMoves), waitFor(9.1)}; // the wrench, anchored at (0.9, 0.7)
}

inline std::vector<Gesture> pumpAndWeld() {
  return inTurn({{drag({60.0, 340.7}, {520.0, 285.0}, kDragMoves), waitFor(1.2)},  // the hose onto the valve
                 times(2, {tap({603.4, 440.0}), waitFor(1.2)}),
                 {tap({603.4, 440.0}), waitFor(3.1),
                  // The weld's hit box sits at the finger plus (-237, -9).
                  down({667.2, 660}), rub(kWeld, 198, 2), up(kWeld), waitFor(2.2)}});
}

inline std::vector<Gesture> basket() {
  return {tap({184.8, 504.8}), waitFor(2.1),
          drag({648.0, 537.2}, {168.0, 678.8}, kDragMoves), waitFor(5.3),  // the gel onto its ring
          down({648, 537.2}), rub({378.0, 594.9}, 245, 2), up({378, 594.9}), waitFor(2.2)};
}

inline std::vector<Gesture> bellOpened() {
  std::vector<Gesture> g = {tap(kBell), waitFor(2.1),
                            // The screwdriver's hit box sits at the finger plus (0, -185).
                            drag({704.4, 474.1}, {391.2, 852.0}, kDragMoves), waitFor(3.7),
                            tap({386.4, 467.8}), waitFor(3.7)};  // the cap
  for (const Point part : {Point{229.2, 413.7}, Point{390.0, 506.6}, Point{564.0, 422.8}}) {
    g.push_back(drag(part, {651.6, 697.7}, kDragMoves));
    g.push_back(waitFor(3.2));
  }
  return g;
}

inline std::vector<Gesture> bellCleanedAndClosed() {
  // The spray's hit box sits at the finger plus (-130, 0).
  std::vector<Gesture> g = {down({640.8, 773.6}), rub({524.8, 378.6}, 245, 2), up({524.8, 378.6}), waitFor(3.1),
                            down({638.4, 742.8}), rub({394.8, 378.6}, 233, 2), up({394.8, 378.6}), waitFor(3.1)};
  const Point shadows[3] = {{564.0, 422.8}, {390.0, 506.6}, {229.2, 413.7}};
  for (int k = 0; k < 3; ++k) {
    g.push_back(drag({640.8, 710.3}, shadows[k], kDragMoves));
    g.push_back(waitFor(k < 2 ? 3.1 : 2.2));
  }
  // The cap lifted aside; the carried bolt sits at the finger plus (-5, -240).
  return inTurn({g, {tap({40.0, 600.0}), waitFor(3.6), drag({704.4, 474.1}, {396.2, 907.0}, kDragMoves), waitFor(4.7)}});
}

// Everything before the repaired bell: the scene then stands at step 60.
inline std::vector<Gesture> untilTheBell() {
  return inTurn({dustCableWheel(), pumpAndWeld(), basket(), bellOpened(), bellCleanedAndClosed()});
}

// The repaired bell tapped, which is the finish; then rung twice inside a second (it rings once)
// while the level button comes to rest.
inline std::vector<Gesture> theBell() {
  return {tap(kBell), frames(3), waitFor(1.1), tap(kBell), tap(kBell), waitFor(1.1)};
}

inline ScenePlay play() {
  std::vector<int> steps = stepsFromTo(0, 63);
  steps.push_back(62);  // and back to 62 at the very end
  return {.level = 2,
          .customer = 9,
          .sceneClass = "Cycle_Repair",
          .eventWord = "CycleRepair",
          .exitWord = "CycleRepair",
          .steps = steps,
          .coinAwards = 7,
          .coinsWon = 140,
          .cleanSlot = 9,
          .shelfPicture = "toy_09.png",
          .repairedSprite = true,
          .gestures = inTurn({untilTheBell(), theBell()})};
}

}  // namespace plays::cycle
