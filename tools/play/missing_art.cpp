#include "missing_art.h"

#include <sstream>
#include <system_error>

#include "asset_list.h"  // generated from asset-names.txt: kAssetList

namespace play {

namespace {

struct KindWords {
  const char* plural;    // as the message counts it
  const char* shownAs;   // what stands in for a missing one
};
constexpr std::array<KindWords, ArtCount::Kinds> kKinds{{
    {"images", "a missing image is drawn as a tinted box of its size with its name in it"},
    {"sounds", "a missing sound is silence"},
    {"particle files", ""},  // never counted: see countArt
    {"fonts", "a missing font is DejaVu Sans"},
}};

}  // namespace

ArtCount countArt(const std::string& list, const std::filesystem::path& root) {
  ArtCount count;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
    for (int kind = 0; kind < ArtCount::Kinds; ++kind) {
      // Particle definitions are not art the user brings: ours ship in Resources/, and one
      // missing under another root is said by the engine when a system names it.
      if (kind == art::Particles) continue;
      if (line.compare(0, space, art::kWords[kind]) != 0) continue;
      std::error_code ec;
      ++count.listed[kind];
      if (!std::filesystem::exists(root / line.substr(space + 1), ec)) ++count.missing[kind];
    }
  }
  return count;
}

std::string missingArtMessage(const ArtCount& count, const std::filesystem::path& root) {
  std::string what;
  std::string shown;
  for (int kind = 0; kind < ArtCount::Kinds; ++kind) {
    if (count.missing[kind] == 0) continue;
    what += (what.empty() ? "" : ", ") + std::to_string(count.missing[kind]) + " of the " +
            std::to_string(count.listed[kind]) + " " + kKinds[kind].plural;
    shown += (shown.empty() ? "" : "; ") + std::string(kKinds[kind].shownAs);
  }
  if (what.empty()) return {};
  return "toyshop: art missing under " + root.string() + ": " + what +
         " that the whole game uses (tools/play/asset-names.txt names them)\n"
         "  the game plays the same without it: " + shown + "\n"
         "  the art goes into that folder under those names, or name another with --assets DIR\n";
}

const std::string& wholeGameArtList() {
  static const std::string list = kAssetList;
  return list;
}

}  // namespace play
