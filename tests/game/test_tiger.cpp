// The tiger repair scene: a whole play from the shelf to the finish and out through the exit
// popup, and the rub stage's exact arithmetic on the scene's own dirt and bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "repair/Tiger_View.h"
#include "screen_helpers.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;
using screen_test::Gesture;
using screen_test::Point;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using namespace screen_test::gesture;

constexpr Point kMud{475.1, 525.6};
constexpr Point kTissue{668.507141, 530.000305};
constexpr Point kDirt{443, 518};  // the tissue rubs 3 to either side of it
constexpr Point kDone{601.8, 135.6};
constexpr int kDragMoves = 20;
constexpr int kDecorationChoices = 6;  // taps in the cap's popup, each one step 43 and back to 42

// The tissue from its panel onto the dirt, rubbed `moves` times; the finger stays down.
std::vector<Gesture> rubTissue(int moves) { return {down(kTissue), rub(kDirt, moves, 3)}; }

// The three taps of mud that bring on the tissue's stage.
std::vector<Gesture> mudTaps() { return inTurn({times(2, {tap(kMud), waitFor(1.5)}), {tap(kMud), waitFor(3.1)}}); }

std::vector<Gesture> ropes() {
  static constexpr Point kRings[8] = {{397.199188, 861.746277}, {389.999146, 767.999939}, {395.999176, 682.36615},
                                      {409.199188, 557.971802}, {392.39917, 495.774689},  {398.39917, 409.239502},
                                      {393.599152, 320.000122}, {386.39917, 219.042404}};
  std::vector<Gesture> g;
  for (int r = 8; r >= 1; --r) {
    // The scissors' hit box sits at the finger plus (77, 95): aim it at the knot.
    g.push_back(drag({669.40863, 561.8}, {kRings[r - 1].x - 77, kRings[r - 1].y - 95}, kDragMoves));
    g.push_back(waitFor(r == 1 ? 3.2 : 2.2));
  }
  return g;
}

// From the mud to the finish: the DONE button after the decoration.
std::vector<Gesture> tigerGestures() {
  constexpr double kRows[4] = {661.2, 575.4, 480.8, 375.4};
  return inTurn({
      mudTaps(),
      rubTissue(245),
      {up({440, 518}), waitFor(3.1)},
      ropes(),
      // Ear, wheel, bolt, wrench and the bulbs.
      times(3, {tap({573.6, 835.6}), waitFor(1.6)}),
      {drag({649.96, 132.19}, {253.2, 167.7}, kDragMoves), waitFor(2.1),
       drag({682.03, 483}, {253.2, 167.7}, kDragMoves), waitFor(2.1),
       drag({700, 540}, {253.2, 167.7}, kDragMoves), waitFor(8.2),  // wrench 1's box: its anchor is (0.9, 0.7)
       tap({267.6, 450.7}), waitFor(1.2),
       drag({259, 56.8}, {282, 391.2}, kDragMoves),
       drag({384, 56.8}, {387.6, 549.9}, kDragMoves),
       drag({509, 56.8}, {516, 411.9}, kDragMoves), waitFor(3.2)},
      // The pickers: each opener, its choice, its confirm.
      {tap({602.4, 258.7}), waitFor(2.1), tap({727.9, 480.0}), tap({623.35, 108.0}), waitFor(2.2),   // wheel 2
       tap({399.6, 732.8}), waitFor(2.1), tap({708.0, 571.8}), tap({609.75, 154.8}), waitFor(2.2),   // nose 1
       tap({412.8, 302.9}), waitFor(2.1), tap({708.0, 371.2}), tap({609.75, 154.8}), waitFor(2.2)},  // colour 3
      // The cap's decoration popup: colour 3, pattern 2, sticker 6 on the second page.
      {tap({415.2, 933.86}), waitFor(2.1), tap({719.5, kRows[2]}), waitFor(1.1),
       tap({55.58, 525.6}), waitFor(1.1), tap({719.5, kRows[1]}), waitFor(1.1),
       tap({55.58, 410.4}), waitFor(1.1), tap({712.5, 268.8}), waitFor(1.1),
       tap({719.5, kRows[1]}), waitFor(1.1)},
      {tap(kDone), waitFor(2.2)},
  });
}

