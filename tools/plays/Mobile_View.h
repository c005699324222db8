// The mobile phone's whole play (shelf level 11, bought): front wipe, lamination, switch, back
// brush and shampoo, the light, screws out, the zoomed soldering and liquid, the cells, screws
// back in and the finish.
#pragma once

#include <vector>

#include "plays/play.h"
#include "repair/Mobile_View.h"

namespace plays::mobile {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;
inline constexpr Point kLeftPanel{122.4, 130.7};
inline constexpr Point kDriverPanel{123.6, 162.3};
inline constexpr Point kSwitchPlace{524.4, 192.0};
inline constexpr Point kButtonSpots[3] = {{716.4, 659.8}, {716.4, 528.2}, {720.0, 402.9}};
// Screws taken and put back in the order 1, 4, 2, 3, so that no drag passes over a screw that
// is still to come before it reaches its own.
inline constexpr int kScrewOrder[4] = {0, 3, 1, 2};
inline constexpr Point kScrewPoints[4] = {{248.4, 262.3}, {518.4, 375.0}, {626.4, 320.0}, {390.0, 184.8}};

// A touch somewhere with nothing to take, so that a group's count that waits for the next move
// gets one.
inline std::vector<Gesture> nextMove() { return {down({50, 900}), moveTo({60, 900}), up({60, 900})}; }

// Tissue, plucker (its tip at the finger plus (-120, -90)) and the right switch button.
inline std::vector<Gesture> frontWipePeelSwitch() {
  return {waitFor(2.1), down(kLeftPanel), rub({380.4, 260.5}, 123, 2), rub({270.0, 528.2}, 123, 2), up({270, 528.2}),
          waitFor(3.1), drag(kLeftPanel, {402.0, 629.0}, kDragMoves), waitFor(3.2),
          tap(kSwitchPlace), waitFor(1.1), drag(kButtonSpots[1], kSwitchPlace, kDragMoves), waitFor(2.2)};
}

// The cover off, the brush and the shampoo onto the phone, the back rubbed (the brush's box
// at the finger plus (-70, -10)).
inline std::vector<Gesture> backCleaned() {
  return {tap({298.8, 169.5}), waitFor(1.1), drag({190, 140}, {420, 320}, kDragMoves), waitFor(1.2),
          drag({128.4, 216.3}, {400.8, 322.7}, kDragMoves), waitFor(5.4),
          down({480, 300}), rub({643.6, 165.0}, 82, 2), rub({386.8, 185.8}, 82, 2), rub({216.4, 527.4}, 82, 2),
          up({216.4, 527.4}), waitFor(3.1)};
}

// The broken light onto the hand panel, light 2 onto the socket, and its three taps.
inline std::vector<Gesture> lightChanged() {
  const Point fitted{158.4, 760.8};
  return {drag({168.0, 732.8}, {692.4, 318.0}, kDragMoves), waitFor(3.1),
          drag(kButtonSpots[1], {169.2, 695.0}, kDragMoves), waitFor(2.2),
          tap(fitted), waitFor(1.2), tap(fitted), waitFor(1.2), tap(fitted), waitFor(2.1)};
}

// Turned over, the four screws out (the driver's tip 200 below the finger), the cover off.
inline std::vector<Gesture> backOpened() {
  std::vector<Gesture> g = {tap({692.4, 826.6}), waitFor(2.1)};
  for (int k : kScrewOrder) {
    g.push_back(drag(kDriverPanel, {kScrewPoints[k].x, kScrewPoints[k].y + 200}, kDragMoves));
    g.push_back(waitFor(3.1));
  }
  return inTurn({g, nextMove(), {waitFor(1.0), tap({436.8, 256.0}), waitFor(3.2)}});
}

// The zoom, both joints (the iron's box at the finger plus (60, -35), each drag ending with it
// on its joint), the liquid, the cells.
inline std::vector<Gesture> solderedAndCellsSwapped() {
  return inTurn({{tap({554.4, 274.0}), waitFor(2.1),
                  drag({330, 400}, {417.6, 607.4}, kDragMoves), waitFor(2.6),
                  drag({330, 400}, {472.8, 576.7}, kDragMoves)},
                 nextMove(),
                 {waitFor(4.8), drag({196.8, 289.4}, {536.4, 559.8}, kDragMoves), waitFor(6.2),
                  drag({322.8, 250.6}, {686.4, 329.9}, kDragMoves), waitFor(1.2),
                  drag({468.0, 315.5}, {686.4, 329.9}, kDragMoves), waitFor(3.7),
                  drag({718.8, 609.4}, {322.8, 253.3}, kDragMoves), waitFor(1.2),
                  drag({718.8, 443.5}, {476.4, 328.1}, kDragMoves), waitFor(3.1)}});
}

// The cover back on, the four screws back in (the carried screw at the finger plus (-5, -220)).
inline std::vector<Gesture> screwedShut() {
  std::vector<Gesture> g = {tap({740, 456}), waitFor(4.1)};
  for (int k : kScrewOrder) {
    g.push_back(drag(kDriverPanel, {kScrewPoints[k].x + 5, kScrewPoints[k].y + 220}, kDragMoves));
    g.push_back(waitFor(2.6));
  }
  return inTurn({g, nextMove()});
}

// The finish runs out and the level button comes to rest.
inline std::vector<Gesture> theFinish() { return {waitFor(5.6)}; }

inline ScenePlay play() {
  std::vector<int> steps = stepsFromTo(0, 19);
  for (int s : {Mobile_View::kBusy, 20, 21}) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {22, 23, 24}) steps.push_back(s);
  }
  for (int s : {22, 30, 31, 32, 33, 34, 35, 33, 34, 35}) steps.push_back(s);
  for (int s = 36; s <= 50; ++s) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {51, 52, 53}) steps.push_back(s);
  }
  // The last screw of each group goes in on the drag's last move; its count, and with the
  // refit screws the finish, come with the next touch, after the setter has stored its step.
  steps.push_back(51);
  steps.push_back(55);
  return {.level = 11,
          .customer = 10,
          .sceneClass = "Mobile_View",
          .eventWord = "Mobile",
          .exitWord = "Mobile",
          .steps = steps,
          .coinAwards = 8,
          .coinsWon = 160,
          .cleanSlot = 10,
          .shelfPicture = "toy_011.png",
          .repairedSprite = true,
          .gestures = inTurn({frontWipePeelSwitch(), backCleaned(), lightChanged(), backOpened(),
                              solderedAndCellsSwapped(), screwedShut(), theFinish()})};
}

}  // namespace plays::mobile
