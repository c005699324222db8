// The kinds of art the list of the game's art names, and the word each is written with there
// (`KIND NAME` a line): the writer of the list and the window that reads it share these.
#pragma once

#include <array>

namespace play::art {

enum Kind { Image, Sound, Particles, Font, Kinds };

// Indexed by Kind; the words are the list's format, so a change here is a change of the file.
inline constexpr std::array<const char*, Kinds> kWords{"image", "sound", "particles", "font"};

}  // namespace play::art
