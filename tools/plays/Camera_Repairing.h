// The camera's whole play (shelf level 3): dust and flash, the lens, the shutter button, spring
// and cap, the cracked back, screws out, battery and roll, the wires, screws back, and the
// test shot.
#pragma once

#include <initializer_list>
#include <vector>

#include "plays/play.h"

namespace plays::camera {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;

// Where things stand on the screen, in design units.
inline constexpr Point kDustPanel{632.4, 598.5};
inline constexpr Point kHandPanel{662.0, 538.0};
inline constexpr Point kLensSeat{384.9, 283.2};
inline constexpr Point kButtonTarget{307.4, 464.4};
inline constexpr Point kCrack{316.8, 305.6};
inline constexpr Point kPieceRest[3] = {{717.6, 640.0}, {722.4, 521.0}, {711.6, 394.8}};
inline constexpr Point kPieceTarget[3] = {{175.2, 751.8}, {494.4, 300.2}, {434.4, 503.9}};
inline constexpr Point kScrewdriverPanel{695.5, 560.8};
inline constexpr Point kScrews[4] = {{143.3, 421.2}, {622.0, 418.8}, {153.2, 141.6}, {613.0, 142.8}};
inline constexpr Point kIron{676.8, 540.0};
inline constexpr Point kWirePoints[2] = {{274.8, 303.8}, {328.8, 332.6}};
inline constexpr Point kShutter{180.3, 472.8};  // the new shutter button: the test shot

// The dust hit box sits at the finger plus (-60, -52), the screwdriver's tip (and the carried
// screw) at plus (60, 52), the iron's hit box at plus (-210, -190).
inline Point dustOn(Point spot) { return {spot.x + 60, spot.y + 52}; }
inline Point tipOn(Point screw) { return {screw.x - 60, screw.y - 52}; }
inline Point ironOn(Point wire) { return {wire.x + 210, wire.y + 190}; }

// Picks a tool up at `from` and makes one move to `to`; with `again`, a second move next to it.
inline std::vector<Gesture> toolTo(Point from, Point to, bool again = false) {
  return {down(from), rub(to, again ? 2 : 1, again ? 0.5 : 0.0), up(to)};
}

inline std::vector<Gesture> dustAndFlash() {
  return {waitFor(1.1),  // the dust tool slides in
          down(kDustPanel),
          rub(dustOn({366.0, 488.6}), 82, 2),
          rub(dustOn({367.2, 320.0}), 82, 2),
          rub(dustOn({369.6, 179.4}), 81, 2),  // the 245th counted rub completes the bar
          up(dustOn({369.6, 179.4})), waitFor(3.1),  // the hand panel back in
          drag({380.4, 565.2}, kHandPanel, kDragMoves), waitFor(3.1),        // the broken flash out
          drag({651.4, 655.6}, {375.6, 552.6}, kDragMoves), waitFor(2.3)};  // the new flash in
}

inline std::vector<Gesture> lens() {
  return inTurn({times(2, {tap(kLensSeat), waitFor(1.2)}),
                 {tap(kLensSeat), waitFor(3.1),  // the cracked lens falls, the new one rides in
                  drag({646.9, 690.4}, {510.2, 273.6}, kDragMoves), waitFor(2.2)},
                 times(3, {tap(kLensSeat), waitFor(1.2)})});
}

inline std::vector<Gesture> buttonSpringCap() {
  return {tap({179.4, 471.6}), waitFor(2.1),  // the old shutter button flies off
          drag({675.7, 581.2}, kButtonTarget, kDragMoves), waitFor(4.1),
          drag({677.5, 577.6}, kButtonTarget, kDragMoves), waitFor(2.2),
          tap({384.0, 400.0}), waitFor(2.2)};  // the camera turned over
}

// The pieces in the order 3, 1, 2.
inline std::vector<Gesture> crackedBack() {
  std::vector<Gesture> g = {tap(kCrack), waitFor(1.1)};
  for (int n : {2, 0, 1}) g.push_back(drag(kPieceRest[n], kPieceTarget[n], kDragMoves));
  g.push_back(waitFor(4.2));
  return g;
}

// Screws in the order `order`; the fourth drag moves once more, which runs the all-done test.
inline std::vector<Gesture> screws(std::initializer_list<int> order, bool back) {
  std::vector<Gesture> g;
  int k = 0;
  for (int n : order) {
    const bool last = ++k == 4;
    for (const Gesture& x : toolTo(kScrewdriverPanel, tipOn(kScrews[n]), last)) g.push_back(x);
    g.push_back(waitFor(2.6));
  }
  g.push_back(waitFor(back ? 1.2 : 1.3));  // the stage's closing setter
  return g;
}

inline std::vector<Gesture> batteryAndRoll() {
  return {tap({384.0, 358.8}), waitFor(3.6),  // the back cover off; the hand panel back in
          drag({585.0, 302.4}, kHandPanel, kDragMoves), waitFor(3.1),
          drag({653.2, 605.2}, {585.0, 302.4}, kDragMoves), waitFor(1.2),
          drag({176.7, 291.6}, kHandPanel, kDragMoves), waitFor(3.1),
          drag({666.7, 611.2}, {176.7, 291.6}, kDragMoves), waitFor(3.2)};
}

inline std::vector<Gesture> wires() {
  return inTurn({toolTo(kIron, ironOn(kWirePoints[0])), {waitFor(2.6)},
                 toolTo(kIron, ironOn(kWirePoints[1]), true), {waitFor(2.6), waitFor(2.2)}});
}

// Everything before the test shot: the scene then stands at step 72, its front turned to us.
inline std::vector<Gesture> untilTheShot() {
  return inTurn({dustAndFlash(), lens(), buttonSpringCap(), crackedBack(), screws({0, 1, 2, 3}, false),
                 batteryAndRoll(), wires(), {tap({60.0, 358.8}), waitFor(3.6)},  // the back cover on
                 screws({3, 2, 1, 0}, true), {tap({384.0, 358.8}), waitFor(1.2)}});
}

// The test shot, which is the finish, and the flash going out while the level button comes.
inline std::vector<Gesture> theShot() { return {tap(kShutter), waitFor(1.1)}; }

inline ScenePlay play() {
  std::vector<int> steps = stepsFromTo(0, 8);
  for (int s : {37, 38, 39, 40, 41, 42, 45, 46, 151, 152, 155}) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {47, 48, 49}) steps.push_back(s);
  }
  steps.push_back(47);
  for (int s = 50; s <= 64; ++s) steps.push_back(s);
  for (int s : {62, 63, 64, 62, 65, 66}) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {67, 68, 66}) steps.push_back(s);
  }
  for (int s : {70, 71, 72, 73}) steps.push_back(s);
  return {.level = 3,
          .customer = 5,
          .sceneClass = "Camera_Repairing",
          .eventWord = "CameraRepair",
          .exitWord = "CameraRepair",
          .steps = steps,
          .coinAwards = 10,
          .coinsWon = 200,
          .cleanSlot = 6,
          .shelfPicture = "toy_01.png",
          .repairedSprite = true,
          .gestures = inTurn({untilTheShot(), theShot()})};
}

}  // namespace plays::camera
