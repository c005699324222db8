// The telephone's whole play (shelf level 7, bought): five cleaning rubs, the bolts and the
// cover off, the webs blown, the chips changed, the wire soldered, the cover and bolts back,
// the four keys, and the DONE button over the sticker panel. (The scene's other finish, all
// eight stickers placed, is played by its own test.)
#pragma once

#include <span>
#include <vector>

#include "plays/play.h"

namespace plays::telephone {

using namespace plays::gesture;

// Where the panels put their tools and parts once they have slid in.
inline constexpr Point kSoap{691.0, 657.6};
inline constexpr Point kSponge{691.0, 657.6};
inline constexpr Point kSpray{720.0, 450.0};
inline constexpr Point kTowel{686.5, 610.8};
inline constexpr Point kTissue{681.1, 690.0};
inline constexpr Point kScrewdriver{695.5, 640.8};
inline constexpr Point kBlower{664.9, 667.6};
inline constexpr Point kIron{676.8, 530.0};
inline constexpr Point kDone{608.4, 842.8};
inline constexpr Point kStickerTop{702.0, 746.8};

inline constexpr Point kBubbles[8] = {{480.7, 474.0}, {556.5, 382.8}, {223.8, 181.2}, {612.4, 256.8},
                                      {182.4, 303.6}, {379.8, 338.4}, {419.5, 216.0}, {225.6, 427.2}};
inline constexpr Point kFoam[14] = {{149.0, 350.4}, {295.1, 435.6}, {453.7, 489.6}, {554.7, 456.0}, {622.3, 342.0},
                                    {603.3, 212.4}, {394.2, 352.8}, {479.8, 258.0}, {490.7, 182.4}, {244.6, 262.8},
                                    {164.4, 236.4}, {329.3, 170.4}, {202.2, 180.0}, {264.4, 136.8}};
inline constexpr Point kWaterMarks[3] = {{372.0, 393.0}, {381.6, 300.2}, {388.8, 190.2}};
inline constexpr Point kDustMarks[3] = {{366.0, 426.6}, {384.0, 274.3}, {392.4, 111.1}};
inline constexpr Point kBolts[4] = {{291.5, 488.4}, {553.8, 519.6}, {405.9, 266.4}, {673.6, 297.6}};
inline constexpr Point kWebBoxes[3] = {{441.1, 348.0}, {171.6, 274.8}, {306.8, 207.6}};
inline constexpr Point kChipIcons[3] = {{718.8, 738.8}, {718.8, 614.0}, {718.8, 496.4}};
inline constexpr Point kChipSeats[3] = {{241.0, 196.8}, {371.7, 216.0}, {501.5, 234.0}};
inline constexpr Point kKeyPlaces[4] = {{712.4, 761.6}, {712.4, 661.0}, {712.4, 561.0}, {712.4, 461.0}};
inline constexpr Point kKeyGaps[4] = {{368.1, 438.0}, {519.5, 458.4}, {393.3, 399.6}, {570.9, 380.4}};

inline Point plus(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// A rub stage: the icon tapped and held, then `moves` moves over each dirt point in turn.
inline std::vector<Gesture> rubStage(Point icon, std::span<const Point> dirt, int moves, double dx = 0, double dy = 0) {
  std::vector<Gesture> g = {down(icon)};
  for (Point d : dirt) g.push_back(rub(plus(d, dx, dy), moves, 2));
  g.push_back(up(plus(dirt.front(), dx, dy)));
  g.push_back(waitFor(3.1));  // the next tool slides in
  return g;
}

// A tool picked up and brought onto its target; the second move is where an all-done test fires.
inline std::vector<Gesture> carry(Point from, Point to, double wait) {
  return {down(from), rub(to, 2, 1), up(to), waitFor(wait)};
}

inline std::vector<Gesture> cleaning() {
  // The spray's hit box (300 x 100) stands at the finger plus (-160, 35): with the finger 100
  // right of and 35 below a blob the box covers it. The towel's and the tissue's are at the finger.
  return inTurn({{waitFor(1.1)}, rubStage(kSoap, kBubbles, 32), rubStage(kSponge, kFoam, 17),
                 rubStage(kSpray, kFoam, 19, 100, -35), rubStage(kTowel, kWaterMarks, 82),
                 rubStage(kTissue, kDustMarks, 82)});
}

// Bolts out (the tip box sits at the finger plus (15, -100)), the cover off, the webs blown
// (the blower's tip at the finger plus (-160, 160)).
inline std::vector<Gesture> openingUp() {
  std::vector<Gesture> g;
  for (int b = 0; b < 4; ++b) {
    // After the fourth the step is back at 10 at 2.5 s, until the cover waits at 3.8 s.
    const auto c = carry(kScrewdriver, plus(kBolts[b], -15, 100), 2.6);
    g.insert(g.end(), c.begin(), c.end());
    if (b == 3) g.push_back(waitFor(1.3));
  }
  g.push_back(tap({396.0, 336.2}));  // the cover
  g.push_back(waitFor(3.6));
  for (int w = 0; w < 3; ++w) {
    const auto c = carry(kBlower, plus(kWebBoxes[w], 160, -160), 2.6);
    g.insert(g.end(), c.begin(), c.end());
    if (w == 2) g.push_back(waitFor(1.3));
  }
  return g;
}

// Old chips out, new chips in, the wire soldered (the iron's tip at the finger plus (-210, -190)),
// the cover back on from the left edge and the four bolts driven in (the refit bolt at the finger
// plus (15, -130)).
inline std::vector<Gesture> mendingAndClosing() {
  std::vector<Gesture> g = {tap(kChipSeats[0]), waitFor(1.7), tap(kChipSeats[1]), waitFor(1.7),
                            tap(kChipSeats[2]), waitFor(2.7)};
  for (int k = 0; k < 3; ++k) {
    const auto c = carry(kChipIcons[k], kChipSeats[k], k < 2 ? 1.1 : 3.2);
    g.insert(g.end(), c.begin(), c.end());
  }
  g.insert(g.end(), {down(kIron), rub({574.5, 499.6}, 1, 0), up({574.5, 499.6}), waitFor(3.7),
                     tap({85.6, 346.8}), waitFor(3.6)});
  for (int b = 0; b < 4; ++b) {
    const auto c = carry(kScrewdriver, plus(kBolts[b], -15, 130), 2.6);
    g.insert(g.end(), c.begin(), c.end());
    if (b == 3) g.push_back(waitFor(2.2));
  }
  return g;
}

inline std::vector<Gesture> missingKeys() {
  std::vector<Gesture> g;
  for (int k = 0; k < 4; ++k) {
    g.insert(g.end(), {down(kKeyPlaces[k]), rub(kKeyGaps[k], 1, 0), up(kKeyGaps[k]), waitFor(k < 3 ? 1.1 : 3.1)});
  }
  return g;
}

// Everything before either finish: the scene then stands at step 45 with the sticker panel in.
inline std::vector<Gesture> toTheStickers() { return inTurn({cleaning(), openingUp(), mendingAndClosing(), missingKeys()}); }

// The DONE button (the finish), then the level button's flight to the centre.
inline std::vector<Gesture> theDone() { return {tap(kDone)}; }
inline std::vector<Gesture> theLevelButtonComes() { return {waitFor(2.1)}; }

// Every step a play goes through, in order, up to the finish's step `last`.
inline std::vector<int> stepsEndingAt(int last) {
  std::vector<int> steps = stepsFromTo(0, 10);
  for (int b = 0; b < 4; ++b) steps.insert(steps.end(), {11, 12, 10});
  steps.insert(steps.end(), {15, 16});
  for (int w = 0; w < 3; ++w) steps.insert(steps.end(), {17, 18, 16});
  for (int s = 20; s <= 32; ++s) steps.push_back(s);
  for (int b = 0; b < 4; ++b) steps.insert(steps.end(), {33, 34, 32});
  steps.insert(steps.end(), {40, 45, last});
  return steps;
}

inline ScenePlay play() {
  return {.level = 7,
          .customer = 8,
          .sceneClass = "Telephone_View",
          .eventWord = "Telephone",
          .exitWord = "Telephone",
          .steps = stepsEndingAt(55),
          .coinAwards = 11,
          .coinsWon = 220,
          .cleanSlot = 5,
          .shelfPicture = "toy_02.png",
          .repairedSprite = true,
          .gestures = inTurn({toTheStickers(), theDone(), theLevelButtonComes()})};
}

}  // namespace plays::telephone
