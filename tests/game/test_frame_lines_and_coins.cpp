// Lines, system-font labels and the coin balance's overflow mend, on a small scene of their own.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/coin_balance.h"
#include "common/globals.h"
#include "frame_scene.h"
#include "game_fixture.h"
#include "screen_helpers.h"
#include "screens/Level_Screen2.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;

TEST(FrameLines, SegmentsAndSystemFontLabelsShowInTheDump) {
  engine::DrawNode* lines = nullptr;
  SceneRun run([&](FrameScene& s) {
    lines = repair::addLineNode(&s, {3});
    repair::addSystemLabel(&s, "type A", "fonts/arial.ttf", 40, {200, 600}, {0, 20});
  });
  ASSERT_NE(lines, nullptr);
  repair::drawLine(lines, {100, 200}, {300, 250.5f});
  repair::drawLine(lines, {300, 250.5f}, {320, 400}, 3.0f);
  const std::string drawn = run.dumpLineOf("DrawNode");
  EXPECT_NE(drawn.find(" segments=2 100,200>300,250.5,2 300,250.5>320,400,3"), std::string::npos) << drawn;
  const std::string label = run.dumpLineOf("\"type A\"");
  EXPECT_NE(label.find("pos=200,600"), std::string::npos) << label;
  EXPECT_NE(label.find(" font=fonts/arial.ttf,40"), std::string::npos) << label;
  lines->clear();
  EXPECT_NE(run.dumpLineOf("DrawNode").find(" segments=0"), std::string::npos);
  // A label in the game's own font carries no font field: the coin label dumps as before.
  EXPECT_EQ(run.dumpLineOf("\"0\"").find(" font="), std::string::npos);
}

TEST(FrameCoins, TheBalanceStopsAtTheLargestValue) {
  struct Case {
    int balance;
    int amount;
    int after;
  };
  for (const Case c : {Case{0, 20, 20}, Case{-30, 20, -10}, Case{INT_MAX - 10, 20, INT_MAX}, Case{INT_MAX, 20, INT_MAX},
                       Case{INT_MIN, -100, INT_MIN}}) {
    EXPECT_EQ(addToBalance(c.balance, c.amount), c.after) << c.balance << " + " << c.amount;
  }
  SceneRun run;
  FrameScene& s = run.scene();
  RuntimeAddCoinValue = INT_MAX - 5;  // as a damaged store would load it
  const std::size_t mark = run.mark();
  s.CoinPlus_Method(0);
  s.CoinPlus_Method(0);
  EXPECT_EQ(RuntimeAddCoinValue, INT_MAX);
  EXPECT_EQ(s.coinLabel->getString(), std::to_string(INT_MAX));
  const auto writes = withPrefix(run.linesSince(mark), "store set-int CoinScore");
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes.back().text, "store set-int CoinScore " + std::to_string(INT_MAX));
  RuntimeAddCoinValue = 0;
}

// A scene left with awards still waiting pays them at once, silently, and its timers pay
// nothing later: closure awards and a keyed one alike.
TEST(FrameCoins, AwardsStillWaitingArePaidOnceWhenTheSceneIsLeft) {
  SceneRun run;
  FrameScene& s = run.scene();
  RuntimeAddCoinValue = 100;
  s.scheduleCoinAward(1.0f);
  s.scheduleCoinAward(2.0f);
  s.scheduleCoinAwardKeyed(1.5f);
  run.wait(0.5);
  const std::size_t mark = run.mark();
  EXPECT_EQ(s.payPendingAwards(), 3);
  EXPECT_EQ(RuntimeAddCoinValue, 160);
  EXPECT_EQ(s.coinLabel->getString(), "160");
  EXPECT_EQ(withPrefix(run.linesSince(mark), "store set-int CoinScore").size(), 1u);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play").empty());
  EXPECT_EQ(s.pendingCoinAwards(), 0);
  run.wait(3.0);
  EXPECT_EQ(RuntimeAddCoinValue, 160);
  EXPECT_EQ(s.payPendingAwards(), 0);
  // An award asked for afterwards pays as usual.
  s.scheduleCoinAward(0.5f);
  run.wait(0.6);
  EXPECT_EQ(RuntimeAddCoinValue, 180);
  RuntimeAddCoinValue = 0;
}

// A player who leaves through the exit popup's yes while an award still waits on its timer keeps
// the coins: the award is paid as the scene goes, once, and the shelf shows the new balance.
TEST(FrameCoins, YesPaysTheAwardsStillWaiting) {
  SceneRun run;
  FrameScene& s = run.scene();
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);  // a shelf that keeps its balance
  RuntimeAddCoinValue = 100;
  s.scheduleCoinAward(3.0f);
  run.wait(0.5);
  screen_test::tapOn(run, s.levelButton);
  const auto popups = screen_test::popupsOn(&s);
  ASSERT_EQ(popups.size(), 1u);
  const std::size_t mark = run.mark();
  screen_test::tapOn(run, popups.front()->yesButton());
  run.run({"frames 1"});
  const auto lines = run.linesSince(mark);
  ASSERT_NE(run.screen<Level_Screen2>(), nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, 120);
  const auto writes = withPrefix(lines, "store set-int CoinScore");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes.front().text, "store set-int CoinScore 120");
  // The shelf reads the balance after the award is written.
  EXPECT_GT(game_test::indexOf(lines, "store get-int CoinScore 120 -> 120"), game_test::indexOf(lines, writes.front().text));
  run.wait(3.0);
  EXPECT_EQ(RuntimeAddCoinValue, 120);
  RuntimeAddCoinValue = 0;
}

}  // namespace
