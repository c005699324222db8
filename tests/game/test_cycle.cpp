// The bicycle repair scene: a whole play from the shelf to the finish and out through the exit
// popup, and the scene's own edges: the endless liquid fill, the weld bar that completes at 99,
// and the welder sound that pauses off the weld.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/placement.h"
#include "engine/engine.h"
#include "engine_peers.h"
#include "plays/Cycle_Repair.h"
#include "repair/Cycle_Repair.h"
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

using plays::cycle::kBell;
using plays::cycle::kWeld;

TEST(CycleScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  RepairPlayer play(run);
  const WholePlay whole = plays::cycle::play();
  auto* cycle = dynamic_cast<Cycle_Repair*>(play.fromTheShelf(whole));
  ASSERT_NE(cycle, nullptr);
  const std::size_t start = run.mark();
  play.perform(plays::cycle::untilTheBell());
  ASSERT_EQ(cycle->stepCounter, 60);

  // The play's last phase, gesture by gesture with what each shows.
  const std::vector<Gesture> bell = plays::cycle::theBell();
  ASSERT_EQ(bell.size(), 6u);
  const engine::Vec2 corner = cycle->levelButton->getPosition();
  play.perform(bell[0]);  // the repaired bell
  EXPECT_EQ(cycle->stepCounter, 61);
  play.perform(bell[1]);
  // No delay before the jump: the button has left its corner within a few frames.
  EXPECT_NE(cycle->levelButton->getPosition(), corner);
  play.perform(bell[2]);
  EXPECT_EQ(cycle->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(cycle->levelButton->getRotation(), 360.0f);
  // The bell rings on after the finish, once a second at most.
  const std::size_t ring = run.mark();
  play.perform({bell[3], bell[4]});
  EXPECT_EQ(withPrefix(run.linesSince(ring), "sound play CycleBell.mp3").size(), 1u);
  play.perform(bell[5]);

  play.expectTheFinish(whole);
  EXPECT_EQ(withPrefix(run.linesSince(start), "sound play 342722__pinwheel__ting.mp3").size(), 5u);

  // The repaired look: whole handlebar, clean basket, new wheel pumped up, bolt back in.
  EXPECT_TRUE(cycle->wholeHandle->isVisible());
  EXPECT_FALSE(cycle->brokenHandle->isVisible());
  EXPECT_TRUE(cycle->cleanBasket->isVisible());
  EXPECT_TRUE(cycle->newWheel[3]->isVisible());
  EXPECT_TRUE(cycle->boltFrames[0]->isVisible());
  EXPECT_EQ(cycle->bellCloseUp->getScale(), 0.0f);
  // Five stages in and out: the bar frame ends out at the left edge (the spray stage brought it
  // straight back for the tissue), the lit star hidden at its own place for a next stage.
  EXPECT_NEAR(cycle->progressFrame->getPositionX(), -447.0f, 0.01f);
  EXPECT_NEAR(cycle->progressStars[1]->getPositionX(), 52.799347f, 0.01f);
  EXPECT_FALSE(cycle->progressStars[1]->isVisible());

  // Out through the exit popup: its events carry the bicycle's word, yes leads to the shelf,
  // where the bicycle shows its repaired sprite in place of the broken one.
  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A bicycle scene on its own, with a tool brought onto the screen at the step that takes it.
struct CycleRun : screen_test::SceneAlone<Cycle_Repair> {
  Cycle_Repair*& cycle = scene;
};

// From 0 % the fill needs 100 calls of 0.025 s: the repeating timer keeps what is left of each
// frame, so at 60 frames a second the 100th call comes in the 150th frame, and the timer keeps
// setting 100 afterwards without storing anything new.
TEST(CycleScene, LiquidFillTakesTwoAndAHalfSeconds) {
  CycleRun run;
  ASSERT_NE(run.cycle, nullptr);
  run.cycle->stepCounter = 26;
  run.run({"down 648 537.2", "move 168 678.8"});
  ASSERT_EQ(run.cycle->stepCounter, 27);
  engine::ProgressBar* fill = run.cycle->liquidFill;
  ASSERT_NE(fill, nullptr);
  run.run({"frames 3"});
  EXPECT_EQ(fill->getPercentage(), 2.0f);
  run.run({"frames 146"});
  EXPECT_EQ(fill->getPercentage(), 99.0f);
  run.run({"frames 1"});
  EXPECT_EQ(fill->getPercentage(), 100.0f);
  const unsigned stores = engine::ProgressBarPeer::storeCount(*fill);
  run.run({"wait 3"});
  EXPECT_EQ(fill->getPercentage(), 100.0f);
  EXPECT_EQ(engine::ProgressBarPeer::storeCount(*fill), stores);
}

// The weld bar takes 0.5 a move only while it reads below 99 and completes only at exactly 99,
// which it then leaves for 100. A bar that steps over 99 stays there and never completes.
TEST(CycleScene, WeldBarCompletesAtExactly99) {
  struct Case {
    const char* name;
    float start;
    int moves;
    float bar;
    int step;
  };
  const Case cases[] = {
      {"197 moves from 0", 0.0f, 197, 98.5f, 22},
      {"198 moves from 0", 0.0f, 198, 100.0f, 23},
      {"more moves after completion", 0.0f, 205, 100.0f, 23},
      {"over 99 from 98.75", 98.75f, 4, 99.25f, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CycleRun run;
    ASSERT_NE(run.cycle, nullptr);
    run.cycle->stepCounter = 21;
    run.cycle->welderIcon->setPosition(designPoint(667.199036, 710.309814));
    run.cycle->weldBar()->setPercentage(c.start);
    const std::size_t mark = run.mark();
    run.run({"down 667.2 660"});
    ASSERT_EQ(run.cycle->stepCounter, 22);
    run.play.perform(rub(kWeld, c.moves, 2));
    EXPECT_EQ(run.cycle->weldBar()->getPercentage(), c.bar);
    EXPECT_EQ(run.cycle->stepCounter, c.step);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play 342722__pinwheel__ting.mp3").size(),
              c.step == 23 ? 1u : 0u);
    EXPECT_EQ(run.cycle->wholeHandle->isVisible(), c.step == 23);
  }
}

// "Electric.mp3" and the weld particles run only while the welder is on the weld; lifting the
// finger stops the loop, and the next pick-up starts a new paused one.
TEST(CycleScene, WelderSoundPausesOffTheWeld) {
  CycleRun run;
  ASSERT_NE(run.cycle, nullptr);
  Cycle_Repair& c = *run.cycle;
  c.stepCounter = 21;
  c.welderIcon->setPosition(designPoint(667.199036, 710.309814));
  std::size_t mark = run.mark();
  run.run({"down 667.2 660"});
  const unsigned id = c.tools[Cycle_Repair::Welder].tool.loopId;
  ASSERT_NE(id, 0u);
  const std::string idText = std::to_string(id);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound pause " + idText), -1);

  struct Move {
    Point at;
    bool onWeld;
  };
  const Move moves[] = {{{463.8, 652.6}, true}, {{600, 400}, false}, {{465.8, 652.6}, true}, {{100, 100}, false}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.onWeld ? "on the weld" : "off the weld");
    mark = run.mark();
    run.run({"move " + screen_test::protocolPoint(m.at)});
    const auto lines = run.linesSince(mark);
    EXPECT_EQ(indexOf(lines, "sound resume " + idText) != -1, m.onWeld);
    EXPECT_EQ(indexOf(lines, "sound pause " + idText) != -1, !m.onWeld);
    EXPECT_EQ(c.weldParticles->isVisible(), m.onWeld);
    EXPECT_TRUE(c.welderSpark->isVisible());  // the spark follows the welder everywhere
  }
  const float weld = c.weldBar()->getPercentage();
  EXPECT_EQ(weld, 1.0f);

  mark = run.mark();
  run.run({"up 100 100"});
  EXPECT_EQ(c.stepCounter, 21);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound stop " + idText), -1);
  EXPECT_FALSE(c.weldParticles->isVisible());
  run.run({"wait 0.6", "down 667.2 660"});
  EXPECT_EQ(c.stepCounter, 22);
  EXPECT_NE(c.tools[Cycle_Repair::Welder].tool.loopId, id);
  EXPECT_EQ(c.weldBar()->getPercentage(), weld);  // the weld so far survives the return
}

}  // namespace
