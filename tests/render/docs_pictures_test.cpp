// The pictures in docs/ are what tools/docs-pictures draws now, so the README never shows a
// screen as it used to be.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render_support.h"

namespace {

const std::filesystem::path kSource = TOYSHOP_SOURCE_DIR;

// The pictures the script writes: its `shot NAME` lines.
std::vector<std::string> shotsOf(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    // rfind from position 0 matches only at the start of the line, so an indented or commented-out
    // shot is passed over. "shot a.png" gives "a.png"; a trailing blank would stay in the name.
    if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
  }
  return names;
}

TEST(DocsPictures, KeptPicturesAreTheDrawnOnes) {
  const std::filesystem::path script = kSource / "tools/sim/docs-pictures.sim";
  const std::vector<std::string> shots = shotsOf(render_test::readFile(script));
  // With no names the loop below would compare nothing and the test would pass.
  ASSERT_FALSE(shots.empty()) << script;
  engine::TempFolder dir;
  // The script's shot names are relative, so changing to the temporary folder first makes the new
  // pictures land there and leaves the kept ones in docs untouched.
  ASSERT_EQ(render_test::runLogged("cd '" + dir.path().string() + "' && '" + TOYSHOP_SIM + "' --window 540x960 '" +
                                       script.string() + "'",
                                   dir / "sim.out"),
            0)
      << render_test::readFile(dir / "sim.out");
  for (const std::string& name : shots) {
    const auto drawn = render_test::Picture::load(dir / name);
    const auto kept = render_test::Picture::load(kSource / "docs" / name);
    ASSERT_TRUE(drawn.has_value()) << name;
    ASSERT_TRUE(kept.has_value()) << "docs/" << name << " is missing; draw it with tools/docs-pictures";
    // The sizes must agree before the pixel loop, which uses the drawn picture's bounds to read
    // both.
    ASSERT_EQ(kept->width(), drawn->width()) << name;
    ASSERT_EQ(kept->height(), drawn->height()) << name;
    int differing = 0;
    for (int y = 0; y < drawn->height(); ++y) {
      // Pixels must match exactly, with no tolerance, and all differences are counted so that the
      // message can tell their extent.
      for (int x = 0; x < drawn->width(); ++x) differing += kept->at(x, y) == drawn->at(x, y) ? 0 : 1;
    }
    // Unlike the ASSERTs above, this lets the loop go on, so one run reports every picture whose
    // pixels differ.
    EXPECT_EQ(differing, 0) << "docs/" << name << " differs from what the game shows now in " << differing
                            << " pixels; draw the pictures again with tools/docs-pictures and commit them";
  }
}

}  // namespace
