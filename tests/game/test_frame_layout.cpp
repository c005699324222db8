// The start layout as rows, on a small scene of its own: the scale, the drawing order, the places
// and the start a row gives what it adds, and a part's frames of which only the first shows.
#include <gtest/gtest.h>

#include <span>

#include "common/placement.h"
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

// A screw's seated and turning frames, each at a place of its own.
constexpr Pt kFramePlaces[2] = {{1300, 600}, {300, 600}};

// A panel of two sprites as its row starts it: a uniform scale, per-axis scales in its place
// (each axis stretched with the window on its own), and a global drawing order beside the local
// one, which a particle row keeps as well; a row of one part's frames, each at its own place,
// shows only the first (none when the row starts hidden), with the row's turn on every frame.
TEST(FrameLayout, ARowGivesItsScaleAndDrawingOrder) {
  struct Case {
    const char* name;
    Start start;
    Pt scale;      // the design scales it stands at
    bool perAxis;  // each stretched with its own axis, or both with their mean
    float globalZ;
    bool shown[2] = {true, true};
    std::span<const Pt> places = {};  // the sprites' own places; the row's point when empty
  };
  const Case cases[] = {
      {"uniform", {.scale = 0.6}, {0.6, 0.6}, false, 0.0f},
      {"per axis", {.scaleXY = Pt{1.3, 1.4}}, {1.3, 1.4}, true, 0.0f},
      {"per axis in place of the uniform", {.scale = 0.6, .scaleXY = Pt{0.9, 0.9}}, {0.9, 0.9}, true, 0.0f},
      {"a global order", {.globalZ = 5.0f}, {1.0, 1.0}, false, 5.0f},
      {"a group at its places", {.rotation = -90}, {1.0, 1.0}, false, 0.0f, {true, true}, kFramePlaces},
      {"a screw's frames", {.rotation = -90, .onlyFirstShown = true}, {1.0, 1.0}, false, 0.0f, {true, false},
       kFramePlaces},
      {"a hidden screw's frames", {.hidden = true, .onlyFirstShown = true}, {1.0, 1.0}, false, 0.0f,
       {false, false}, kFramePlaces},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayoutRow rows[] = {
        {panels, "panel_%d.png", 1, {600, 300}, 7, c.start, c.places},
        {nullptr, "mist.plist", 0, {500, 400}, 3, c.start, {}, mist},
    };
    SceneRun run([&](FrameScene& s) { repair::buildLayout(s, rows); });
    const float scaleX = c.perAxis ? designScaleX(c.scale.x) : designScale(c.scale.x);
    const float scaleY = c.perAxis ? designScaleY(c.scale.y) : designScale(c.scale.y);
    for (std::size_t k = 0; k < 2; ++k) {
      engine::Sprite* panel = gPanels[k];
      ASSERT_NE(panel, nullptr);
      const Pt at = k < c.places.size() ? c.places[k] : Pt{600, 300};
      EXPECT_EQ(panel->getPosition(), designPoint(at.x, at.y)) << k;
      EXPECT_EQ(panel->getScaleX(), scaleX);
      EXPECT_EQ(panel->getScaleY(), scaleY);
      EXPECT_EQ(panel->getLocalZOrder(), 7);
      EXPECT_EQ(panel->getGlobalZOrder(), c.globalZ);
      EXPECT_EQ(panel->isVisible(), c.shown[k]) << k;
      EXPECT_EQ(panel->getRotation(), c.start.rotation) << k;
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
