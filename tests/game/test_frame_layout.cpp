// The start layout's rows on a small scene of their own: a sprite stretched with the window
// takes a scale of its own on each axis, and a row may give its sprites a global drawing order.
#include <gtest/gtest.h>

#include <span>

#include "app/placement.h"
#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using repair::LayoutRow;
using repair::Pt;

// The rows' sprites, kept where a scene would keep them in its members.
engine::Sprite* gPanel = nullptr;
engine::Sprite* gIcons[2] = {};
engine::Sprite* gBody = nullptr;
std::span<engine::Sprite*> panel(RepairScene&) { return {&gPanel, 1}; }
std::span<engine::Sprite*> icons(RepairScene&) { return gIcons; }
std::span<engine::Sprite*> body(RepairScene&) { return {&gBody, 1}; }

// A row with per-axis scales gives each axis its own; a row without them keeps its uniform
// scale on both.
TEST(FrameLayout, ARowMayStretchItsSpriteOnEachAxis) {
  SceneRun run([&](FrameScene& s) {
    static constexpr Pt kIconsAt[2] = {{1200, 600}, {1200, 500}};
    static constexpr LayoutRow kRows[] = {
        {panel, "side_panel.png", 0, {1210, 360}, 15, {.hidden = true, .scaleXY = Pt{1.1, 1.4}}},
        {icons, "color_0%d.png", 1, {}, 11, {.scale = 0.5}, kIconsAt},
    };
    s.buildLayout(kRows);
  });
  ASSERT_NE(gPanel, nullptr);
  EXPECT_EQ(gPanel->getScaleX(), designScaleX(1.1));
  EXPECT_EQ(gPanel->getScaleY(), designScaleY(1.4));
  EXPECT_EQ(gPanel->getLocalZOrder(), 15);
  EXPECT_FALSE(gPanel->isVisible());  // the rest of its start as any row's
  for (engine::Sprite* icon : gIcons) {
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getScaleX(), designScale(0.5));
    EXPECT_EQ(icon->getScaleY(), designScale(0.5));
  }
  EXPECT_EQ(gIcons[1]->getPosition(), designPoint(1200, 500));
}

// A row's global order goes with its local one to every sprite of the row, as a ZOrder of both
// does when a sprite is added by hand; a row without one leaves the global order at 0.
TEST(FrameLayout, ARowMayGiveItsSpritesAGlobalOrder) {
  SceneRun run([&](FrameScene& s) {
    static constexpr LayoutRow kRows[] = {
        {panel, "flash_light2.png", 0, {382, 472}, 0, {.hidden = true, .globalZ = 10.0f}},
        {icons, "battery_01%d.png", 1, {1153, 605}, 20, {.scale = 0.9, .globalZ = 11.0f}},
        {body, "inside_body.png", 0, {384, 358}, 20, {}},
    };
    s.buildLayout(kRows);
  });
  EXPECT_EQ(gPanel->getLocalZOrder(), 0);
  EXPECT_EQ(gPanel->getGlobalZOrder(), 10.0f);
  for (engine::Sprite* icon : gIcons) {
    EXPECT_EQ(icon->getLocalZOrder(), 20);
    EXPECT_EQ(icon->getGlobalZOrder(), 11.0f);
  }
  EXPECT_EQ(gBody->getLocalZOrder(), 20);
  EXPECT_EQ(gBody->getGlobalZOrder(), 0.0f);
}

}  // namespace
