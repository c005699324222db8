// The laptop's whole play (shelf level 6, bought): screws out, dust and the belt, the new screen
// and the screws back, the loose keys and the customising, and the power tap, which is the
// finish and starts the typing game. The typing game's prompts are drawn at random, so the
// play stops before the first one.
#pragma once

#include <vector>

#include "plays/play.h"

namespace plays::laptop {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;

// Key caps by key number, as the keyboard lays them out.
inline constexpr Point kKeys[15] = {
    {199.35202, 316.000259},  {285.887268, 302.800232}, {367.014069, 288.400223}, {451.74646, 275.200272},
    {530.169067, 266.800217}, {147.971725, 258.400192}, {220.084442, 246.400208}, {307.521057, 235.60022},
    {392.25351, 223.600204},  {476.084595, 214.000214}, {557.211304, 205.60022},  {200.253418, 184.000214},
    {288.591522, 166.000198}, {375.12674, 156.400169},  {455.352112, 152.800163},
};
inline constexpr Point kPowerSwitch{582.450745, 334.000275};
inline constexpr Point kScreenInLid{407.577454, 558.40033};
inline constexpr Point kScrewdriverOnPanel{675.5495, 710.800262};
// The tip box sits at the finger plus (60, 75), the carried screw at the finger plus (60, 65).
inline constexpr Point kTipOnScrew[2] = {{204.253448, 319.000305}, {419.690125, 295.000305}};
inline constexpr Point kCarriedOnHole[2] = {{204.253448, 329.000305}, {419.690125, 305.000305}};
inline constexpr Point kKeyHomes[4] = {{724.422791, 771.600403}, {724.422791, 671.000366}, {724.422791, 571.000366},
                                       {724.422791, 471.000366}};
inline constexpr Point kKeyPlaces[4] = {{125.999329, 347.943756}, {82.799332, 257.802948}, {303.599243, 155.943848},
                                        {537.599121, 153.239624}};
inline constexpr Point kTab[2] = {{54.985718, 703.200348}, {54.985718, 532.800262}};
inline constexpr Point kDone{136.112488, 388.800201};

// Up to the move after the second screw, in the same drag, which finds both out.
inline std::vector<Gesture> screwsOut() {
  return {waitFor(1.1), tap(kPowerSwitch), waitFor(2.9),  // the screwdriver slides in
          drag(kScrewdriverOnPanel, kTipOnScrew[0], kDragMoves), waitFor(2.6),
          drag(kScrewdriverOnPanel, kTipOnScrew[1], kDragMoves)};
}

// The blower box at the finger plus (-200, 160) covers all three spots from (610, 430): every
// move rubs three, so the bar fills on the 78th and the spots burst on the 79th.
inline std::vector<Gesture> dustAndBelt() {
  return {waitFor(2.6), waitFor(1.3), tap(kScreenInLid), waitFor(2.1),
          down({644.901611, 737.600311}), rub({610, 430}, 80, 2), up({610, 430}), waitFor(2.7),
          drag({410.281677, 580.000397}, {662.028381, 688.000305}, kDragMoves), waitFor(2.6),  // old belt to the tray
          drag({653.915649, 742.000305}, {411.183105, 572.800385}, kDragMoves), waitFor(1.2)};
}

// Up to the move after the second screw back in, in the same drag, which finds both back.
inline std::vector<Gesture> newScreenAndScrewsBack() {
  return inTurn({{tap({30, 558.4}), waitFor(1.2)},  // the damaged screen back from x -92.4
                 times(2, {tap(kScreenInLid), waitFor(1.2)}),
                 {tap(kScreenInLid), waitFor(2.1),  // it shatters; the new screen comes to x 887.5
                  drag({750, 187.200256}, {403.971832, 571.600403}, kDragMoves), waitFor(2.1),
                  drag(kScrewdriverOnPanel, kCarriedOnHole[0], kDragMoves), waitFor(2.6),
                  drag(kScrewdriverOnPanel, kCarriedOnHole[1], kDragMoves)}});
}

// 3.6 s after the both-back test: the hint has found step 23 and blinks over the keyboard.
inline std::vector<Gesture> theHintOverTheKeyboard() { return {waitFor(2.6), waitFor(1.0)}; }
// The stage's setter brings the keyboard's step, 30.
inline std::vector<Gesture> theKeyboardStep() { return {waitFor(0.2)}; }

inline std::vector<Gesture> keysAndCustomise() {
  std::vector<Gesture> g = {tap({356.197144, 211.600204}), waitFor(1.1)};  // the keyboard
  for (int k = 0; k < 4; ++k) g.push_back(drag(kKeyHomes[k], kKeyPlaces[k], kDragMoves));
  return inTurn({g,
                 {waitFor(3.1), tap(kTab[0]), waitFor(1.1), tap({723.521301, 624}),  // colour 3
                  tap(kTab[1]), waitFor(1.1), tap({723.521301, 709}),                // font 2
                  tap(kDone), waitFor(2.1)}});
}

// The power tap (the finish), the level button's 3 s in its corner, a key tapped before the
// first prompt (no key answers yet), and the level button's flight to the centre.
inline std::vector<Gesture> theFinish() { return {tap(kPowerSwitch), waitFor(2.9), tap(kKeys[0]), waitFor(1.2)}; }

inline ScenePlay play() {
  return {.level = 6,
          .customer = 7,
          .sceneClass = "Laptop_Repair",
          .eventWord = "LaptopRepair",
          .exitWord = "LaptopRepair",
          // A screw's own setter stores 1 (and 23) again after the both-out (both-back) test.
          .steps = {0,  1,  2,  3,  1,  2,  3,  4,  1,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                    18, 19, 20, 21, 22, 23, 24, 25, 23, 24, 25, 23, 30, 31, 35, 100, 35, 100, 35, 36, 37, 38},
          .coinAwards = 7,
          .coinsWon = 140,
          .cleanSlot = 4,
          .shelfPicture = "toy_03.png",
          .repairedSprite = true,
          .gestures = inTurn({screwsOut(), dustAndBelt(), newScreenAndScrewsBack(), theHintOverTheKeyboard(),
                              theKeyboardStep(), keysAndCustomise(), theFinish()})};
}

}  // namespace plays::laptop
