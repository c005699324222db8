// A whole play of one repair scene: the gesture table that takes it from its start to its
// finish, and what that play must show on the way. One header per scene (named after the scene
// class) holds its table; the registry lists them by shelf level.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "plays/gesture.h"

namespace plays {

struct ScenePlay {
  int level;                  // the toy's place on the shelf
  int customer;               // whose table the toy then stands on
  const char* sceneClass;     // the repair scene's layer class
  const char* eventWord;      // of "event Mendora_<word>_Open" and "_Finish"
  const char* exitWord;       // of the exit popup's "event N_<word>_Exit_Called" and "_YES"
  std::vector<int> steps;     // every step value the play goes through, in order
  std::size_t coinAwards;     // coin stores during the play, each with its coin sound
  int coinsWon;               // what they add up to
  int cleanSlot;              // the ToyClean_Var slot the finish marks 2
  const char* shelfPicture;   // the toy's picture on the shelf
  bool repairedSprite;        // the shelf shows the toy's second, repaired sprite afterwards
  std::vector<Gesture> gestures;  // from the scene's first frame to its finish, level button at rest
  // Where awards that fall due together merge into one (the doll's sewing), the fewest a finish
  // may have paid when the order or the timing of its gestures differs from the play's; 0 when
  // every finish pays exactly `coinAwards`.
  std::size_t fewestCoinAwards = 0;
};

// One row of the registry: the shelf level and the play's maker.
struct PlayRow {
  int level;
  ScenePlay (*play)();
};

// Every scene with a play, in shelf order.
std::span<const PlayRow> registeredPlays();

// The play of a shelf level, or null when that level has none yet.
const PlayRow* playOfLevel(int level);

}  // namespace plays
