// The tiger's whole play (shelf level 1): mud, tissue, ropes, ear, wheel, bolt, wrench, bulbs,
// the pickers and the cap's decoration, to the DONE button.
#pragma once

#include <vector>

#include "plays/play.h"

namespace plays::tiger {

using namespace plays::gesture;

inline constexpr Point kMud{475.1, 525.6};
inline constexpr Point kTissue{668.507141, 530.000305};
inline constexpr Point kDirt{443, 518};  // the tissue rubs 3 to either side of it
inline constexpr Point kDone{601.8, 135.6};
inline constexpr int kDragMoves = 20;
inline constexpr int kDecorationChoices = 6;  // taps in the cap's popup, each one step 43 and back to 42

// The tissue from its panel onto the dirt, rubbed `moves` times; the finger stays down.
inline std::vector<Gesture> rubTissue(int moves) { return {down(kTissue), rub(kDirt, moves, 3)}; }

// The three taps of mud that bring on the tissue's stage.
inline std::vector<Gesture> mudTaps() { return inTurn({times(2, {tap(kMud), waitFor(1.5)}), {tap(kMud), waitFor(3.1)}}); }

inline std::vector<Gesture> ropes() {
  static constexpr Point kRings[8] = {{397.199188, 861.746277}, {389.999146, 767.999939}, {395.999176, 682.36615},
                                      {409.199188, 557.971802}, {392.39917, 495.774689},  {398.39917, 409.239502},
                                      {393.599152, 320.000122}, {386.39917, 219.042404}};
  std::vector<Gesture> g;
  for (int r = 8; r >= 1; --r) {
    // The scissors' hit box sits at the finger plus (77, 95): aim it at the knot.
    g.push_back(drag({669.40863, 561.8}, {kRings[r - 1].x - 77, kRings[r - 1].y - 95}, kDragMoves));
    g.push_back(waitFor(r == 1 ? 3.2 : 2.2));
  }
  return g;
}

// From the mud to the finish: the DONE button after the decoration.
inline std::vector<Gesture> gestures() {
  constexpr double kRows[4] = {661.2, 575.4, 480.8, 375.4};
  return inTurn({
      mudTaps(),
      rubTissue(245),
      {up({440, 518}), waitFor(3.1)},
      ropes(),
      // Ear, wheel, bolt, wrench and the bulbs.
      times(3, {tap({573.6, 835.6}), waitFor(1.6)}),
      {drag({649.96, 132.19}, {253.2, 167.7}, kDragMoves), waitFor(2.1),
       drag({682.03, 483}, {253.2, 167.7}, kDragMoves), waitFor(2.1),
       drag({700, 540}, {253.2, 167.7}, kDragMoves), waitFor(8.2),  // wrench 1's box: its anchor is (0.9, 0.7)
       tap({267.6, 450.7}), waitFor(1.2),
       drag({259, 56.8}, {282, 391.2}, kDragMoves),
       drag({384, 56.8}, {387.6, 549.9}, kDragMoves),
       drag({509, 56.8}, {516, 411.9}, kDragMoves), waitFor(3.2)},
      // The pickers: each opener, its choice, its confirm.
      {tap({602.4, 258.7}), waitFor(2.1), tap({727.9, 480.0}), tap({623.35, 108.0}), waitFor(2.2),   // wheel 2
       tap({399.6, 732.8}), waitFor(2.1), tap({708.0, 571.8}), tap({609.75, 154.8}), waitFor(2.2),   // nose 1
       tap({412.8, 302.9}), waitFor(2.1), tap({708.0, 371.2}), tap({609.75, 154.8}), waitFor(2.2)},  // colour 3
      // The cap's decoration popup: colour 3, pattern 2, sticker 6 on the second page.
      {tap({415.2, 933.86}), waitFor(2.1), tap({719.5, kRows[2]}), waitFor(1.1),
       tap({55.58, 525.6}), waitFor(1.1), tap({719.5, kRows[1]}), waitFor(1.1),
       tap({55.58, 410.4}), waitFor(1.1), tap({712.5, 268.8}), waitFor(1.1),
       tap({719.5, kRows[1]}), waitFor(1.1)},
      {tap(kDone), waitFor(2.2)},
  });
}

inline ScenePlay play() {
  std::vector<int> steps = stepsFromTo(0, 30);
  for (const auto& run : {stepsFromTo(101, 117), stepsFromTo(31, 42)}) steps.insert(steps.end(), run.begin(), run.end());
  for (int i = 0; i < kDecorationChoices; ++i) {
    steps.push_back(43);
    steps.push_back(42);
  }
  steps.push_back(45);
  return {.level = 1,
          .customer = 4,
          .sceneClass = "Tiger_View",
          .eventWord = "Tiger",
          .exitWord = "TigerView",
          .steps = steps,
          .coinAwards = 10,
          .coinsWon = 200,
          .cleanSlot = 2,
          .shelfPicture = "toy_010.png",
          .repairedSprite = false,
          .gestures = gestures()};
}

}  // namespace plays::tiger
