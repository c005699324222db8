#include "plays/asset_names.h"

#include <array>
#include <set>
#include <sstream>
#include <utility>

#include "engine/image_button.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "play/art_kinds.h"
#include "plays/whole_game.h"

namespace plays {

namespace {

namespace art = play::art;
using Names = std::array<std::set<std::string>, art::Kinds>;

void add(Names& names, art::Kind kind, const std::string& name) {
  if (!name.empty()) names[kind].insert(name);
}

void collectFrom(const engine::Node& node, Names& names) {
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) add(names, art::Image, sprite->file());
  if (const auto* button = dynamic_cast<const engine::ImageButton*>(&node)) {
    add(names, art::Image, button->pressedImage());
  }
  if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&node); bar && bar->getSprite()) {
    add(names, art::Image, bar->getSprite()->file());
  }
  if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&node)) {
    add(names, art::Particles, particles->file());
  }
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) add(names, art::Font, label->fontName());
  for (const engine::Node* child : node.getChildren()) collectFrom(*child, names);
}

// The file of a trace line `TIME sound play FILE id=N [loop]`, `TIME sound preload FILE` or
// `TIME music play FILE loop|once`; empty for any other line.
std::string soundFile(const std::string& line) {
  const auto after = [&line](const std::string& word) -> std::optional<std::string> {
    const auto at = line.find(' ');
    if (at == std::string::npos || line.compare(at + 1, word.size(), word) != 0) return std::nullopt;
    return line.substr(at + 1 + word.size());
  };
  if (const auto rest = after("sound play ")) return rest->substr(0, rest->rfind(" id="));
  if (const auto rest = after("sound preload ")) return *rest;
  if (const auto rest = after("music play ")) return rest->substr(0, rest->rfind(' '));
  return {};
}

}  // namespace

std::string wholeGameAssetNames() {
  std::ostringstream out;
  std::ostream none(nullptr);
  sim::Simulator sim(sim::Options{}, out, none);
  Names names;
  sim.engine().director().setDrawHook([&names](engine::Scene& scene) { collectFrom(scene, names); });
  GameDriver driver(sim);
  const bool whole = playWholeGame(driver);
  sim.engine().director().setDrawHook({});

  std::istringstream trace(out.str());
  for (std::string line; std::getline(trace, line);) add(names, art::Sound, soundFile(line));

  std::string text =
      "# The art the whole game's play uses, one `KIND NAME` a line: every image a node of the running\n"
      "# scene held at the end of a frame, every sound and music file, particle file and font, as the\n"
      "# play of tools/sim/whole-game.sim met them. The window counts which are missing under its\n"
      "# asset root. Written by toyshop-whole-script --asset-names; do not edit.\n";
  if (!whole) text += "# The play stopped early: a screen it needed did not come.\n";
  for (int kind = 0; kind < art::Kinds; ++kind) {
    for (const std::string& name : names[kind]) text += std::string(art::kWords[kind]) + " " + name + "\n";
  }
  return text;
}

}  // namespace plays
