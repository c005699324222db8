// The doll's whole play (shelf level 9, bought): three leaves binned, three rubs, three tears
// sewn, three patches, then eyes, hair and dress chosen, to the last DONE.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "plays/play.h"

namespace plays::doll {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;

// --- leaves -----------------------------------------------------------------------------------
inline constexpr Point kTweezersPanel{665.8, 337.2};
// Where the finger takes the tweezers' tip (the finger plus (-170, 35)) onto each leaf, and
// where it takes the closed tweezers again (their anchor is at 0.8 of their width).
inline constexpr Point kOntoLeaf[3] = {{409.8, 499.8}, {595.5, 621.0}, {707.3, 553.8}};
inline constexpr Point kClosedTweezers[3] = {{373.0, 490.4}, {554.2, 603.2}, {674.1, 539.6}};
inline constexpr Point kOverTheBin{320.0, 145.0};

// Leaf k (1 to 3) taken off and binned; the next pick needs GenVar_0, 1.1 s after the drop.
inline std::vector<Gesture> binLeaf(int k, double after) {
  return {drag(kTweezersPanel, kOntoLeaf[k - 1], kDragMoves), waitFor(1.2),
          drag(kClosedTweezers[k - 1], kOverTheBin, kDragMoves), waitFor(after)};
}
// Leaves 3, 2, 1: each straight drag then meets no other leaf on its way.
inline std::vector<Gesture> leaves() {
  return inTurn({{waitFor(1.1)}, binLeaf(3, 2.6), binLeaf(2, 2.6), binLeaf(1, 5.2)});
}

// --- rubs -------------------------------------------------------------------------------------
// The finger points that put each tool's hit box on each spot.
inline constexpr Point kBrushOnDust[3] = {{320.0, 400.8}, {340.4, 246.6}, {291.2, 132.2}};         // box at +(70, 95)
inline constexpr Point kSprayOnStain[4] = {{442.0, 294.9}, {617.2, 274.1}, {457.6, 133.5}, {522.4, 3.7}};  // +(-130, 200)
inline constexpr Point kDropAt[4] = {{541.199097, 591.323914}, {303.599243, 557.971802}, {430.799164, 309.183197},
                              {362.39917, 176.67627}};
inline constexpr Point kDryerOnDrop[4] = {{741.2, 431.3}, {503.6, 398.0}, {630.8, 149.2}, {562.4, 16.7}};  // +(-200, 160)

inline std::vector<Gesture> rubStage(Point panel, std::span<const Point> spots, std::vector<int> rubs, double after) {
  std::vector<Gesture> g = {down(panel)};
  for (std::size_t k = 0; k < rubs.size(); ++k) g.push_back(rub(spots[k], rubs[k], 2));
  g.push_back(up(spots[rubs.size() - 1]));
  g.push_back(waitFor(after));
  return g;
}
// 245 brush rubs of 246, 245 spray rubs of 248, 247 dryer rubs of 248 fill the bars.
inline std::vector<Gesture> rubs() {
  return inTurn({rubStage({691.9, 324.0}, kBrushOnDust, {82, 82, 81}, 3.1),
                 rubStage({670.3, 343.2}, kSprayOnStain, {62, 62, 62, 59}, 2.6),
                 rubStage({664.9, 327.6}, kDryerOnDrop, {62, 62, 62, 61}, 2.6)});
}

// --- tears ------------------------------------------------------------------------------------
inline constexpr Point kNeedlePanel{675.7, 260.4};
inline constexpr Point kOntoTear[3] = {{489.2, 273.4}, {328.4, 136.4}, {303.2, 43.6}};  // tip at +(-50, 70)
// Where the needle stands for each of the four taps: its arrival, then the end of each path.
inline constexpr Point kNeedleTaps[3][4] = {
    {{571.6, 455.2}, {403.96, 377.2}, {341.76, 558.4}, {505.8, 623.2}},
    {{377.7, 392.0}, {196.56, 317.6}, {139.77, 501.2}, {314.65, 557.6}},
    {{358.99, 441.0}, {229.18, 274.2}, {68.73, 407.4}, {200.34, 581.4}},
};

// Down at the first point, `moves` moves a frame along each leg to the next point, up at the last.
inline std::vector<Gesture> along(std::initializer_list<Point> points, int moves) {
  const std::vector<Point> p(points);
  std::vector<Gesture> g = {down(p.front())};
  for (std::size_t leg = 1; leg < p.size(); ++leg) {
    for (int i = 1; i <= moves; ++i) {
      const double f = static_cast<double>(i) / moves;
      g.push_back(rub({p[leg - 1].x + (p[leg].x - p[leg - 1].x) * f, p[leg - 1].y + (p[leg].y - p[leg - 1].y) * f}, 1, 0));
      g.push_back(frames(1));
    }
  }
  g.push_back(up(p.back()));
  return g;
}
// The needle's tip goes round below the other tears on its way to tears 2 and 3.
inline constexpr Point kBelowTheTears[3] = {kNeedlePanel, {500.0, 130.0}, {500.0, -10.0}};

// Tear k opened and sewn by four taps; `after` the last one.
inline std::vector<Gesture> sewTear(int k, double after) {
  std::vector<Gesture> g = along({kNeedlePanel, kBelowTheTears[k - 1], kOntoTear[k - 1]}, kDragMoves);
  g.push_back(waitFor(1.2));
  for (int tap = 0; tap < 4; ++tap) {
    g.push_back(gesture::tap(kNeedleTaps[k - 1][tap]));
    g.push_back(waitFor(tap < 3 ? 1.7 : after));
  }
  return g;
}
inline std::vector<Gesture> tearsInOrder(const std::vector<int>& order) {
  std::vector<Gesture> g;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::vector<Gesture> one = sewTear(order[i], i + 1 < order.size() ? 3.4 : 6.5);
    g.insert(g.end(), one.begin(), one.end());
  }
  return g;
}

