// What the window says at start about the art that is not under its asset root.
#include <gtest/gtest.h>

#include "missing_art.h"
#include "render_support.h"

namespace {

using play::ArtCount;

TEST(MissingArt, CountsEachKindOfTheListUnderTheRoot) {
  engine::TempFolder root;
  render_test::writeText(root / "bg.png", "");
  render_test::writeText(root / "fonts/arial.ttf", "");
  render_test::writeText(root / "with blank.mp3", "");
  const std::string list =
      "# a comment\n"
      "image bg.png\n"
      "image door_01.png\n"
      "image door_02.png\n"
      "sound with blank.mp3\n"
      "sound ting.mp3\n"
      "particles Gen_Par.plist\n"
      "font fonts/arial.ttf\n"
      "music not-a-kind.mp3\n";
  const ArtCount count = play::countArt(list, root.path());
  // Particle definitions are not counted as art: ours come with the game.
  EXPECT_EQ(count.listed, (std::array<int, ArtCount::Kinds>{3, 2, 0, 1}));
  EXPECT_EQ(count.missing, (std::array<int, ArtCount::Kinds>{2, 1, 0, 0}));

  const std::string said = play::missingArtMessage(count, root.path());
  for (const std::string& words : {std::string("art missing under ") + root.path().string(), std::string("2 of the 3 images"),
                                   std::string("1 of the 2 sounds"),
                                   std::string("tinted box"), std::string("silence"), std::string("--assets DIR")}) {
    EXPECT_NE(said.find(words), std::string::npos) << words << " not in:\n" << said;
  }
  // Fonts are all there, so nothing is said of them, nor of the particle file.
  EXPECT_EQ(said.find("fonts"), std::string::npos) << said;
  EXPECT_EQ(said.find("particle"), std::string::npos) << said;
}

TEST(MissingArt, NothingIsSaidWhenAllTheArtIsThere) {
  engine::TempFolder root;
  render_test::writeText(root / "bg.png", "");
  EXPECT_EQ(play::missingArtMessage(play::countArt("image bg.png\n", root.path()), root.path()), "");
}

// The list built into the runner is the kept one, with every kind the window counts on it (not
// the particle files, which it leaves out).
TEST(MissingArt, TheRunnersListIsTheKeptOne) {
  EXPECT_EQ(play::wholeGameArtList(),
            render_test::readFile(std::filesystem::path(TOYSHOP_SOURCE_DIR) / "tools/play/asset-names.txt"));
  EXPECT_NE(play::wholeGameArtList().find("\nparticles Gen_Par.plist\n"), std::string::npos);
  engine::TempFolder empty;
  const ArtCount count = play::countArt(play::wholeGameArtList(), empty.path());
  for (int kind = 0; kind < ArtCount::Kinds; ++kind) {
    if (kind == play::art::Particles) continue;
    EXPECT_GT(count.listed[kind], 0) << kind;
    EXPECT_EQ(count.missing[kind], count.listed[kind]) << kind;
  }
}

}  // namespace
