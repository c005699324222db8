// toyshop-whole-script, the writer of the whole game's kept files: the list of the art its
// play uses, and the writer's command line. (The kept script has its test beside the whole
// game's.)
#include <gtest/gtest.h>

#include <filesystem>

#include "plays/asset_names.h"
#include "program_run.h"

namespace {

using program_test::Outcome;

// The list the window counts missing art by is the one the play gives now, so it never goes
// stale.
TEST(WholeGameFiles, KeptAssetListIsTheWrittenOne) {
  const std::filesystem::path kept = std::filesystem::path(TOYSHOP_SOURCE_DIR) / "tools/play/asset-names.txt";
  const std::string text = program_test::slurp(kept);
  ASSERT_FALSE(text.empty()) << kept;
  const std::string written = plays::wholeGameAssetNames();
  EXPECT_EQ(written.find("stopped early"), std::string::npos) << written.substr(0, 600);
  EXPECT_TRUE(text == written) << kept << " differs from what the whole game's play uses now; write it again with\n"
                               << "  build/tools/plays/toyshop-whole-script --asset-names tools/play/asset-names.txt";
  // The launch's own art is on it: the loading screen's backdrop, the music and the coin font.
  for (const char* line : {"\nimage kestrelbg_2.png\n", "\nsound BGM_game3_brisk.mp3\n", "\nfont fonts/Impacted.ttf\n",
                           "\nparticles Progress_Complete.plist\n"}) {
    EXPECT_NE(written.find(line), std::string::npos) << line;
  }
}

TEST(WholeGameFiles, WriterAnswersHelpAndRefusesMistakes) {
  const engine::TempFolder cwd;
  program_test::expectRows(TOYSHOP_WHOLE_SCRIPT,
                           {
                               {"--help", 0, &Outcome::out, "usage: toyshop-whole-script"},
                               {"-h", 0, &Outcome::out, "--asset-names"},
                               {"a.sim b.sim --help", 0, &Outcome::out, "usage: toyshop-whole-script"},
                               {"", 0, &Outcome::out, "\nhost-answer isLoadinterstitialAd YES\n"},
                               {"--asset-names", 0, &Outcome::out, "\nimage kestrelbg_2.png\n"},
                               {"--nope", 2, &Outcome::err, "unknown option '--nope'"},
                               {"a.sim b.sim", 2, &Outcome::err, "one FILE at most"},
                               {"''", 2, &Outcome::err, "an empty FILE"},
                               {"no-such-folder/a.sim", 1, &Outcome::err,
                                "toyshop-whole-script: cannot write no-such-folder/a.sim: No such file or directory"},
                               {".", 1, &Outcome::err, "toyshop-whole-script: cannot write .: Is a directory"},
                               {"/dev/full", 1, &Outcome::err,
                                "toyshop-whole-script: cannot write /dev/full: No space left on device"},
                           },
                           cwd.path());
  // Nothing is written under a name that was meant as an option.
  EXPECT_FALSE(std::filesystem::exists(cwd.path() / "--nope"));
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

// On a disk that fills up the script is not written at all: no cut script under its name, which
// a later run would take for the whole game.
TEST(WholeGameFiles, WriterLeavesNoCutFileOnAFullDisk) {
  const engine::TempFolder cwd;
  const Outcome o = program_test::run(TOYSHOP_WHOLE_SCRIPT, "whole-game.sim", cwd.path(), "", "", 4096);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("toyshop-whole-script: cannot write whole-game.sim: File too large"), std::string::npos)
      << o.err;
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
  // Standard output on a full device.
  const std::filesystem::path err = cwd.path() / "err";
  const std::string line = "'" + std::string(TOYSHOP_WHOLE_SCRIPT) + "' >/dev/full 2>'" + err.string() + "'";
  const int raw = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_EQ(program_test::slurp(err), "toyshop-whole-script: cannot write standard output: No space left on device\n");
}

}  // namespace
