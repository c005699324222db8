// Burst rows, per-item bursts, one-shot hint aimers, the keyed coin award and the continue
// arrow, on a small scene of their own.
#include <gtest/gtest.h>

#include <string>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;
using repair::BurstCase;

constexpr BurstCase kBursts[] = {
    {.step = 35, .burst = true, .at = {512, 384}, .scale = 1, .extraSound = "Claping.mp3", .plist = "View_End.plist"},
    {.step = 36, .burst = true, .at = {300, 300}, .extraSound = "Claping.mp3", .particleSound = false},
};

const repair::RepairSceneValues kBurstValues = [] {
  repair::RepairSceneValues v = frame_test::kValues;
  v.bursts = kBursts;
  return v;
}();

constexpr repair::ItemBurst kBolt1{.at = {200, 250}, .scale = 0.4, .praiseDelay = repair::kNone};
constexpr repair::ItemBurst kWire1{.at = {300, 250}, .scaleXY = repair::Pt{0.25, 0.5}};
constexpr repair::HintCase kAim{.shape = repair::HintShape::TapBlink, .a = {100, 700}};

TEST(FrameBursts, ARowMayNameItsParticleFileAndLeaveOutTheParticleSound) {
  FrameScene::values = &kBurstValues;
  SceneRun run;
  FrameScene::values = &frame_test::kValues;
  FrameScene& s = run.scene();
  struct Case {
    int step;
    const char* plist;
    std::size_t particleSounds;
  };
  for (const Case c : {Case{35, "View_End.plist", 1}, Case{36, "Gen_Par.plist", 0}}) {
    SCOPED_TRACE(c.step);
    s.stepCounter = c.step;
    const std::size_t mark = run.mark();
    s.Etc_Method(0);
    ASSERT_NE(s.burst, nullptr);
    EXPECT_EQ(s.burst->describe(), c.plist);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), c.particleSounds);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play Claping.mp3").size(), 1u);
  }
}

TEST(FrameBursts, AnItemBurstAndAHintAimerRunFromTheirRows) {
  SceneRun run;
  FrameScene& s = run.scene();
  s.stepCounter = 77;  // no table row: the aimer does not read it
  std::size_t mark = run.mark();
  s.scheduleOnce(&RepairScene::BurstAt<kBolt1>, 0.5f);
  s.scheduleOnce(&RepairScene::AimHint<kAim>, 0.5f);
  run.wait(0.6);
  ASSERT_NE(s.burst, nullptr);
  EXPECT_EQ(s.burst->getPosition(), (engine::Vec2{200, 250}));
  EXPECT_EQ(s.burst->getScale(), 0.4f);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play").size(), 1u);  // no praise
  EXPECT_EQ(s.hint.sprite()->getPosition(), (engine::Vec2{100, 700}));
  // A row with per-axis scales, and the praise voice a quarter second later.
  mark = run.mark();
  repair::itemBurst(s, kWire1);
  EXPECT_EQ(s.burst->getScaleX(), 0.25f);
  EXPECT_EQ(s.burst->getScaleY(), 0.5f);
  run.wait(0.3);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play").size(), 2u);
  EXPECT_GT(s.hint.sprite()->getNumberOfRunningActions(), 0u);
}

// Two keyed awards asked for 0.5 s apart pay once, at the later time; two plain awards pay twice.
TEST(FrameBursts, KeyedAwardsMergeWhilePending) {
  SceneRun run;
  FrameScene& s = run.scene();
  const std::size_t mark = run.mark();
  s.scheduleCoinAwardKeyed(1.0f);
  run.wait(0.5);
  s.scheduleCoinAwardKeyed(1.0f);
  run.wait(0.7);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "store set-int CoinScore").empty());
  run.wait(0.4);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "store set-int CoinScore").size(), 1u);
}

// The arrow pulses from its creation, parked or not, slides in by 500 and out again, and only
// a tap at its step on its box counts.
TEST(FrameContinueArrow, PulsesParkedSlidesInAndOut) {
  SceneRun run([](FrameScene& s) { s.continueArrow.build(&s, {1192.398987, 826.647705}); });
  FrameScene& s = run.scene();
  ASSERT_NE(s.continueArrow.sprite(), nullptr);
  EXPECT_EQ(s.continueArrow.sprite()->getLocalZOrder(), 50);
  run.wait(0.5);
  EXPECT_GT(s.continueArrow.sprite()->getScale(), 1.09f);
  run.wait(0.5);
  EXPECT_LT(s.continueArrow.sprite()->getScale(), 1.01f);
  s.continueArrow.slideIn(2.0f);
  run.wait(2.0);
  EXPECT_GT(s.continueArrow.sprite()->getPositionX(), 768.0f);  // waits 2.0 s, then slides
  run.wait(1.1);
  EXPECT_NEAR(s.continueArrow.sprite()->getPositionX(), 692.398987f, 0.001f);
  s.stepCounter = 16;
  EXPECT_TRUE(s.continueArrow.tapped(s.stepCounter, {692, 826}, 16));
  EXPECT_FALSE(s.continueArrow.tapped(s.stepCounter, {692, 826}, 15));
  EXPECT_FALSE(s.continueArrow.tapped(s.stepCounter, {300, 826}, 16));
  s.continueArrow.slideOut(0.01f);
  run.wait(0.1);
  EXPECT_NEAR(s.continueArrow.sprite()->getPositionX(), 1192.398987f, 0.001f);
  EXPECT_GT(s.continueArrow.sprite()->getNumberOfRunningActions(), 0u);  // still pulsing
}

// A tap that takes the arrow, at its step and on its box only, moves the step on and sends the
// arrow out over the time it is given.
TEST(FrameContinueArrow, ATapTakesItAndMovesTheStepOn) {
  SceneRun run([](FrameScene& s) { s.continueArrow.build(&s, {1192.398987, 826.647705}); });
  FrameScene& s = run.scene();
  s.continueArrow.slideIn(0.0f);
  run.wait(1.1);
  s.stepCounter = 16;
  EXPECT_FALSE(s.continueArrow.take(s.stepCounter, {300, 826}, 16));
  EXPECT_FALSE(s.continueArrow.take(s.stepCounter, {692, 826}, 15));
  EXPECT_EQ(s.stepCounter, 16);
  EXPECT_TRUE(s.continueArrow.take(s.stepCounter, {692, 826}, 16, 0.5f));
  EXPECT_EQ(s.stepCounter, 17);
  EXPECT_FALSE(s.continueArrow.take(s.stepCounter, {692, 826}, 16));  // once
  run.wait(0.3);
  EXPECT_LT(s.continueArrow.sprite()->getPositionX(), 1192.0f);
  run.wait(0.3);
  EXPECT_NEAR(s.continueArrow.sprite()->getPositionX(), 1192.398987f, 0.001f);
}

}  // namespace