// --- patches, eyes, hair, dress ---------------------------------------------------------------
inline constexpr Point kTearAt[3] = {{439.199158, 343.436768}, {278.3992, 206.422699}, {253.199249, 113.577652}};
inline constexpr Point designAt(int k) { return {716.028381, 562.000305 - 80.0 * (k - 1)}; }
inline constexpr Point kSomewhereEmpty{100.0, 900.0};

inline std::vector<Gesture> patches() {
  return {drag(designAt(1), kTearAt[0], kDragMoves), drag(designAt(4), kTearAt[1], kDragMoves),
          drag(designAt(6), kTearAt[2], kDragMoves),
          // The stage ends at the first move after the third patch has settled.
          down(kSomewhereEmpty), rub(kSomewhereEmpty, 1, 0), up(kSomewhereEmpty), waitFor(2.2)};
}

inline constexpr Point kPanelTool{664.0, 324.0};
inline constexpr Point kEyeChoice3{716.03, 352.0};
inline constexpr Point kEyeDone{702.5, 63.6};
inline constexpr Point kHairChoice2{696.2, 438.0};
inline constexpr Point kDressChoice4{696.2, 207.6};
inline constexpr Point kLowerDone{571.8, 63.6};

inline std::vector<Gesture> eyesHairDress() {
  return {tap({399.4, 551.6}), waitFor(2.1), tap(kEyeChoice3), tap(kEyeDone), waitFor(2.2),
          drag(kPanelTool, {400.0, 650.0}, kDragMoves), waitFor(2.1), tap(kHairChoice2), tap(kLowerDone),
          waitFor(2.2), drag(kPanelTool, {400.0, 300.0}, kDragMoves), waitFor(2.1), tap(kDressChoice4)};
}

// Everything before the dress's DONE: the scene then stands at step 52, the doll dressed.
inline std::vector<Gesture> untilTheLastDone() {
  return inTurn({leaves(), rubs(), tearsInOrder({1, 2, 3}), patches(), eyesHairDress()});
}

// The dress's DONE (the finish) and three frames; then the level button's wait of 1.0 s in its
// corner and its flight to the centre.
inline std::vector<Gesture> theDone() { return {tap(kLowerDone), frames(3)}; }
inline std::vector<Gesture> theLevelButtonComes() { return {waitFor(2.1)}; }

inline ScenePlay play() {
  std::vector<int> steps;
  for (int leaf = 0; leaf < 3; ++leaf) steps.insert(steps.end(), {0, 1, 2});
  for (int s = 3; s <= 10; ++s) steps.push_back(s);
  for (int tear = 0; tear < 3; ++tear) steps.insert(steps.end(), {11, 12, tear < 2 ? 10 : 15});
  steps.push_back(20);
  for (int patch = 0; patch < 3; ++patch) steps.insert(steps.end(), {21, 20});
  steps.insert(steps.end(), {22, 30, 31, 32, 40, 41, 42, 43, 50, 51, 52, 53});
  return {.level = 9,
          .customer = 6,
          .sceneClass = "Doll_Repair",
          .eventWord = "DollRepair",
          .exitWord = "Doll",
          .steps = steps,
          .coinAwards = 11,
          .coinsWon = 220,
          .cleanSlot = 3,
          .shelfPicture = "toy_07.png",
          .repairedSprite = true,
          .gestures = inTurn({untilTheLastDone(), theDone(), theLevelButtonComes()}),
          // The sewing's awards share one timer: sewn in another order than this play's (tear 3
          // last), two of them fall due together and pay once.
          .fewestCoinAwards = 10};
}

}  // namespace plays::doll
