// The giraffe's whole play (shelf level 4, bought): ropes cut, ink and tapes off, the leg
// changed, paint, glue and the ear, the eyes, the wash, and the three screws to the finish.
#pragma once

#include <algorithm>
#include <vector>

#include "plays/play.h"

namespace plays::giraffe {

using namespace plays::gesture;

inline constexpr int kDragMoves = 20;

// Where the tools rest once their panel has slid in.
inline constexpr Point kScissors{669.40863, 661.800323};
inline constexpr Point kGelIcon{675.598999, 666.084473};
inline constexpr Point kBrushIcon{720.0, 611.0};  // anchored at (0.8, 0.45)
inline constexpr Point kPlucker{694.79895, 653.464783};
inline constexpr Point kLeg{467.599121, 262.845306};
inline constexpr Point kLegAside{637.599121, 262.845306};
inline constexpr Point kNewLeg{707.998962, 770.647827};
inline constexpr Point kTowel{172.799316, 206.422699};
inline constexpr Point kGluePanel{663.098694, 605.200287};
inline constexpr Point kGluePanelLow{663.098694, 305.200287};
inline constexpr Point kEar{683.831116, 349.600342};
inline constexpr Point kEyeButton{718.535461, 630.084473};
inline constexpr Point kEyeDone{706.866699, 179.7342};
inline constexpr Point kShampooIcon{673.915649, 632.800323};
inline constexpr Point kWaterIcon{720.0, 415.0};  // anchored at (0.7, 0.6)
inline constexpr Point kDryingTowelIcon{697.352234, 569.200287};
inline constexpr Point kTopBulb{398.39917, 872.563232};
inline constexpr Point kScrewdriverPanel{688.79895, 275.831116};
inline constexpr Point kHoles[3] = {{200.399277, 513.802856}, {383.999176, 512.901428}, {567.599121, 512.901428}};
inline constexpr Point kWaterSpots[3] = {{250.79924, 687.774597}, {453.599091, 457.915527}, {434.39917, 286.64801}};
inline constexpr Point kFoam[40] = {
    {285.599243, 877.070251}, {395.999176, 869.859009}, {244.79924, 831.09845},  {315.599213, 804.056213},
    {374.39917, 766.197021},  {373.199188, 698.591492}, {289.199219, 700.394287}, {213.599274, 727.436523},
    {155.999298, 699.492859}, {141.599304, 667.943604}, {145.199295, 598.535156}, {187.199265, 567.887329},
    {232.79924, 624.676025},  {316.799225, 617.464783}, {379.199158, 616.563354}, {272.399231, 557.971802},
    {361.199188, 556.169006}, {405.599152, 476.845123}, {483.599121, 471.436707}, {567.599121, 496.676117},
    {614.398987, 495.774689}, {573.599121, 404.732483}, {494.399109, 394.816986}, {386.39917, 379.493073},
    {326.39917, 458.816925},  {298.799225, 380.394409}, {265.199249, 290.253662}, {229.19928, 218.141022},
    {278.3992, 202.817078},   {345.599213, 275.831116}, {441.599121, 309.183197}, {550.799011, 321.802887},
    {616.79895, 312.788849},  {639.59906, 228.957932},  {442.799164, 226.253693}, {425.999146, 153.239624},
    {466.799164, 143.324112}, {484.799164, 242.479019}, {585.59906, 226.253693},  {615.599121, 175.774826},
};
// The brush's hit box sits at the finger plus (-70, -10): the finger to the right of the ink.
inline constexpr Point kInkRub{456.39917, 376.873322};
// Frames from the end of the third screw's wait to the last frame the level button still stands
// in its corner: it waits 3.5 s from the finish.
inline constexpr int kFramesBeforeTheJump = 49;

inline Point plus(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

inline std::vector<Gesture> ropes() {
  // The cut box sits at the finger plus (77, 95): aim it at each rope's ring.
  constexpr Point kRings[3] = {{347.999207, 286.64801}, {422.39917, 391.211334}, {410.39917, 416.450745}};
  return {waitFor(1.1),  // the scissors slide in
          drag(kScissors, plus(kRings[0], -77, -95), kDragMoves), waitFor(2.2),
          drag(kScissors, plus(kRings[1], -77, -95), kDragMoves), waitFor(2.2),
          drag(kScissors, plus(kRings[2], -77, -95), kDragMoves), waitFor(4.2)};
}

inline std::vector<Gesture> inkAndTapes() {
  // The plucker's hit box sits at the finger plus (-60, -50).
  return {drag(kGelIcon, {381.599182, 363.26767}, kDragMoves), waitFor(5.4),
          down(kBrushIcon), rub(kInkRub, 245, 2), up(kInkRub), waitFor(3.1),
          drag(kPlucker, {517.199158, 222.169174}, kDragMoves), waitFor(1.2),
          drag(kPlucker, {512.399109, 236.591736}, kDragMoves), waitFor(2.7)};
}

inline std::vector<Gesture> legs() {
  return {tap(kLeg), waitFor(1.2), tap(kLeg), waitFor(2.2),
          drag(kLegAside, {687.436768, 578.800293}, kDragMoves), waitFor(3.1),  // onto the tray
          drag(kNewLeg, {453.599091, 178.479065}, kDragMoves), waitFor(3.1)};
}

inline std::vector<Gesture> paintGlueEar() {
  // The towel's hit box sits at the finger plus (-60, 70); 82 rubs clean a spot, 233 fill the bar.
  return {down(kTowel), rub({329.999237, 491.577454}, 82, 2), rub({517.199158, 414.056396}, 82, 2),
          rub({440.399139, 268.02829}, 69, 2), up({440.4, 268.0}), waitFor(3.1),
          // The glue's hit box sits at the finger plus (-70, 70).
          drag(kGluePanel, {474.39917, 701.605591}, kDragMoves), waitFor(3.2),
          drag(kGluePanelLow, {612.399048, 475.352112}, kDragMoves), waitFor(4.6),
          drag(kEar, {537.599121, 545.352112}, kDragMoves), waitFor(12.1)};
}

// Eye 2, then eye 4, then done: the last one tapped stays.
inline std::vector<Gesture> eyes() {
  return {tap(kEyeButton), waitFor(2.1), tap({718.535461, 560}), waitFor(0.5), tap({718.535461, 400}),
          waitFor(0.5), tap(kEyeDone), waitFor(2.1)};
}

inline std::vector<Gesture> washing() {
  std::vector<Gesture> g = {down(kShampooIcon)};
  // The gun sits at the finger plus (-90, -15); seven passes over each blob grow it to its limit.
  for (const Point& blob : kFoam) g.push_back(rub(plus(blob, 90, 15), 7, 2));
  g.push_back(up({400, 400}));
  g.push_back(waitFor(3.6));
  g.push_back(down(kWaterIcon));
  // The water's wide hit box sits at the finger plus (-170, -13); near the right edge the finger
  // stays on the screen and the box still covers the blob.
  for (const Point& blob : kFoam) g.push_back(rub({std::min(blob.x + 170, 760.0), blob.y + 13}, 7, 2));
  g.push_back(up({400, 400}));
  g.push_back(waitFor(3.1));
  // 245 wipes fill the bar with the third spot at 12; the one move after bursts all three.
  g.push_back(down(kDryingTowelIcon));
  g.push_back(rub(kWaterSpots[0], 82, 2));
  g.push_back(rub(kWaterSpots[1], 82, 2));
  g.push_back(rub(kWaterSpots[2], 82, 2));
  g.push_back(up(kWaterSpots[2]));
  g.push_back(waitFor(2.2));
  return g;
}

// The held screw hangs 200 below the finger.
inline std::vector<Gesture> screws(int holes) {
  std::vector<Gesture> g = {tap(kTopBulb), waitFor(2.2)};
  for (int k = 0; k < holes; ++k) {
    g.push_back(drag(kScrewdriverPanel, plus(kHoles[k], 0, 200), kDragMoves));
    g.push_back(waitFor(2.6));
  }
  return g;
}

// The three phases before the screws: the scene then stands at step 30, washed and dried.
inline std::vector<Gesture> ropesInkAndTapes() { return inTurn({ropes(), inkAndTapes()}); }
inline std::vector<Gesture> legEarAndEyes() { return inTurn({legs(), paintGlueEar(), eyes()}); }

// After the finish (on the third screw's drag): the level button's last frame in its corner,
// its first frames away, and its flight to the centre.
inline std::vector<Gesture> theLevelButtonComes() { return {frames(kFramesBeforeTheJump), frames(3), waitFor(1.2)}; }

inline ScenePlay play() {
  std::vector<int> steps = stepsFromTo(101, 120);
  for (int s : stepsFromTo(6, 13)) steps.push_back(s);
  steps.push_back(151);
  steps.push_back(152);
  for (int s : stepsFromTo(14, 34)) steps.push_back(s);
  for (int s : {32, 33, 34, 32, 33, 34, 32, 35}) steps.push_back(s);
  return {.level = 4,
          .customer = 2,
          .sceneClass = "Giraffe_View",
          .eventWord = "Giraffe",
          .exitWord = "GiraffeView",
          .steps = steps,
          .coinAwards = 11,
          .coinsWon = 220,
          .cleanSlot = 7,
          .shelfPicture = "toy_04.png",
          .repairedSprite = true,
          .gestures = inTurn({ropesInkAndTapes(), legEarAndEyes(), washing(), screws(3), theLevelButtonComes()})};
}

}  // namespace plays::giraffe
