// What a child sees when the exit popup opens over a repair scene without the art: the scene,
// frozen, still shows through the popup's dark backdrop, and the question can be read. The
// simulator's `shot` of the scene just before the popup opens is compared with one of the
// popup, by their pixels' statistics, not with a stored picture.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "render_support.h"

namespace {

const std::filesystem::path kSource = TOYSHOP_SOURCE_DIR;

// The kept whole-game script up to the first repair scene's first frame: the launch, the shelf,
// the customer and the tap on the toy on the table.
std::string toTheFirstRepairScene() {
  std::istringstream in(render_test::readFile(kSource / "tools/sim/whole-game.sim"));
  std::string script;
  bool inTheLevel = false;
  for (std::string line; std::getline(in, line);) {
    script += line + "\n";
    if (line.rfind("# Shelf level 1:", 0) == 0) inTheLevel = true;
    if (inTheLevel && line == "frames 1") return script;
  }
  return {};
}

double luminance(render_test::Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

TEST(ExitPopupLook, TheFrozenSceneShowsThroughDarkenedAndTheQuestionReads) {
  const std::string toTheScene = toTheFirstRepairScene();
  ASSERT_FALSE(toTheScene.empty()) << "no repair scene in the whole-game script";
  engine::TempFolder dir;
  // A back key opens the popup over the scene as it stands, and the frame after it is frozen.
  render_test::writeText(dir / "look.sim", toTheScene + "wait 3\nshot " + (dir / "before.png").string() +
                                               "\nkey back\nframes 1\nshot " + (dir / "after.png").string() +
                                               "\nstate\n");
  ASSERT_EQ(render_test::runLogged(std::string("'") + TOYSHOP_SIM + "' --window 540x960 '" +
                                       (dir / "look.sim").string() + "'",
                                   dir / "sim.out"),
            0)
      << render_test::readFile(dir / "sim.out");
  const std::string out = render_test::readFile(dir / "sim.out");
  ASSERT_NE(out.find(" state open_check=1 "), std::string::npos) << "the popup did not open:\n" << out;
  const auto before = render_test::Picture::load(dir / "before.png");
  const auto after = render_test::Picture::load(dir / "after.png");
  ASSERT_TRUE(before.has_value() && after.has_value());
  ASSERT_EQ(before->width(), after->width());
  ASSERT_EQ(before->height(), after->height());

  // Above the question and its buttons the popup lays nothing but its backdrop over the scene:
  // there every pixel is the scene's own, darkened by the same share.
  const float sy = static_cast<float>(after->height()) / render_test::kDesignHeight;
  const int clearOfThePopup = static_cast<int>((render_test::kDesignHeight - 320.0f) * sy);
  int pixels = 0;
  int darkenedAlike = 0;
  double lightBefore = 0;
  double lightAfter = 0;
  double spreadBefore = 0;
  double spreadAfter = 0;
  for (int y = 0; y < clearOfThePopup; ++y) {
    for (int x = 0; x < after->width(); ++x) {
      const render_test::Rgb b = before->at(x, y);
      const render_test::Rgb a = after->at(x, y);
      ++pixels;
      lightBefore += luminance(b);
      lightAfter += luminance(a);
      const auto share = [](int under, int over) { return std::abs(over - 0.4 * under) <= 3.0; };
      darkenedAlike += share(b.r, a.r) && share(b.g, a.g) && share(b.b, a.b) ? 1 : 0;
    }
  }
  lightBefore /= pixels;
  lightAfter /= pixels;
  for (int y = 0; y < clearOfThePopup; ++y) {
    for (int x = 0; x < after->width(); ++x) {
      spreadBefore += std::abs(luminance(before->at(x, y)) - lightBefore);
      spreadAfter += std::abs(luminance(after->at(x, y)) - lightAfter);
    }
  }
  spreadBefore /= pixels;
  spreadAfter /= pixels;
  EXPECT_LT(lightAfter, 0.5 * lightBefore) << "the popup does not darken the scene";
  EXPECT_GT(lightAfter, 0.2 * lightBefore) << "the popup hides the scene";
  EXPECT_GT(darkenedAlike, pixels * 99 / 100)
      << "only " << darkenedAlike << " of " << pixels << " pixels show the scene under the backdrop";
  // The scene's light and dark parts keep apart in proportion: not one flat colour.
  EXPECT_GT(spreadAfter, 0.3 * spreadBefore) << "the darkened scene is one flat colour";

  // The question is a banner over the middle of the lower screen, its name written in dark
  // strokes on it.
  const auto text = [](render_test::Rgb c) { return luminance(c) < 60; };
  EXPECT_GT(after->countInDesign(engine::Rect{150, 185, 468, 36}, text), 150)
      << "the question's name cannot be read";
}

}  // namespace
