// A scene's own fill bars beside the stage bars, on a small scene of their own: each fills from
// its own edge along its own axis, starts empty and is drawn where and in the order it is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame_scene.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;

TEST(FrameFillBars, EachStartsEmptyAtItsPlaceFillingFromItsEdge) {
  struct Case {
    const char* name;
    engine::Vec2 midpoint;
    engine::Vec2 rate;
    repair::ZOrder z;
    const char* dumpedZ;  // its order as the dump shows it
  };
  const Case cases[] = {
      {"from the bottom, upward", {0.5f, 0.0f}, {0.0f, 1.0f}, {5}, "z=5,0"},
      {"from the left, across", {0.0f, 0.5f}, {1.0f, 0.0f}, {0, 12.0f}, "z=0,12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ProgressBar* bar = nullptr;
    SceneRun run([&](FrameScene& s) {
      repair::addSprite(&s, "under_the_bar.png", {396, 514}, 1.0, c.z);
      bar = repair::addFillBar(&s, "fill_bar.png", {396, 514}, c.midpoint, c.rate, c.z);
    });
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(bar->getMidpoint(), c.midpoint);
    EXPECT_EQ(bar->getBarChangeRate(), c.rate);
    EXPECT_EQ(bar->getParent(), &run.scene());
    const std::string line = run.dumpLineOf("fill_bar.png");
    EXPECT_NE(line.find("ProgressBar fill_bar.png"), std::string::npos) << line;
    const std::string placed = "pos=396,514 world=396,514 scale=1,1 rot=0 " + std::string(c.dumpedZ);
    EXPECT_NE(line.find(placed), std::string::npos) << line;
    // Added after the sprite of the same order, it is drawn over it.
    const auto& children = run.scene().getChildren();
    const auto under = std::find_if(children.begin(), children.end(), [](const engine::Node* n) {
      return n->describe().find("under_the_bar.png") != std::string::npos;
    });
    const auto over = std::find(children.begin(), children.end(), bar);
    ASSERT_NE(under, children.end());
    EXPECT_LT(under, over);
  }
}

}  // namespace
