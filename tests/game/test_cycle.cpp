// The bicycle repair scene: a whole play from the shelf to the finish and out through the exit
// popup, and the scene's own edges: the endless liquid fill, the weld bar that completes at 99,
// and the welder sound that pauses off the weld.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/placement.h"
#include "engine/engine.h"
#include "game_fixture.h"
#include "repair/Cycle_Repair.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;

std::string pt(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

struct P {
  double x;
  double y;
};

// Plays the bicycle with on-screen touches and keeps every step value it sees, in order.
class CyclePlayer {
 public:
  explicit CyclePlayer(GameRun& run) : run_(run) {}

  Cycle_Repair* cycle() const { return run_.screen<Cycle_Repair>(); }
  const std::vector<int>& steps() const { return steps_; }

  void cmd(const std::string& line) {
    run_.run({line});
    sample();
  }
  void tap(P p) { cmd("tap " + pt(p.x, p.y)); }
  void wait(double s) { cmd("wait " + std::to_string(s)); }
  // Down on the tool, one move a frame along the line to the end point, up.
  void drag(P from, P to, int moves = 10) {
    cmd("down " + pt(from.x, from.y));
    for (int i = 1; i <= moves; ++i) {
      const double f = static_cast<double>(i) / moves;
      cmd("move " + pt(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
      cmd("frames 1");
    }
    cmd("up " + pt(to.x, to.y));
  }
  // `moves` small moves around a point with the finger down.
  void rub(P at, int moves) {
    for (int i = 0; i < moves; ++i) cmd("move " + pt(at.x + (i % 2 ? -2 : 2), at.y));
  }

  // Shelf level 2 from the title screen on, up to the bicycle's scene.
  void throughTheFrontEnd() {
    run_.run({"host-answer isLoadinterstitialAd YES", "wait 9", "wait 5"});
    run_.run({"tap 384 242", "wait 2"});           // play
    run_.run({"tap 372.62 865.28", "wait 5"});     // the level-2 toy on the shelf
    run_.run({"tap 484.8 335.3", "frames 1"});     // the bicycle on the customer's table
    sample();
  }

  void dustCableWheel() {
    wait(2.1);  // the dust tool slides in
    cmd("down 642 735.5");
    rub({535.2, 385.8}, 82);
    rub({201.6, 345.2}, 82);
    rub({296.4, 576.0}, 69);
    cmd("up 296.4 576");
    wait(3.1);
    // The cutter's hit box sits at the finger plus (110, 140): aim it at the cable ring.
    drag({627.6, 703.1}, {310.0, 227.8});
    wait(4.7);
    tap({170.4, 252.4});  // the punctured wheel
    wait(3.2);
    drag({121.2, 257.8}, {199.2, 249.7});  // the new wheel
    wait(2.1);
    drag({660.0, 701.3}, {198.0, 248.8});  // the bolt
    wait(2.1);
    drag({700.0, 750.0}, {198.0, 248.8});  // the wrench, anchored at (0.9, 0.7)
    wait(9.1);
  }
  void pumpAndWeld() {
    drag({60.0, 340.7}, {520.0, 285.0});  // the hose onto the valve
    wait(1.2);
    for (int i = 0; i < 3; ++i) {
      tap({603.4, 440.0});
      wait(i < 2 ? 1.2 : 3.1);
    }
    // The weld's hit box sits at the finger plus (-237, -9).
    cmd("down 667.2 660");
    rub({463.8, 652.6}, 198);
    cmd("up 463.8 652.6");
    wait(2.2);
  }
  void basket() {
    tap({184.8, 504.8});
    wait(2.1);
    drag({648.0, 537.2}, {168.0, 678.8});  // the gel onto its ring
    wait(5.3);
    cmd("down 648 537.2");
    rub({378.0, 594.9}, 245);
    cmd("up 378 594.9");
    wait(2.2);
  }
  void bellOpened() {
    tap({270.0, 757.2});
    wait(2.1);
    // The screwdriver's hit box sits at the finger plus (0, -185).
    drag({704.4, 474.1}, {391.2, 852.0});
    wait(3.7);
    tap({386.4, 467.8});  // the cap
    wait(3.7);
    const P out[3] = {{229.2, 413.7}, {390.0, 506.6}, {564.0, 422.8}};
    for (const P& part : out) {
      drag(part, {651.6, 697.7});
      wait(3.2);
    }
  }
  void bellCleanedAndClosed() {
    // The spray's hit box sits at the finger plus (-130, 0).
    cmd("down 640.8 773.6");
    rub({524.8, 378.6}, 245);
    cmd("up 524.8 378.6");
    wait(3.1);
    cmd("down 638.4 742.8");
    rub({394.8, 378.6}, 233);
    cmd("up 394.8 378.6");
    wait(3.1);
    const P shadows[3] = {{564.0, 422.8}, {390.0, 506.6}, {229.2, 413.7}};
    for (int k = 0; k < 3; ++k) {
      drag({640.8, 710.3}, shadows[k]);
      wait(k < 2 ? 3.1 : 2.2);
    }
    tap({40.0, 600.0});  // the cap, lifted aside
    wait(3.6);
    // The carried bolt sits at the finger plus (-5, -240).
    drag({704.4, 474.1}, {396.2, 907.0});
    wait(4.7);
  }

 private:
  void sample() {
    if (Cycle_Repair* c = cycle()) {
      if (steps_.empty() || steps_.back() != c->stepCounter) steps_.push_back(c->stepCounter);
    }
  }
  GameRun& run_;
  std::vector<int> steps_;
};

Exit_PopUp_Ad_View* popupOver(engine::Node* layer) {
  for (engine::Node* child : layer->getChildren()) {
    if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(child)) return p;
  }
  return nullptr;
}

std::string centreOf(const engine::Node* node) {
  const engine::Vec2 p =
      node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
  return pt(p.x, p.y);
}

TEST(CycleScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  CyclePlayer play(run);
  play.throughTheFrontEnd();
  Cycle_Repair* cycle = play.cycle();
  ASSERT_NE(cycle, nullptr);
  EXPECT_NE(indexOf(run.lines(), "event Mendora_CycleRepair_Open"), -1);
  const std::size_t start = run.mark();
  const int coinsBefore = RuntimeAddCoinValue;

  play.dustCableWheel();
  play.pumpAndWeld();
  play.basket();
  play.bellOpened();
  play.bellCleanedAndClosed();
  ASSERT_EQ(cycle->stepCounter, 60);

  const engine::Vec2 corner = cycle->levelButton->getPosition();
  play.tap({270.0, 757.2});  // the repaired bell
  EXPECT_EQ(cycle->stepCounter, 61);
  play.cmd("frames 3");
  // No delay before the jump: the button has left its corner within a few frames.
  EXPECT_NE(cycle->levelButton->getPosition(), corner);
  play.wait(1.1);
  EXPECT_EQ(cycle->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(cycle->levelButton->getRotation(), 360.0f);
  // The bell rings on after the finish, once a second at most.
  const std::size_t ring = run.mark();
  play.tap({270.0, 757.2});
  play.tap({270.0, 757.2});
  EXPECT_EQ(withPrefix(run.linesSince(ring), "sound play CycleBell.mp3").size(), 1u);
  play.wait(1.1);

  std::vector<int> expected;
  for (int s = 0; s <= 63; ++s) expected.push_back(s);
  expected.push_back(62);
  EXPECT_EQ(play.steps(), expected);

  const auto lines = run.linesSince(start);
  EXPECT_EQ(withPrefix(lines, "store set-int CoinScore").size(), 7u);
  EXPECT_EQ(withPrefix(lines, "sound play score_coin_star.mp3").size(), 7u);
  EXPECT_EQ(RuntimeAddCoinValue, coinsBefore + 140);
  EXPECT_EQ(withPrefix(lines, "event Mendora_CycleRepair_Finish").size(), 1u);
  EXPECT_EQ(withPrefix(lines, "sound play 342722__pinwheel__ting.mp3").size(), 5u);
  for (int slot = 1; slot < 12; ++slot) EXPECT_EQ(ToyClean_Var[slot], slot == 9 ? 2 : 0) << slot;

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

  // Out through the exit popup: its events carry the bicycle's word, yes leads to the shelf.
  const std::size_t beforePopup = run.mark();
  run.run({"tap 384 512"});
  Exit_PopUp_Ad_View* popup = popupOver(cycle);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(indexOf(run.linesSince(beforePopup), "event N_CycleRepair_Exit_Called"), -1);
  const std::size_t beforeYes = run.mark();
  run.run({"tap " + centreOf(popup->yesButton()), "frames 1"});
  EXPECT_NE(indexOf(run.linesSince(beforeYes), "event N_CycleRepair_Exit_YES"), -1);
  EXPECT_NE(indexOf(run.linesSince(beforeYes), "scene Level_Screen2"), -1);
  run.run({"wait 0.1"});
  auto* shelf = run.screen<Level_Screen2>();
  ASSERT_NE(shelf, nullptr);
  // The bicycle shows its repaired sprite in place of the broken one.
  ASSERT_NE(shelf->toySprite(2), nullptr);
  EXPECT_FALSE(shelf->toySprite(2)->isVisible());
  int shownBicycles = 0;
  for (engine::Node* child : shelf->getChildren()) {
    if (child != shelf->toySprite(2) && child->describe() == "toy_09.png" && child->isVisible()) ++shownBicycles;
  }
  EXPECT_EQ(shownBicycles, 1);
}

// A bicycle scene on its own, with a tool brought onto the screen at the step that takes it.
struct CycleRun : GameRun {
  CyclePlayer play{*this};
  Cycle_Repair* cycle = nullptr;
  CycleRun() {
    engine::Director::getInstance()->replaceScene(Cycle_Repair::createScene());
    run({"frames 1"});
    cycle = screen<Cycle_Repair>();
  }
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
  const unsigned stores = fill->storeCount();
  run.run({"wait 3"});
  EXPECT_EQ(fill->getPercentage(), 100.0f);
  EXPECT_EQ(fill->storeCount(), stores);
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
    run.play.rub({463.8, 652.6}, c.moves);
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
  const unsigned id = c.weldLoop;
  ASSERT_NE(id, 0u);
  const std::string idText = std::to_string(id);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound pause " + idText), -1);

  struct Move {
    P at;
    bool onWeld;
  };
  const Move moves[] = {{{463.8, 652.6}, true}, {{600, 400}, false}, {{465.8, 652.6}, true}, {{100, 100}, false}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.onWeld ? "on the weld" : "off the weld");
    mark = run.mark();
    run.run({"move " + pt(m.at.x, m.at.y)});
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
  EXPECT_NE(c.weldLoop, id);
  EXPECT_EQ(c.weldBar()->getPercentage(), weld);  // the weld so far survives the return
}

}  // namespace
