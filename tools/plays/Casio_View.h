// The calculator's whole play (shelf level 10, bought): keys out, screws out, cockroaches
// sprayed, four rubs, the soldered wire, cells, screws back, keys back, brush, gel and polish.
#pragma once

#include <vector>

#include "plays/play.h"

namespace plays::casio {

using namespace plays::gesture;

inline constexpr int kDragMoves = 10;

inline constexpr Point kKeyHomes[9] = {{189.6, 274.9}, {265.2, 265.0}, {346.8, 261.4}, {435.6, 261.4}, {518.4, 264.1},
                                       {583.2, 273.8}, {223.2, 292.1}, {390.0, 287.5}, {555.6, 290.3}};
inline constexpr Point kKeyLandings[9] = {{572.4, 528.2}, {552.4, 528.2}, {532.4, 528.2}, {572.4, 528.2}, {592.4, 528.2},
                                          {612.4, 528.2}, {558.4, 528.2}, {588.4, 528.2}, {602.4, 528.2}};
inline constexpr Point kBasket{565.2, 508.4};
inline constexpr Point kArrow{692.4, 826.6};
inline constexpr Point kDriverPanel{637.2, 545.4};
inline constexpr Point kCan{645.6, 602.1};

// Keys 1 to 9 in turn from the keypad into the basket: each is the lowest-numbered key left
// under its own centre.
inline std::vector<Gesture> keysIntoTheBasket() {
  std::vector<Gesture> g = {waitFor(1.1)};  // the basket slides in
  for (const Point home : kKeyHomes) {
    g.push_back(drag(home, kBasket, kDragMoves));
    g.push_back(waitFor(0.3));
  }
  g.push_back(waitFor(3.0));  // the basket leaves, the arrow comes
  return g;
}

// The driver's tip sits 150 below the finger: screws 3, 2 and 1, so that no drag passes over
// a screw still in before it reaches its own.
inline std::vector<Gesture> screwsOutAndCoverOff() {
  return {tap(kArrow), waitFor(2.1),
          drag(kDriverPanel, {595.4, 426.7}, kDragMoves), waitFor(2.6),
          drag(kDriverPanel, {390.2, 554.7}, kDragMoves), waitFor(2.6),
          drag(kDriverPanel, {181.4, 425.8}, kDragMoves), waitFor(3.9),
          tap({384, 247}), waitFor(3.6)};  // the back cover
}

// The spray's tip sits at the finger plus (-110, -20): cockroaches 4, 3, 1 and 2.
inline std::vector<Gesture> roachesSprayed() {
  std::vector<Gesture> g;
  for (const Point target : {Point{586.4, 374.3}, Point{537.2, 281.4}, Point{408.8, 366.1}, Point{376.4, 282.3}}) {
    g.push_back(drag(kCan, target, kDragMoves));
    g.push_back(waitFor(3.1));
  }
  g.push_back(waitFor(2.6));  // the tissue comes, step 10
  return g;
}

// The four rub stages; each tool's tip at its own offset from the finger.
inline std::vector<Gesture> fourRubs() {
  std::vector<Gesture> g = {down({642, 586.8}), rub({254.4, 257.8}, 82, 2), rub({375, 334.9}, 77, 2),
                            up({375, 334.9}), waitFor(3.1)};
  const Point webs[7] = {{405.6, 327.2}, {186.0, 297.5}, {476.4, 345.2}, {465.6, 233.5},
                         {562.8, 289.4}, {291.6, 342.5}, {338.4, 377.7}};
  g.push_back(down({619.2, 584.1}));
  for (const Point w : webs) g.push_back(rub({w.x + 50, w.y - 70}, 35, 2));
  g.push_back(up({400, 300}));
  g.push_back(waitFor(3.1));
  const Point dust[5] = {{426.0, 349.7}, {376.8, 278.5}, {295.2, 245.2}, {289.2, 338.0}, {512.4, 306.5}};
  g.push_back(down({615.6, 585.0}));
  for (const Point d : dust) g.push_back(rub({d.x + 60, d.y + 52}, 49, 2));
  g.push_back(up({400, 300}));
  g.push_back(waitFor(3.1));
  g.push_back(down({615.6, 550.0}));
  for (const Point e : {Point{423.6, 392.1}, Point{200.4, 344.3}}) g.push_back(rub({e.x + 60, e.y + 87}, 123, 2));
  g.push_back(up({400, 300}));
  g.push_back(waitFor(2.2));
  return g;
}

// The joint, the iron (its tip at the finger plus (120, -105)), the cover back on (it lies at
// x -266), the cap, and the two cells.
inline std::vector<Gesture> solderedAndCellsIn() {
  return {tap({338.4, 319.1}), waitFor(2.1), drag({193.2, 740.0}, {290.4, 657.6}, kDragMoves), waitFor(4.7),
          tap({40.0, 287.0}), waitFor(2.7), tap({371.8, 357.1}), waitFor(1.1),
          drag({629.6, 563.2}, {381.6, 320.0}, kDragMoves), waitFor(1.2),
          drag({661.9, 544.0}, {380.4, 275.8}, kDragMoves), waitFor(1.2)};
}

// The cap shut, the driver already in hand for the first screw (its tip 165 below the finger),
// then the panel for the other two; then the turn back.
inline std::vector<Gesture> screwsBack() {
  return {drag({378.0, 355.2}, {181.4, 440.8}, kDragMoves), waitFor(2.6),
          drag(kDriverPanel, {390.2, 569.7}, kDragMoves), waitFor(2.6),
          drag(kDriverPanel, {595.4, 441.7}, kDragMoves), waitFor(4.6),
          tap(kArrow), waitFor(2.1)};
}

inline std::vector<Gesture> keysBackBrushGelPolish() {
  std::vector<Gesture> g;
  for (int k = 0; k < 9; ++k) {
    g.push_back(drag(kKeyLandings[k], kKeyHomes[k], kDragMoves));
    g.push_back(waitFor(0.3));
  }
  g.push_back(waitFor(2.8));
  return inTurn({g,
                 {drag({660, 590}, {440, 500}, kDragMoves), waitFor(2.1),     // the brush
                  drag({642, 606.8}, {402, 506.6}, kDragMoves), waitFor(5.4),  // the gel
                  down({440, 520}), rub({400, 400}, 245, 2), up({400, 400})}});
}

// Everything up to the polish's last move: the scene then stands at step 45.
inline std::vector<Gesture> untilThePolish() {
  return inTurn({keysIntoTheBasket(), screwsOutAndCoverOff(), roachesSprayed(), fourRubs(), solderedAndCellsIn(),
                 screwsBack(), keysBackBrushGelPolish()});
}

// The finish runs out and the level button comes to rest.
inline std::vector<Gesture> theFinish() { return {waitFor(3.1)}; }

inline ScenePlay play() {
  std::vector<int> steps = {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7};
  for (int s = 10; s <= 34; ++s) steps.push_back(s);
  for (int s : {32, 33, 34, 32, 33, 34}) steps.push_back(s);
  for (int s = 35; s <= 45; ++s) steps.push_back(s);
  return {.level = 10,
          .customer = 11,
          .sceneClass = "Casio_View",
          .eventWord = "Casio",
          .exitWord = "Casio",
          .steps = steps,
          .coinAwards = 12,
          .coinsWon = 240,
          .cleanSlot = 11,
          .shelfPicture = "toy_08.png",
          .repairedSprite = false,
          .gestures = inTurn({untilThePolish(), theFinish()})};
}

}  // namespace plays::casio
