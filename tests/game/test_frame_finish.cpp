// The finish as blocks on a small scene of its own: the blocks in two orders, a kept final
// step, the level-end burst with its sounds in either order and in the middle of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/globals.h"
#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;

// The finish's own lines, in the order they came.
std::vector<std::string> finishLines(const SceneRun& run, std::size_t mark) {
  const std::vector<std::string> wanted = {"event Mendora_FrameTest_Finish", "sound play open_the_popup.mp3",
                                           "sound play button_touch.mp3"};
  std::vector<std::string> got;
  for (const std::string& t : run.textsSince(mark)) {
    for (const std::string& w : wanted) {
      if (t.rfind(w, 0) == 0) got.push_back(w);
    }
  }
  return got;
}

// The tiger's order (runFinish: event, click, jump, mark, award) and the doll's (click, jump,
// event, mark, another click, inline burst): both mark the toy, send the level button to the
// centre and set it pulsing; the trace keeps each scene's order.
TEST(FrameFinish, TheBlocksRunInTheOrderTheSceneCallsThem) {
  struct Case {
    const char* name;
    void (*finish)(FrameScene&);
    std::vector<std::string> order;
    int step;
  };
  const Case cases[] = {
      {"runFinish",
       [](FrameScene& s) {
         repair::runFinish(s, {.finalStep = 45, .levelEndDelay = repair::kNone, .coinDelay = repair::kNone});
       },
       {"event Mendora_FrameTest_Finish", "sound play open_the_popup.mp3"},
       45},
      {"own order",
       [](FrameScene& s) {
         s.stepCounter = 53;
         repair::playEffect("open_the_popup.mp3");
         repair::levelButtonToCentre(s, 1.0f);
         repair::logFinishEvent(s);
         repair::markRepaired(s);
         repair::playEffect("button_touch.mp3");
       },
       {"sound play open_the_popup.mp3", "event Mendora_FrameTest_Finish", "sound play button_touch.mp3"},
       53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRun run;
    FrameScene& s = run.scene();
    const std::size_t mark = run.mark();
    c.finish(s);
    EXPECT_EQ(finishLines(run, mark), c.order);
    EXPECT_EQ(s.stepCounter, c.step);
    EXPECT_EQ(ToyClean_Var[9], 2);
    ToyClean_Var[9] = 0;
    run.wait(1.9);  // waits 1.0 s, jumps for 1.0 s
    EXPECT_NE(s.levelButton->getPosition(), (engine::Vec2{384, 512}));
    run.wait(0.2);
    EXPECT_EQ(s.levelButton->getPosition(), (engine::Vec2{384, 512}));
    EXPECT_EQ(s.levelButton->getRotation(), 360.0f);
    run.wait(0.5);
    EXPECT_GT(s.levelButton->getScale(), 1.0f);  // pulsing
  }
}

TEST(FrameFinish, AKeptStepIsLeftToTheSetterAndTheClickCanBeLeftOut) {
  SceneRun run;
  FrameScene& s = run.scene();
  s.stepCounter = 34;
  const std::size_t mark = run.mark();
  repair::runFinish(s, {.finalStep = 35, .levelEndDelay = repair::kNone, .coinDelay = repair::kNone, .jump = false,
               .keepStep = true, .click = false});
  EXPECT_EQ(s.stepCounter, 34);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play").empty());
  EXPECT_EQ(withPrefix(run.linesSince(mark), "event Mendora_FrameTest_Finish").size(), 1u);
  ToyClean_Var[9] = 0;
}

// The level-end burst plays its cheer after or before the particle sound, as its row says, and
// can run in the middle of a level, where the step goes on.
TEST(FrameFinish, TheLevelEndBurstKeepsItsSoundOrderAnywhere) {
  for (const bool cheerFirst : {false, true}) {
    SCOPED_TRACE(cheerFirst ? "cheer first" : "particles first");
    SceneRun run;
    FrameScene& s = run.scene();
    s.stepCounter = 12;
    const std::size_t mark = run.mark();
    repair::levelEndBurst(s, {.at = {512, 384}, .soundFirst = cheerFirst, .praiseDelay = 0.1f});
    const auto sounds = withPrefix(run.linesSince(mark), "sound play");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[cheerFirst ? 0 : 1].text.rfind("sound play cheer.mp3", 0), 0u);
    EXPECT_EQ(sounds[cheerFirst ? 1 : 0].text.rfind("sound play particles_sound.mp3", 0), 0u);
    ASSERT_NE(s.burst, nullptr);
    EXPECT_EQ(s.burst->describe(), "View_End.plist");
    EXPECT_EQ(s.burst->getPosition(), (engine::Vec2{512, 384}));
    run.wait(0.15);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play").size(), 3u);  // the praise voice
    EXPECT_EQ(s.stepCounter, 12);
  }
}

}  // namespace
