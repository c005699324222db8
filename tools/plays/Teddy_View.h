// The teddy's whole play (shelf level 5, bought): washed and dried, the patch cut, stuffed and
// sewn, the hand and the eyes changed, to the finish.
#pragma once

#include <vector>

#include "plays/play.h"

namespace plays::teddy {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;
inline constexpr Point kArrow{692.398987, 826.647705};
inline constexpr Point kBlower{630, 355.200317};
// Where the finger rubs so that the blower's hit box (the finger plus (-210, 55)) lies on each
// water spot.
inline constexpr Point kDrySpot[3] = {{585.6, 485.8}, {722.4, 228.0}, {458.4, 233.4}};
// Where the finger goes so that the marker's tip (the finger plus (-50, -40)) lies on each dot.
inline constexpr Point kOnDot[7] = {{451.4, 777.2}, {556.0, 472.4}, {347.8, 327.2}, {318.9, 372.8},
                                    {433.4, 552.8}, {414.5, 674.0}, {393.7, 746.0}};

// Teddy into the basket, powder, crane, three dunks, the blower over the three spots.
inline std::vector<Gesture> washAndDry() {
  return inTurn({{waitFor(1.1), drag({620.4, 416.5}, {227.2, 319.2}, kDragMoves), waitFor(4.1),
                  drag({663.5, 235.2}, {213.2, 461.5}, kDragMoves), waitFor(4.6),
                  drag({726.0, 600.0}, {396.0, 608.5}, kDragMoves), waitFor(1.2)},
                 times(2, {tap({375.8, 510.0}), waitFor(1.7)}),
                 {tap({375.8, 510.0}), waitFor(7.1),
                  down(kBlower), rub(kDrySpot[0], 82, 2), rub(kDrySpot[1], 82, 2), rub(kDrySpot[2], 82, 2),
                  up(kDrySpot[2]), waitFor(3.1)}});
}

// The tape, the cloth roll, the seven dots (the finger lifted between dots) and the four cuts.
inline std::vector<Gesture> patchCutting() {
  std::vector<Gesture> g = {tap(kArrow), waitFor(2.1), drag({693.6, 512.0}, {409.2, 170.4}, kDragMoves), waitFor(9.1),
                            tap({402.0, 20.0}), waitFor(2.5), tap({702.0, 368.4})};
  for (int k = 0; k < 7; ++k) g.push_back(drag(kOnDot[k], kOnDot[(k + 1) % 7], kDragMoves));
  return inTurn({g,
                 {waitFor(3.1), drag({600.0, 330.0}, {441.6, 672.5}, kDragMoves), waitFor(1.2),
                  tap({349.1, 811.6}), waitFor(2.2), tap({500.6, 469.6}), waitFor(1.2),
                  tap({387.9, 290.8}), waitFor(2.2), tap({348.2, 455.2}), waitFor(4.6)}});
}

// Cotton balls 3, 2 and 1 into the teddy, the machine, and one sweep under the needle.
inline std::vector<Gesture> stuffingAndSewing() {
  return {tap(kArrow), waitFor(2.1),
          drag({136.0, 104.4}, {290.4, 111.8}, kDragMoves), waitFor(0.2),
          drag({150.5, 194.4}, {290.4, 111.8}, kDragMoves), waitFor(0.2),
          drag({87.4, 147.6}, {290.4, 111.8}, kDragMoves), waitFor(2.1),
          tap({141.5, 354.0}), waitFor(1.2),
          tap({518.9, 200.0}), drag({600.0, 256.6}, {80.0, 256.6}, 26), waitFor(6.2)};
}

inline std::vector<Gesture> handAndEyes() {
  return {drag({469.2, 248.7}, {680.4, 332.6}, kDragMoves), waitFor(3.1),  // the damaged hand away
          drag({679.2, 472.9}, {450.0, 256.0}, kDragMoves), waitFor(1.2),  // the new hand on
          drag({483.6, 517.4}, {692.4, 333.0}, kDragMoves), waitFor(0.1),  // damaged eye 2
          drag({319.2, 517.4}, {692.4, 333.0}, kDragMoves), waitFor(3.1),  // damaged eye 1
          drag({688.0, 238.8}, {402.0, 521.9}, kDragMoves), waitFor(6.1),  // the glue
          drag({610.8, 345.6}, {319.2, 517.4}, kDragMoves), waitFor(0.1),  // new eye 1
          drag({679.4, 345.6}, {483.6, 517.4}, kDragMoves)};               // new eye 2: the finish
}

// The finish runs out on the clock and the level button comes to the centre.
inline std::vector<Gesture> theFinish() { return {waitFor(3.1)}; }

inline ScenePlay play() {
  std::vector<int> steps = stepsFromTo(0, 11);
  for (int s : stepsFromTo(14, 44)) steps.push_back(s);
  for (int s : stepsFromTo(100, 115)) steps.push_back(s);
  return {.level = 5,
          .customer = 1,
          .sceneClass = "Teddy_View",
          .eventWord = "Teddy",
          .exitWord = "Teddy",
          .steps = steps,
          .coinAwards = 6,
          .coinsWon = 120,
          .cleanSlot = 1,
          .shelfPicture = "toy_05.png",
          .repairedSprite = true,
          .gestures = inTurn({washAndDry(), patchCutting(), stuffingAndSewing(), handAndEyes(), theFinish()})};
}

}  // namespace plays::teddy
