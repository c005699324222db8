// The start layout's rows on a small scene of their own: a numbered group at its places with
// its start, and a part's frames of which only the first shows.
#include <gtest/gtest.h>

#include <span>

#include "frame_scene.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using repair::Pt;

engine::Sprite* gFrames[3] = {};
std::span<engine::Sprite*> frames(RepairScene&) { return gFrames; }

constexpr Pt kAt[3] = {{1300, 600}, {300, 600}, {300, 600}};

TEST(FrameLayout, ARowOfFramesShowsItsFirstOnly) {
  struct Case {
    const char* name;
    repair::Start start;
    bool shown[3];
  };
  const Case cases[] = {
      {"a group", {.rotation = -90}, {true, true, true}},
      {"a screw's frames", {.rotation = -90, .onlyFirstShown = true}, {true, false, false}},
      {"a hidden screw's frames", {.hidden = true, .onlyFirstShown = true}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const repair::LayoutRow rows[] = {{frames, "screw_0%d.png", 1, {}, 20, c.start, kAt}};
    SceneRun run([&](FrameScene& s) { s.buildLayout(rows); });
    for (int k = 0; k < 3; ++k) {
      ASSERT_NE(gFrames[k], nullptr);
      EXPECT_EQ(gFrames[k]->isVisible(), c.shown[k]) << k;
      EXPECT_EQ(gFrames[k]->getRotation(), c.start.rotation) << k;
      EXPECT_EQ(gFrames[k]->getLocalZOrder(), 20);
    }
    EXPECT_EQ(gFrames[0]->getPosition(), (engine::Vec2{1300, 600}));
    EXPECT_EQ(gFrames[2]->getPosition(), (engine::Vec2{300, 600}));
  }
}

}  // namespace
