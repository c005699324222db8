// Markers on a small scene of their own: a ring's delayed show, dropped when its item is done
// first (by the scene's success or by its spot's burst), and a ring used again for a later stage.
#include <gtest/gtest.h>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;

enum class Done { Not, BySuccess, ByItsSpot, AfterItShowed };

// A turning ring shown 1.0 s after its stage opens; the item is done 0.5 s in, or 1.5 s in, or not.
TEST(FrameMarkers, ARingWhoseItemIsDoneBeforeItsShowStaysHidden) {
  struct Case {
    const char* name;
    Done done;
    bool shownAfter;
  };
  const Case cases[] = {
      {"item still to do", Done::Not, true},
      {"item done by the scene's success", Done::BySuccess, false},
      {"item done by its spot's burst", Done::ByItsSpot, false},
      {"item done after the ring showed", Done::AfterItShowed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* ring = nullptr;
    engine::Sprite* spot = nullptr;
    SceneRun run([&](FrameScene& s) {
      ring = repair::addSprite(&s, "Round.png", {300, 300});
      spot = repair::addSprite(&s, "spot.png", {300, 300});
    });
    FrameScene& s = run.scene();
    ring->setVisible(false);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f)));
    engine::Sprite* rings[1] = {ring};
    repair::showMarkersAfter(rings, 1.0f);
    run.wait(c.done == Done::AfterItShowed ? 1.5 : 0.5);
    if (c.done == Done::BySuccess || c.done == Done::AfterItShowed) repair::markerDone(ring);
    if (c.done == Done::ByItsSpot) {
      spot->setOpacity(10);
      EXPECT_TRUE(repair::spotDone(s, spot, {300, 300}, 0.5, ring));
    }
    run.wait(1.0);
    EXPECT_EQ(ring->isVisible(), c.shownAfter);
    const float turned = ring->getRotation();
    run.wait(0.5);
    EXPECT_NE(ring->getRotation(), turned);  // it keeps turning, seen or not
  }
}

// The same ring marks a screw coming out, then the same screw going back: a show asked for after
// the first success shows it.
TEST(FrameMarkers, ARingUsedAgainShowsForItsNextStage) {
  engine::Sprite* ring = nullptr;
  SceneRun run([&](FrameScene& s) { ring = repair::addSprite(&s, "Round.png", {300, 300}); });
  ring->setVisible(false);
  repair::showMarkerAfter(ring, 1.0f);
  run.wait(0.5);
  repair::markerDone(ring);
  repair::showMarkerAfter(ring, 1.0f);
  run.wait(0.6);
  EXPECT_FALSE(ring->isVisible());
  run.wait(0.5);
  EXPECT_TRUE(ring->isVisible());
}

}  // namespace