WholePlay tigerPlay() {
  std::vector<int> steps = screen_test::stepsFromTo(0, 30);
  for (const auto& run : {screen_test::stepsFromTo(101, 117), screen_test::stepsFromTo(31, 42)}) {
    steps.insert(steps.end(), run.begin(), run.end());
  }
  for (int i = 0; i < kDecorationChoices; ++i) {
    steps.push_back(43);
    steps.push_back(42);
  }
  steps.push_back(45);
  return {.level = 1,
          .customer = 4,
          .eventWord = "Tiger",
          .exitWord = "TigerView",
          .steps = steps,
          .coinAwards = 10,
          .coinsWon = 200,
          .cleanSlot = 2,
          .shelfPicture = "toy_010.png",
          .repairedSprite = false};
}

TEST(TigerScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  RepairPlayer play(run);
  const WholePlay whole = tigerPlay();
  auto* tiger = dynamic_cast<Tiger_View*>(play.fromTheShelf(whole));
  ASSERT_NE(tiger, nullptr);
  play.perform(tigerGestures());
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
struct RubRun : GameRun {
  RepairPlayer play{*this};
  Tiger_View* tiger = nullptr;
  RubRun() {
    engine::Director::getInstance()->replaceScene(Tiger_View::createScene());
    run({"frames 1"});
    tiger = screen<Tiger_View>();
    play.perform(mudTaps());
  }
};

// 245 successful moves: the dirt goes 255 -> 10 and the bar reaches exactly 100 on the last,
// which the same move completes (100 is stored, then 99).
TEST(TigerScene, RubCompletesOnExactlyThe245thMove) {
  RubRun run;
  ASSERT_NE(run.tiger, nullptr);
  ASSERT_EQ(run.tiger->stepCounter, 5);
  engine::ProgressBar* bar = run.tiger->tissueBar();
  ASSERT_NE(bar, nullptr);
  run.play.perform(rubTissue(244));
  EXPECT_EQ(run.tiger->stepCounter, 6);
  EXPECT_EQ(run.tiger->dirt->getOpacity(), 11);
  EXPECT_EQ(bar->getPercentage(), 99.59210205078125f);
  const unsigned stores = bar->storeCount();
  const std::size_t mark = run.mark();
  run.run({"move 440 518"});
  EXPECT_EQ(bar->storeCount(), stores + 2);
  EXPECT_EQ(bar->getPercentage(), 99.0f);
  EXPECT_EQ(run.tiger->stepCounter, 7);
  EXPECT_EQ(run.tiger->dirt->getOpacity(), 0);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play 342722__pinwheel__ting.mp3").size(), 1u);
  // Lifting the finger now returns nothing: the step has moved on.
  const std::size_t up = run.mark();
  run.run({"up 440 518", "frames 1"});
  EXPECT_TRUE(withPrefix(run.linesSince(up), "sound play general_tools_back_to_place.mp3").empty());
  // More moves never complete the bar again.
  run.run({"down 440 518", "move 446 518", "move 440 518", "up 440 518"});
  EXPECT_EQ(bar->getPercentage(), 99.0f);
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
  run.tiger->progressBars[0] = nullptr;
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
  const unsigned firstLoop = run.tiger->tissue.loopId;
  std::size_t mark = run.mark();
  run.run({"up 440 518", "wait 0.6"});
  EXPECT_EQ(run.tiger->stepCounter, 5);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound stop " + std::to_string(firstLoop)), -1);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place.mp3").size(), 1u);
  EXPECT_EQ(bar->getPercentage(), halfway);
  EXPECT_EQ(run.tiger->dirt->getOpacity(), 155);
  EXPECT_TRUE(run.tiger->tissue.icon->isVisible());
  mark = run.mark();
  run.play.perform(rubTissue(145));
  EXPECT_NE(run.tiger->tissue.loopId, firstLoop);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound pause " + std::to_string(run.tiger->tissue.loopId)), -1);
  EXPECT_EQ(run.tiger->stepCounter, 7);
}

}  // namespace
