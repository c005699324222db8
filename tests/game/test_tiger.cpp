// The tiger repair scene: a whole play from the shelf to the finish and out through the exit
// popup, and the rub stage's exact arithmetic on the scene's own dirt and bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "game_fixture.h"
#include "repair/Tiger_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen2.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;

std::string pt(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

// Plays the tiger with on-screen touches and keeps every step value it sees, in order.
class TigerPlayer {
 public:
  explicit TigerPlayer(GameRun& run) : run_(run) {}

  Tiger_View* tiger() const { return run_.screen<Tiger_View>(); }
  const std::vector<int>& steps() const { return steps_; }

  void cmd(const std::string& line) {
    run_.run({line});
    sample();
  }
  void tap(double x, double y) { cmd("tap " + pt(x, y)); }
  void wait(double s) { cmd("wait " + std::to_string(s)); }
  // Down, one move a frame along the line, up: every value the drag goes through is seen.
  void drag(double x1, double y1, double x2, double y2, int moves = 20) {
    cmd("down " + pt(x1, y1));
    for (int i = 1; i <= moves; ++i) {
      const double f = static_cast<double>(i) / moves;
      cmd("move " + pt(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f));
      cmd("frames 1");
    }
    cmd("up " + pt(x2, y2));
  }
  // The tissue from its panel onto the dirt, rubbed `moves` times; the finger stays down.
  void rubTissue(int moves) {
    cmd("down " + pt(668.507141, 530.000305));
    for (int i = 0; i < moves; ++i) cmd(i % 2 ? "move 440 518" : "move 446 518");
  }

  // Shelf level 1 from the title screen on.
  void throughTheFrontEnd() {
    run_.run({"host-answer isLoadinterstitialAd YES", "wait 9", "wait 5"});
    run_.run({"tap 384 242", "wait 2"});         // play
    run_.run({"tap 206.22 873.66", "wait 5"});   // the level-1 toy on the shelf
    run_.run({"tap 476.4 335.3", "frames 1"});   // the tiger on the customer's table
    sample();
  }
  void mudAndTissue() {
    for (int i = 0; i < 2; ++i) {
      tap(475.1, 525.6);
      wait(1.5);
    }
    tap(475.1, 525.6);
    wait(3.1);
    rubTissue(245);
    cmd("up 440 518");
    wait(3.1);
  }
  void ropes() {
    static constexpr double kRings[8][2] = {{397.199188, 861.746277}, {389.999146, 767.999939},
                                            {395.999176, 682.36615},  {409.199188, 557.971802},
                                            {392.39917, 495.774689},  {398.39917, 409.239502},
                                            {393.599152, 320.000122}, {386.39917, 219.042404}};
    for (int r = 8; r >= 1; --r) {
      // The scissors' hit box sits at the finger plus (77, 95): aim it at the knot.
      drag(669.40863, 561.8, kRings[r - 1][0] - 77, kRings[r - 1][1] - 95);
      wait(r == 1 ? 3.2 : 2.2);
    }
  }
  void earWheelBoltWrenchBulbs() {
    for (int i = 0; i < 3; ++i) {
      tap(573.6, 835.6);
      wait(1.6);
    }
    drag(649.96, 132.19, 253.2, 167.7);
    wait(2.1);
    drag(682.03, 483, 253.2, 167.7);
    wait(2.1);
    drag(700, 540, 253.2, 167.7);  // wrench 1's box: its anchor is (0.9, 0.7)
    wait(8.2);
    tap(267.6, 450.7);
    wait(1.2);
    drag(259, 56.8, 282, 391.2);
    drag(384, 56.8, 387.6, 549.9);
    drag(509, 56.8, 516, 411.9);
    wait(3.2);
  }
  void pickers() {
    tap(602.4, 258.7);  // wheel opener
    wait(2.1);
    tap(727.9, 480.0);  // wheel 2
    tap(623.35, 108.0);
    wait(2.2);
    tap(399.6, 732.8);  // nose opener
    wait(2.1);
    tap(708.0, 571.8);  // nose 1
    tap(609.75, 154.8);
    wait(2.2);
    tap(412.8, 302.9);  // scooter-colour opener
    wait(2.1);
    tap(708.0, 371.2);  // colour 3
    tap(609.75, 154.8);
    wait(2.2);
  }
  // Returns the number of choices made in the popup.
  int decoration() {
    tap(415.2, 933.86);  // cap sample
    wait(2.1);
    const double rows[4] = {661.2, 575.4, 480.8, 375.4};
    tap(719.5, rows[2]);  // colour 3
    wait(1.1);
    tap(55.58, 525.6);  // patterns tab
    wait(1.1);
    tap(719.5, rows[1]);  // pattern 2
    wait(1.1);
    tap(55.58, 410.4);  // stickers tab
    wait(1.1);
    tap(712.5, 268.8);  // forward arrow
    wait(1.1);
    tap(719.5, rows[1]);  // sticker 6
    wait(1.1);
    return 6;
  }

 private:
  void sample() {
    if (Tiger_View* t = tiger()) {
      if (steps_.empty() || steps_.back() != t->stepCounter) steps_.push_back(t->stepCounter);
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

TEST(TigerScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  TigerPlayer play(run);
  play.throughTheFrontEnd();
  Tiger_View* tiger = play.tiger();
  ASSERT_NE(tiger, nullptr);
  const std::size_t start = run.mark();
  const int coinsBefore = RuntimeAddCoinValue;

  play.mudAndTissue();
  play.ropes();
  play.earWheelBoltWrenchBulbs();
  play.pickers();
  const int choices = play.decoration();
  play.tap(601.8, 135.6);  // DONE
  play.wait(2.2);

  std::vector<int> expected;
  for (int s = 0; s <= 30; ++s) expected.push_back(s);
  for (int s = 101; s <= 117; ++s) expected.push_back(s);
  for (int s = 31; s <= 42; ++s) expected.push_back(s);
  for (int i = 0; i < choices; ++i) {
    expected.push_back(43);
    expected.push_back(42);
  }
  expected.push_back(45);
  EXPECT_EQ(play.steps(), expected);

  const auto lines = run.linesSince(start);
  EXPECT_EQ(withPrefix(lines, "store set-int CoinScore").size(), 10u);
  EXPECT_EQ(RuntimeAddCoinValue, coinsBefore + 200);
  EXPECT_EQ(withPrefix(lines, "sound play score_coin_star.mp3").size(), 10u);
  EXPECT_NE(indexOf(run.lines(), "event Mendora_Tiger_Open"), -1);
  EXPECT_EQ(withPrefix(lines, "event Mendora_Tiger_Finish").size(), 1u);
  for (int slot = 1; slot < 12; ++slot) EXPECT_EQ(ToyClean_Var[slot], slot == 2 ? 2 : 0) << slot;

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
  play.tap(475.1, 525.6);
  play.tap(601.8, 135.6);
  EXPECT_EQ(tiger->stepCounter, 45);

  // Out through the exit popup's yes, back to the shelf where the tiger stands.
  run.run({"tap 384 512"});
  Exit_PopUp_Ad_View* popup = popupOver(tiger);
  ASSERT_NE(popup, nullptr);
  const std::size_t beforeYes = run.mark();
  run.run({"tap " + centreOf(popup->yesButton()), "frames 1"});
  EXPECT_NE(indexOf(run.linesSince(beforeYes), "event N_TigerView_Exit_YES"), -1);
  EXPECT_NE(indexOf(run.linesSince(beforeYes), "scene Level_Screen2"), -1);
  auto* shelf = run.screen<Level_Screen2>();
  ASSERT_NE(shelf, nullptr);
  ASSERT_NE(shelf->toySprite(1), nullptr);
  EXPECT_TRUE(shelf->toySprite(1)->isVisible());
}

struct RubRun : GameRun {
  TigerPlayer play{*this};
  Tiger_View* tiger = nullptr;
  RubRun() {
    engine::Director::getInstance()->replaceScene(Tiger_View::createScene());
    run({"frames 1"});
    tiger = screen<Tiger_View>();
    for (int i = 0; i < 2; ++i) {
      play.tap(475.1, 525.6);
      play.wait(1.5);
    }
    play.tap(475.1, 525.6);
    play.wait(3.1);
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
  run.play.rubTissue(244);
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
  run.play.rubTissue(3);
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
  run.play.rubTissue(244);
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
  run.play.rubTissue(100);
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
  run.play.rubTissue(145);
  EXPECT_NE(run.tiger->tissue.loopId, firstLoop);
  EXPECT_NE(indexOf(run.linesSince(mark), "sound pause " + std::to_string(run.tiger->tissue.loopId)), -1);
  EXPECT_EQ(run.tiger->stepCounter, 7);
}

}  // namespace
