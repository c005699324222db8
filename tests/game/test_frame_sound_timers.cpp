// Repeating sound timers and the tube squeeze on a small scene of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;

long long screen_test_frame(const game_test::TraceLine& line) { return std::llround(std::stod(line.time) * 60.0); }

// A repeat count n gives n + 1 calls, the first after the delay, then one an interval.
TEST(FrameSoundTimers, ARepeatCountOfNGivesNPlusOneCalls) {
  const repair::SoundRepeat cases[] = {
      {.delay = 1.0f, .interval = 1.5f, .repeat = 2},
      {.delay = 0.5f, .interval = 2.0f, .repeat = 1},
      {.delay = 0.25f, .interval = 0.5f, .repeat = 0},
  };
  for (const repair::SoundRepeat& r : cases) {
    SCOPED_TRACE(r.repeat);
    SceneRun run;
    FrameScene& s = run.scene();
    run.run({"sync"});
    const long long start = screen_test_frame(run.linesSince(0).back());
    const std::size_t mark = run.mark();
    s.repeatSound(&RepairScene::BoltRotate_Sound, r);
    run.wait(6.0);
    const auto calls = withPrefix(run.linesSince(mark), "sound play P043_screw_rotate.mp3");
    ASSERT_EQ(calls.size(), r.repeat + 1);
    long long expected = start + std::llround(r.delay * 60.0f);
    for (const auto& call : calls) {
      EXPECT_NEAR(screen_test_frame(call), expected, 1);
      expected += std::llround(r.interval * 60.0f);
    }
  }
}

// Both tubes jump to the drop point together and swap; the drop shows twice; the cream sounds
// at 0.5 s and 2.5 s; the held tube ends hidden at home, the squeezing one at home.
TEST(FrameSoundTimers, TheTubeSqueeze) {
  engine::Sprite* tubes[2] = {};
  engine::Sprite* drop = nullptr;
  SceneRun run([&](FrameScene& s) {
    tubes[0] = s.addSprite("tube_1.png", {400, 400});
    tubes[1] = s.addSprite("tube_2.png", {400, 400});
    drop = s.addSprite("drop.png", {250, 700});
  });
  FrameScene& s = run.scene();
  tubes[1]->setVisible(false);
  drop->setVisible(false);
  const std::size_t mark = run.mark();
  s.squeezeTube(tubes[0], tubes[1], drop, {250, 740}, {650, 540});
  run.wait(0.55);
  EXPECT_EQ(tubes[0]->getPosition(), (engine::Vec2{250, 740}));
  EXPECT_FALSE(tubes[0]->isVisible());
  EXPECT_TRUE(tubes[1]->isVisible());
  EXPECT_TRUE(drop->isVisible());
  run.wait(2.5);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play cream_squeez.mp3").size(), 2u);
  EXPECT_EQ(tubes[0]->getPosition(), (engine::Vec2{650, 540}));
  EXPECT_FALSE(tubes[0]->isVisible());
  EXPECT_EQ(tubes[1]->getPosition(), (engine::Vec2{650, 540}));
  EXPECT_EQ(drop->getPosition(), (engine::Vec2{2000, 2000}));
}

}  // namespace
