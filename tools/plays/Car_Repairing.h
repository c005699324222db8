// The car's whole play (shelf level 8, bought): washed and rinsed, three dust rubs, the damages
// creamed and dried, the window changed, the bolts out, the wires soldered, the cells, the bolts
// back, the new rim, and DONE.
#pragma once

#include <initializer_list>
#include <iterator>
#include <vector>

#include "plays/play.h"

namespace plays::car {

using namespace plays::gesture;

inline constexpr int kDragMoves = 12;

// Where the panels stand once they have slid in (their design places; anchors as laid out).
inline constexpr Point kBottlePanel{652.28, 735.2};
inline constexpr Point kSoapPanel{681.13, 676.8};
inline constexpr Point kWaterPanel{719.0, 515.8};  // anchored at (0.7, 0.6), scale 0.9
inline constexpr Point kBrushPanel{708.8, 668.6};  // anchored at (0.8, 0.45)
inline constexpr Point kGelPanel{678.25, 710.4};
inline constexpr Point kGelBrush{435.0, 525.0};
inline constexpr Point kSharpenerPanel{702.76, 410.8};
inline constexpr Point kTowelPanel{677.35, 619.2};
inline constexpr Point kCreamPanel{649.24, 674.4};
inline constexpr Point kPlakkerPanel{651.2, 651.6};
inline constexpr Point kGlass{651.2, 651.6};
inline constexpr Point kArrow{692.4, 826.65};
inline constexpr Point kScrewdriverPanel{695.55, 340.8};
inline constexpr Point kIron{676.8, 540.0};  // anchored at (0.5, 0.2)
inline constexpr Point kTray{679.2, 329.0};

inline constexpr Point kBlobs[7] = {{603.99, 472.0}, {422.8, 422.8}, {235.31, 383.2}, {149.68, 440.8},
                             {527.37, 583.6}, {304.72, 534.4}, {411.08, 612.4}};
inline constexpr Point kDustOnCar[3] = {{204.0, 414.65}, {406.8, 393.92}, {625.2, 415.55}};
inline constexpr Point kDust3[3] = {{207.6, 404.06}, {379.2, 392.34}, {602.4, 412.17}};
inline constexpr Point kDamageBoxes[3] = {{240.0, 472.34}, {386.4, 408.34}, {612.0, 488.56}};
inline constexpr Point kBoltSpots[4] = {{306.0, 771.61}, {496.8, 765.3}, {267.6, 144.23}, {500.4, 144.23}};
// The iron's tip box sits at the finger plus (-210, -190), the joints' boxes at these points.
inline constexpr Point kWireBoxes[3] = {{373.2, 429.07}, {403.2, 602.14}, {436.8, 529.13}};

inline Point plus(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// A rub: the tool taken at `panel`, then `moves` moves swinging about each point in turn.
inline std::vector<Gesture> rubAll(Point panel, const std::vector<Point>& spots, int moves) {
  std::vector<Gesture> g = {down(panel)};
  Point last = panel;
  for (const Point s : spots) {
    g.push_back(rub(s, moves, 2));
    last = s;
  }
  g.push_back(up(last));
  return g;
}

// Steps 3 to 13. The sprayer's box sits at the finger plus (-200, 35) and is 300 wide.
inline std::vector<Gesture> washing() {
  std::vector<Gesture> rinse;
  for (const Point b : kBlobs) rinse.push_back(rub(plus(b, 150, -35), 42, 2));
  return inTurn({{waitFor(1.1), drag({543.77, 334.8}, {94.8, 410.14}, kDragMoves), waitFor(4.1),
                  drag(kBottlePanel, {279.48, 505.2}, kDragMoves), waitFor(6.1)},
                 rubAll(kSoapPanel, {std::begin(kBlobs), std::end(kBlobs)}, 40),
                 {waitFor(3.6), down(kWaterPanel)}, rinse, {up({500, 500}), waitFor(3.1)}});
}

// Steps 14 to 25. The gel brush's box sits at the finger plus (-70, -10), the sharpener's at
// (-95, -10), the towel's on the finger.
inline std::vector<Gesture> dustRubs() {
  const auto under = [](double dx) {
    return std::vector<Point>{plus(kDustOnCar[0], dx, 10), plus(kDustOnCar[1], dx, 10), plus(kDustOnCar[2], dx, 10)};
  };
  return inTurn({{drag(kBrushPanel, {420, 500}, kDragMoves), waitFor(2.1), drag(kGelPanel, {440, 500}, kDragMoves),
                  waitFor(5.4)},
                 rubAll(kGelBrush, under(70), 83),
                 {waitFor(3.1)},
                 rubAll(kSharpenerPanel, under(95), 83),
                 {waitFor(3.1)},
                 rubAll(kTowelPanel, {kDust3[0], kDust3[1], kDust3[2]}, 83),
                 {waitFor(3.1)}});
}

// Steps 25 to 28: the damages filled 3, 1, 2, then the drying clock.
inline std::vector<Gesture> damages(std::initializer_list<int> order) {
  std::vector<Gesture> g;
  for (int k : order) {
    g.push_back(drag(kCreamPanel, kDamageBoxes[k], kDragMoves));
    g.push_back(waitFor(4.1));
  }
  g.push_back(waitFor(9.2));
  return g;
}

// Steps 28 to 53. The screwdriver's tip box sits at the finger plus (20, -140); bolt 4 comes
// before bolt 3, which lies beyond it from the panel.
inline std::vector<Gesture> windowAndBoltsOut() {
  std::vector<Gesture> g = {drag(kPlakkerPanel, {400, 560}, kDragMoves), waitFor(2.1),
                            drag({530, 490}, {680, 650}, kDragMoves), waitFor(3.1),
                            drag(kGlass, {360, 566}, kDragMoves), waitFor(3.1), tap(kArrow), waitFor(2.2)};
  for (int k : {0, 1, 3, 2}) {
    g.push_back(drag(kScrewdriverPanel, plus(kBoltSpots[k], -20, 140), kDragMoves));
    g.push_back(waitFor(2.6));
  }
  g.push_back(waitFor(1.3));
  return g;
}

// Steps 53 to 78: wires 1, 3, 2; the cells; the bolts back in (carried at the finger plus
// (20, -160)), 4 before 3 again.
inline std::vector<Gesture> solderingAndBattery() {
  std::vector<Gesture> g = {tap({381.6, 454.31}), waitFor(2.1)};
  for (int k : {0, 2, 1}) {
    // Moves shorter than the iron's tip box, so that the tip meets its joint before the last
    // move and the all-wires test (on the move after a joint) sees the third.
    g.push_back(drag(kIron, plus(kWireBoxes[k], 210, 190), 2 * kDragMoves));
    g.push_back(waitFor(2.6));
  }
  for (const Gesture& x : std::vector<Gesture>{
           waitFor(2.2), tap({750, 454.31}), waitFor(1.2), tap({387.6, 472.34}), waitFor(1.2),
           drag({452.4, 472.34}, kTray, kDragMoves), waitFor(1.2),
           drag({331.2, 465.13}, kTray, kDragMoves), waitFor(3.1),
           drag({649.58, 343.2}, {457.2, 473.24}, kDragMoves), waitFor(1.2),
           drag({701.86, 324.0}, {339.6, 477.75}, kDragMoves), waitFor(1.2), tap({397.2, 259.61}), waitFor(1.1)}) {
    g.push_back(x);
  }
  for (int k : {0, 1, 3, 2}) {
    g.push_back(drag(kScrewdriverPanel, plus(kBoltSpots[k], -20, 160), kDragMoves));
    g.push_back(waitFor(2.6));
  }
  g.push_back(waitFor(2.0));
  return g;
}

// Everything before the new rim: the scene then stands at step 78, the car closed again.
inline std::vector<Gesture> untilTheRim() {
  return inTurn({washing(), dustRubs(), damages({2, 0, 1}), windowAndBoltsOut(), solderingAndBattery()});
}

// The rim panel, then two choices in it: the last one tapped, the fifth rim, stays on.
inline std::vector<Gesture> theRim() { return {tap(kArrow), waitFor(2.1), tap({720.54, 590}), tap({720.54, 430})}; }

// DONE (the finish), the level button's 1 s in its corner, and its flight to the centre.
inline std::vector<Gesture> theFinish() { return {tap({636.0, 811.27}), waitFor(0.9), waitFor(1.3)}; }

inline ScenePlay play() {
  std::vector<int> steps = {3, 4, 5, 6};
  for (int s : stepsFromTo(10, 27)) steps.push_back(s);
  for (int i = 0; i < 2; ++i) {
    for (int s : {25, 26, 27}) steps.push_back(s);
  }
  steps.push_back(25);
  for (int s : stepsFromTo(28, 36)) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {50, 51, 52}) steps.push_back(s);
  }
  for (int s : {50, 53}) steps.push_back(s);
  for (int i = 0; i < 3; ++i) {
    for (int s : {54, 55, 56}) steps.push_back(s);
  }
  steps.push_back(54);
  for (int s : stepsFromTo(57, 72)) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {75, 76, 77}) steps.push_back(s);
  }
  for (int s : {75, 78, 79, 80}) steps.push_back(s);
  return {.level = 8,
          .customer = 3,
          .sceneClass = "Car_Repairing",
          .eventWord = "CarRepair",
          .exitWord = "CarView",
          .steps = steps,
          .coinAwards = 12,
          .coinsWon = 240,
          .cleanSlot = 8,
          .shelfPicture = "toy_06.png",
          .repairedSprite = true,
          .gestures = inTurn({untilTheRim(), theRim(), theFinish()})};
}

}  // namespace plays::car
