// The start layout as rows, on a small scene of its own: the scale and the drawing order a row
// gives what it adds.
#include <gtest/gtest.h>

#include <span>

#include "app/placement.h"
#include "frame_scene.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using repair::LayoutRow;
using repair::Pt;
using repair::Start;

// The rows' slots: what a scene would keep in its members.
engine::Sprite* gPanels[2] = {};
std::span<engine::Sprite*> panels(RepairScene&) { return gPanels; }
engine::ParticleSystem* gMist = nullptr;
engine::ParticleSystem*& mist(RepairScene&) { return gMist; }

// A panel of two sprites as its row starts it: a uniform scale, per-axis scales in its place
// (each axis stretched with the window on its own), and a global drawing order beside the local
// one, which a particle row keeps as well.
TEST(FrameLayout, ARowGivesItsScaleAndDrawingOrder) {
  struct Case {
    const char* name;
    Start start;
    Pt scale;      // the design scales it stands at
    bool perAxis;  // each stretched with its own axis, or both with their mean
    float globalZ;
  };
  const Case cases[] = {
      {"uniform", {.scale = 0.6}, {0.6, 0.6}, false, 0.0f},
      {"per axis", {.scaleXY = Pt{1.3, 1.4}}, {1.3, 1.4}, true, 0.0f},
      {"per axis in place of the uniform", {.scale = 0.6, .scaleXY = Pt{0.9, 0.9}}, {0.9, 0.9}, true, 0.0f},
      {"a global order", {.globalZ = 5.0f}, {1.0, 1.0}, false, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayoutRow rows[] = {
        {panels, "panel_%d.png", 1, {600, 300}, 7, c.start},
        {nullptr, "mist.plist", 0, {500, 400}, 3, c.start, {}, mist},
    };
    SceneRun run([&](FrameScene& s) { s.buildLayout(rows); });
    const float scaleX = c.perAxis ? designScaleX(c.scale.x) : designScale(c.scale.x);
    const float scaleY = c.perAxis ? designScaleY(c.scale.y) : designScale(c.scale.y);
    for (engine::Sprite* panel : gPanels) {
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->getPosition(), designPoint(600, 300));
      EXPECT_EQ(panel->getScaleX(), scaleX);
      EXPECT_EQ(panel->getScaleY(), scaleY);
      EXPECT_EQ(panel->getLocalZOrder(), 7);
      EXPECT_EQ(panel->getGlobalZOrder(), c.globalZ);
    }
    EXPECT_EQ(gPanels[0]->describe(), "panel_1.png");
    EXPECT_EQ(gPanels[1]->describe(), "panel_2.png");
    ASSERT_NE(gMist, nullptr);
    EXPECT_FALSE(gMist->isVisible());
    EXPECT_EQ(gMist->getLocalZOrder(), 3);
    EXPECT_EQ(gMist->getGlobalZOrder(), c.globalZ);
  }
}

}  // namespace
