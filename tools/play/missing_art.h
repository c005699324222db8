// What the window says at start about the art: how much of what the game uses is missing
// under the asset root, how the missing art is shown, and where the art goes.
//
// The names come from the list of the art the whole game's play uses (one `KIND NAME` a line,
// kinds image, sound, particles and font; tools/plays/asset_names.h says how it is made), which
// the build puts into the runner from tools/play/asset-names.txt.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "art_kinds.h"

namespace play {

struct ArtCount {
  using enum art::Kind;
  std::array<int, Kinds> listed{};
  std::array<int, Kinds> missing{};
};

// Counts, kind by kind, the names of `list` and those with no file under `root`. Comment lines
// and lines of another kind are passed over.
ArtCount countArt(const std::string& list, const std::filesystem::path& root);

// The lines to say at start (empty when nothing is missing): what is missing, how it is shown,
// and where the art goes.
std::string missingArtMessage(const ArtCount& count, const std::filesystem::path& root);

// The list built into the runner.
const std::string& wholeGameArtList();

}  // namespace play
