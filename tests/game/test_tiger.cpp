// The tiger repair scene: a whole play from the shelf to the finish and out through the exit
// popup, and the rub stage's exact arithmetic on the scene's own dirt and bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "plays/Tiger_View.h"
#include "repair/Tiger_View.h"
#include "screen_helpers.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using namespace screen_test::gesture;

using plays::tiger::kDone;
using plays::tiger::kMud;
using plays::tiger::mudTaps;
using plays::tiger::rubTissue;

TEST(TigerScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  RepairPlayer play(run);
  const WholePlay whole = plays::tiger::play();
  auto* tiger = dynamic_cast<Tiger_View*>(play.fromTheShelf(whole));
  ASSERT_NE(tiger, nullptr);
  play.perform(whole.gestures);
  play.expectTheFinish(whole);

  // The decorated cap kept the choices: colour 3, pattern 2, sticker 6.
  EXPECT_TRUE(tiger->colourOverlays[2]->isVisible());
  EXPECT_FALSE(tiger->colourOverlays[0]->isVisible());
  EXPECT_TRUE(tiger->patternOverlays[1]->isVisible());
  EXPECT_TRUE(tiger->stickerOverlays[5]->isVisible());
  EXPECT_TRUE(tiger->colourPicker.overlays[2]->isVisible());
  EXPECT_FALSE(tiger->scooter->isVisible());

  // The level button stands in the centre, turned once, and pulses.
  EXPECT_EQ(tiger->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(tiger->levelButton->getRotation(), 360.0f);
  float largest = 0.0f;
  float smallest = 2.0f;
  for (int frame = 0; frame < 75; ++frame) {
    run.run({"frames 1"});
    largest = std::max(largest, tiger->levelButton->getScale());
    smallest = std::min(smallest, tiger->levelButton->getScale());
  }
  EXPECT_EQ(largest, 1.1f);
  EXPECT_EQ(smallest, 1.0f);

  // Taps after the finish change nothing.
  play.perform({tap(kMud), tap(kDone)});
  EXPECT_EQ(tiger->stepCounter, 45);

  // Out through the exit popup's yes, back to the shelf where the tiger stands.
  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A tiger scene on its own, with its mud on and the tissue's stage reached.
struct RubRun : screen_test::SceneAlone<Tiger_View> {
  Tiger_View*& tiger = scene;
  RubRun() { play.perform(mudTaps()); }
};

// The wipe's completion clears the dirt with one ting; lifting the finger then returns nothing,
// the step having moved on, and more moves never complete the bar again.
TEST(TigerScene, AfterTheWipeTheTissueIsNotReturned) {
  RubRun run;
  ASSERT_NE(run.tiger, nullptr);
  ASSERT_EQ(run.tiger->stepCounter, 5);
  engine::ProgressBar* bar = run.tiger->tissueBar();
  ASSERT_NE(bar, nullptr);
  const std::size_t mark = run.mark();
  run.play.perform(rubTissue(250));
  EXPECT_EQ(run.tiger->stepCounter, 7);
  EXPECT_EQ(run.tiger->dirt->getOpacity(), 0);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play 342722__pinwheel__ting.mp3").size(), 1u);
  const std::size_t up = run.mark();
  run.run({"up 440 518", "frames 1"});
  EXPECT_TRUE(withPrefix(run.linesSince(up), "sound play general_tools_back_to_place.mp3").empty());
  run.run({"down 440 518", "move 446 518", "move 440 518", "up 440 518"});
  EXPECT_EQ(bar->getPercentage(), 99.0f);
  EXPECT_EQ(run.tiger->stepCounter, 7);
}

TEST(TigerScene, AMoveOnDirtAtOpacity10AddsNothing) {
  RubRun run;
  run.play.perform(rubTissue(3));
  ASSERT_EQ(run.tiger->stepCounter, 6);
  engine::ProgressBar* bar = run.tiger->tissueBar();
  const float before = bar->getPercentage();
  run.tiger->dirt->setOpacity(10);
  const std::size_t mark = run.mark();
  run.run({"move 446 518", "move 440 518"});
  EXPECT_EQ(bar->getPercentage(), before);
  EXPECT_EQ(run.tiger->dirt->getOpacity(), 10);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound resume").empty());
  EXPECT_EQ(run.tiger->stepCounter, 6);
}

// Without its bar indicator the scene still plays: the rub ends with the dirt worn down.
TEST(TigerScene, WithoutItsBarTheRubStillCompletes) {
  RubRun run;
  // As a start that could not make the bar leaves it: missing in the frame and in the wipe's row.
  run.tiger->progressBars[0] = nullptr;
  run.tiger->wipe.bar = nullptr;
  run.play.perform(rubTissue(244));
  EXPECT_EQ(run.tiger->stepCounter, 6);
  const std::size_t mark = run.mark();
  run.run({"move 440 518"});
  EXPECT_EQ(run.tiger->stepCounter, 7);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play 342722__pinwheel__ting.mp3").size(), 1u);
  run.run({"move 446 518", "up 446 518", "wait 3.5"});
  EXPECT_EQ(run.tiger->stepCounter, 7);
}

// Releasing the tissue halfway keeps dirt and bar; the next pick-up starts a new paused loop
// and the wipe goes on from there.
TEST(TigerScene, TissueReturnKeepsTheWipe) {
  RubRun run;
  run.play.perform(rubTissue(100));
  engine::ProgressBar* bar = run.tiger->tissueBar();
  const float halfway = bar->getPercentage();
  const Tiger_View::Tool& tissue = run.tiger->tool(Tiger_View::Tissue);
  const unsigned firstLoop = tissue.loopId;
  std::size_t mark = run.mark();
  run.run({"up 440 518", "wait 0.6"});
  EXPECT_EQ(run.tiger->stepCounter, 5);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound stop " + std::to_string(firstLoop)), -1);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place.mp3").size(), 1u);
  EXPECT_EQ(bar->getPercentage(), halfway);
  EXPECT_EQ(run.tiger->dirt->getOpacity(), 155);
  EXPECT_TRUE(run.tiger->tissueIcon->isVisible());
  mark = run.mark();
  run.play.perform(rubTissue(145));
  EXPECT_NE(tissue.loopId, firstLoop);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound pause " + std::to_string(tissue.loopId)), -1);
  EXPECT_EQ(run.tiger->stepCounter, 7);
}

}  // namespace
