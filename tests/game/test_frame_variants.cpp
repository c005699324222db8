// Variants of the frame pieces: a scene's own state values, the completion effects as a block,
// a pick-up that leaves the hint alone and a rub loop that pauses when a move misses, on a small
// scene of their own.
#include <gtest/gtest.h>

#include <string>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::indexOf;
using game_test::withPrefix;

constexpr repair::HintCase kBlink{.shape = repair::HintShape::TapBlink, .a = {100, 700}};

TEST(FrameVariants, ASceneAddsItsOwnValuesToTheStateLine) {
  SceneRun run;
  run.scene().stepCounter = 38;
  run.scene().ownState = " key=7";
  const std::size_t mark = run.mark();
  run.run({"state"});
  const auto lines = run.linesSince(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].text.ends_with(" step=38 key=7")) << lines[0].text;
}

TEST(FrameVariants, TheCompletionEffectsAsABlock) {
  SceneRun run;
  FrameScene& s = run.scene();
  const std::size_t mark = run.mark();
  repair::stageCompletionEffects(s, {.burstAt = {53, 730.140747}, .burstScale = 0.5});
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play 342722__pinwheel__ting.mp3").size(), 1u);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play").size(), 1u);
  ASSERT_NE(s.burst, nullptr);
  EXPECT_EQ(s.burst->describe(), "Progress_Complete.plist");
  EXPECT_EQ(s.burst->getPosition(), (engine::Vec2{53, 730.140747f}));
  EXPECT_EQ(s.burst->getScale(), 0.5f);
  EXPECT_EQ(s.burst->getLocalZOrder(), 5000);
}

// A pick-up row that keeps the hint leaves the hand blinking; the default stops and hides it.
TEST(FrameVariants, APickUpMayLeaveTheHintHandAlone) {
  for (const bool keeps : {false, true}) {
    SCOPED_TRACE(keeps ? "keeps the hint" : "stops the hint");
    repair::Tool tool;
    SceneRun run([&](FrameScene& s) { tool.icon = tool.held = repair::addSprite(&s, "bulb.png", {400, 400}); });
    FrameScene& s = run.scene();
    s.AimHint<kBlink>(0);
    const repair::ToolSteps steps{.takeAt = 0, .keepsHint = keeps};
    s.began = [&](engine::Vec2 p) { repair::takeTool(s, tool, steps, p); };
    run.touch("down", {400, 400});
    EXPECT_EQ(s.stepCounter, 1);
    EXPECT_EQ(s.hint.sprite()->getNumberOfRunningActions() > 0, keeps);
  }
}

// With pauseWhenMissed the rub sound plays only while a move counts.
TEST(FrameVariants, ARubLoopCanPauseWhenAMoveMisses) {
  engine::Sprite* torch = nullptr;
  engine::Sprite* joint[1] = {};
  SceneRun run([&](FrameScene& s) {
    torch = repair::addBox(&s, {0, 0}, 0.5, 0.5);
    joint[0] = repair::addSprite(&s, "joint.png", {300, 300});
  });
  FrameScene& s = run.scene();
  repair::Tool tool{.held = torch};
  tool.loopId = engine::audio().playEffect("Electric.mp3", true, 1.0f, 0.0f, 1.0f);
  engine::audio().pauseEffect(tool.loopId);
  const repair::RubValues weld{.step = -1, .increment = 0.5, .pauseWhenMissed = true};
  s.moved = [&](engine::Vec2 p) {
    torch->setPosition(p);
    repair::rubDirts(tool, joint, nullptr, weld);
  };
  const std::string id = std::to_string(tool.loopId);
  run.touch("down", {600, 300});
  std::size_t mark = run.mark();
  run.touch("move", {300, 300});
  EXPECT_NE(indexOf(run.linesSince(mark), "sound resume " + id), -1);
  mark = run.mark();
  run.touch("move", {600, 300});
  EXPECT_NE(indexOf(run.linesSince(mark), "sound pause " + id), -1);
}

}  // namespace
