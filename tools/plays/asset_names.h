// The art that the whole game's play uses: the list the window checks its asset root against,
// so that it can say at start how much of the art is missing.
//
//   # (a few comment lines: what the list is and how it was written)
//   image bg002.png
//   image level.png
//   sound BGM_game3_brisk.mp3
//   particles Gen_Par.plist
//   font fonts/Impacted.ttf
//
// One `KIND NAME` a line, the kinds in that order and the names sorted within each; NAME is
// the file's path under the asset root and may hold blanks. The names are what the play met,
// not what the code could ask for: every image a node of the running scene held at the end of
// some frame (a button's pressed image and a bar's image included), every sound file played or
// preloaded and the music, every particle file and every label's font. A screen the whole game
// never shows (the not-enough-coins popup, say) adds nothing, so the list is a floor.
#pragma once

#include <string>

namespace plays {

// The list's text, from a fresh simulator playing the whole game.
std::string wholeGameAssetNames();

}  // namespace plays
