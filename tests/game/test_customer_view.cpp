// The customer scene: who walks in for which customer number, when the toy can be tapped, and
// what a tap on the toy, the sponsor-video and the more-games buttons do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/Brightlane.h"
#include "common/globals.h"
#include "screen_helpers.h"
#include "screens/Customer_View.h"

namespace {

using namespace screen_test;

// One row of the customer table: which kid and which of its three bodies walk in, the image file
// of the toy on the table and the scene that a tap on this toy opens. The scene name also ends the
// generated test's name, so it has to stay unique and free of spaces or punctuation.
struct CustomerCase {
  int customer;
  int kid;
  int body;
  const char* toy;
  const char* scene;
};
// Eleven customers share nine kid and body pairs: 3 and 8 are both kid 2 with body 2, 6 and 11
// both kid 3 with body 1. Only the toy tells such customers apart.
const CustomerCase kCustomerCases[] = {
    {1, 3, 3, "LS_toy_01.png", "Teddy_View"},     {2, 3, 2, "LS_toy_02.png", "Giraffe_View"},
    {3, 2, 2, "LS_toy_03.png", "Car_Repairing"},  {4, 2, 1, "tiger.png", "Tiger_View"},
    {5, 1, 3, "LS_toy_07.png", "Camera_Repairing"}, {6, 3, 1, "LS_toy_04.png", "Doll_Repair"},
    {7, 1, 2, "LS_toy_05.png", "Laptop_Repair"},  {8, 2, 2, "LS_toy_06.png", "Telephone_View"},
    {9, 2, 3, "ls_cycle.png", "Cycle_Repair"},    {10, 1, 1, "ls_mobile.png", "Mobile_View"},
    {11, 3, 1, "ls_casio.png", "Casio_View"},
};

const engine::Vec2 kParked{1044.0f, 395.40033f};
const engine::Vec2 kAtTheTable{444.0f, 435.40033f};

// Allows 0.001 on each axis, as a position reached by a movement need not equal the constant to
// the last bit.
void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

class CustomerNumber : public ::testing::TestWithParam<CustomerCase> {};

// Marks one customer, then follows the visit in time: hidden at first, shown after a second, at
// the table after about 3.6 seconds, and only then open to a tap. The first mark is set before the
// scene opens, so the log read from it covers the whole visit.
TEST_P(CustomerNumber, WalksInWithItsToyWhichOpensItsRepairScene) {
  const CustomerCase& c = GetParam();
  GameRun run;
  Customerview_Var[c.customer] = 1;
  const std::size_t mark = run.mark();
  const long long opened = static_cast<long long>(run.sim().frame());
  Customer_View* view = openScreen<Customer_View>(run);
  ASSERT_NE(view, nullptr);
  engine::Sprite* face = view->kidFace(c.kid);
  engine::Sprite* body = view->kidBody(c.kid, c.body);
  engine::Sprite* toy = view->tableToy(c.customer);
  EXPECT_EQ(toy->file(), c.toy);
  EXPECT_FALSE(face->isVisible());

  // The extra sixtieth of a second is one more frame, so the check does not fall on the very edge
  // of the one-second delay.
  run.wait(1.0 + 1.0 / 60);
  EXPECT_TRUE(face->isVisible());
  EXPECT_TRUE(body->isVisible());
  EXPECT_EQ(Customerview_Var[c.customer], 0);

  // Before the kid reaches the table the toy is hidden, and a tap where it stands does nothing.
  tapOn(run, toy);
  // Leaves two seconds for a late effect of the early tap to reach the log before the finish event
  // is counted.
  run.wait(2.0);
  EXPECT_EQ(count(texts(run.linesSince(mark)), "event Mendora_CustomerView_Finish"), 0);
  run.wait(0.6);

  expectNear(face->getPosition(), kAtTheTable);
  expectNear(body->getPosition(), kAtTheTable);
  EXPECT_TRUE(toy->isVisible());
  EXPECT_TRUE(view->tableHandSprite()->isVisible());
  EXPECT_EQ(view->hintHand()->getPosition(), (engine::Vec2{489.59906f, 183.887497f}));
  for (int other = 1; other <= 11; ++other) {
    if (other != c.customer) {
      EXPECT_FALSE(view->tableToy(other)->isVisible()) << other;
    }
  }
  // Goes through all nine bodies, so a second kid or a wrong body for the right kid fails here.
  for (int kid = 1; kid <= 3; ++kid) {
    for (int b = 1; b <= 3; ++b) {
      if (kid != c.kid || b != c.body) {
        EXPECT_FALSE(view->kidBody(kid, b)->isVisible()) << kid << "," << b;
      }
    }
  }

  // A fresh mark, so that the first line after it is the first thing the tap caused.
  const std::size_t tapMark = run.mark();
  tapOn(run, toy);
  const auto afterTap = texts(run.linesSince(tapMark));
  EXPECT_TRUE(inOrder(afterTap, {"host org/toyshop/ads/AdBridge.interstitialAd ()V",
                                 "host org/toyshop/ads/AdBridge.showIconAd (IIII)V 0 1920 0 0",
                                 "host org/toyshop/ads/AdBridge.bannerAdTop ()V",
                                 "event Mendora_CustomerView_Finish", "sound play button_touch_Wood.mp3",
                                 std::string("scene ") + c.scene}));
  // The order check alone doesn't say that the list begins with the ad call; this line pins it as
  // the tap's very first entry.
  EXPECT_EQ(afterTap.front(), "host org/toyshop/ads/AdBridge.interstitialAd ()V");

  const auto lines = run.linesSince(mark);
  // 150 frames at 60 a second: the voice comes 2.5 seconds after opening, while the toy is not yet
  // open to a tap.
  EXPECT_EQ(frameOfFirst(lines, "sound play NeedHelp.mp3"), opened + 150);
}

INSTANTIATE_TEST_SUITE_P(AllEleven, CustomerNumber, ::testing::ValuesIn(kCustomerCases),
                         [](const ::testing::TestParamInfo<CustomerCase>& param) {
                           return std::string(param.param.scene);
                         });

// The listener's methods are empty because only the global pointer matters. It is declared before
// the run and so outlives it.
TEST(CustomerScene, CreationClearsTheRewardListenerAndLogsItsOpening) {
  struct Listener : BrightlaneRewardListener {
    virtual ~Listener() = default;
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {}
  } listener;
  GameRun run;
  Brightlane::setBrightlaneRewardListener(&listener);
  const std::size_t mark = run.mark();
  ASSERT_NE(openScreen<Customer_View>(run), nullptr);
  EXPECT_EQ(brightlaneRewardListener, nullptr);
  EXPECT_TRUE(inOrder(texts(run.linesSince(mark)),
                      {"event Mendora_CustomerView_Open", "sound preload cheer.mp3", "sound preload Claping.mp3",
                       "store flush", "store get-int CoinScore 0 -> 0", "scene Customer_View"}));
}

TEST(CustomerScene, ShowsTheIconAdOnlyWhenOneIsLoaded) {
  // The answer is compared by case: "yes" expects the same result as an empty answer, and only
  // "YES" shows the ad.
  const IconAdCase cases[] = {
      {"YES", {70, 305, 140, 187}, 100, 811, {100, 800}},
      {"yes", {0, 1920, 0, 0}, 7, 8, {20000, 200000}},
      {"", {0, 1920, 0, 0}, 7, 8, {20000, 200000}},
  };
  for (const IconAdCase& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    GameRun run;
    expectIconAdStart<Customer_View>(run, c, [](Customer_View* view) { return view->iconFrame(); });
  }
}

// What a tap on one button must log, and whether the toy lying beneath it reacts to the same
// touch.
struct ButtonCase {
  const char* name;
  bool sponsor;  // else the more-games button
  std::vector<std::string> calls;
  bool opensTheToy;
};

// A toy placed under the button shows whether the button ends the touch's handling.
TEST(CustomerScene, TheSponsorButtonEndsTheTouchTheMoreGamesButtonDoesNot) {
  const ButtonCase cases[] = {
      {"sponsor video", true,
       {"sound play button_tap_new.mp3", "host org/toyshop/app/ToyshopActivity.showVideoSponsorAdsMethod ()V"},
       false},
      {"more games", false, {"sound play button_touch123.mp3", "host org/toyshop/ads/AdBridge.moreApps ()V"}, true},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    Customerview_Var[4] = 1;
    Customer_View* view = openScreen<Customer_View>(run);
    ASSERT_NE(view, nullptr);
    // The toy ignores taps until the kid has arrived. Without this wait the sponsor row would pass
    // even if its button let the touch through.
    run.wait(3.6);
    engine::Sprite* button = c.sponsor ? view->sponsorButton() : view->moreGamesButton();
    view->tableToy(4)->setPosition(button->getPosition());
    const std::size_t mark = run.mark();
    tapAt(run, centreOf(button));
    const auto lines = texts(run.linesSince(mark));
    EXPECT_TRUE(inOrder(lines, c.calls));
    EXPECT_EQ(count(lines, "event Mendora_CustomerView_Finish"), c.opensTheToy ? 1 : 0);
    EXPECT_EQ(count(lines, "scene Tiger_View"), c.opensTheToy ? 1 : 0);
  }
}

// Served slots are cleared, other values stay; every marked customer walks in.
TEST(CustomerScene, ServesEveryMarkedCustomerAndLeavesOtherSlotsAlone) {
  GameRun run;
  Customerview_Var[5] = 1;
  Customerview_Var[8] = 1;
  // A 2 shows that a slot counts as marked only at 1, not at any value other than zero.
  Customerview_Var[2] = 2;
  Customer_View* view = openScreen<Customer_View>(run);
  ASSERT_NE(view, nullptr);
  run.wait(3.6);
  EXPECT_EQ(Customerview_Var[5], 0);
  EXPECT_EQ(Customerview_Var[8], 0);
  EXPECT_EQ(Customerview_Var[2], 2);
  EXPECT_TRUE(view->tableToy(5)->isVisible());
  EXPECT_TRUE(view->tableToy(8)->isVisible());
  EXPECT_FALSE(view->tableToy(2)->isVisible());
  EXPECT_TRUE(view->kidBody(1, 3)->isVisible());
  EXPECT_TRUE(view->kidBody(2, 2)->isVisible());
}

// Toys are tested in customer-number order, so of two toys under one finger the later one's
// scene is the one that stays: customer 11 is tested after 9.
TEST(CustomerScene, OneTapOnTwoToysOpensBothInCustomerOrder) {
  GameRun run;
  Customerview_Var[9] = 1;
  Customerview_Var[11] = 1;
  Customer_View* view = openScreen<Customer_View>(run);
  ASSERT_NE(view, nullptr);
  run.wait(3.6);
  // Puts both toys under one finger, so a single touch hits them both.
  view->tableToy(11)->setPosition(view->tableToy(9)->getPosition());
  const std::size_t mark = run.mark();
  tapOn(run, view->tableToy(9));
  const auto lines = texts(run.linesSince(mark));
  EXPECT_EQ(count(lines, "event Mendora_CustomerView_Finish"), 2);
  EXPECT_TRUE(inOrder(lines, {"event Mendora_CustomerView_Finish", "event Mendora_CycleRepair_Open",
                              "event Mendora_CustomerView_Finish", "event Mendora_Casio_Open"}));
  // Both repair scenes are created and log their opening, but only the later one is ever shown:
  // customer 9's scene is replaced before it appears.
  EXPECT_EQ(count(lines, "scene Casio_View"), 1);
  EXPECT_EQ(count(lines, "scene Cycle_Repair"), 0);
}

struct CoinCase {
  const char* name;
  bool stored;
  int value;
  int inMemory;
  const char* label;
};

TEST(CustomerScene, ShowsTheStoredBalanceOrTheOneInMemory) {
  // The first row has both balances, and the stored 340 wins over the 20 in memory. In the second
  // the store has no entry, so the 20 is shown; its value of 0 is never written.
  const CoinCase cases[] = {
      {"stored", true, 340, 20, "340"},
      {"nothing stored", false, 0, 20, "20"},
  };
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    if (c.stored) run.sim().engine().store().setIntegerForKey("CoinScore", c.value);
    RuntimeAddCoinValue = c.inMemory;
    Customer_View* view = openScreen<Customer_View>(run);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->coinLabel()->getString(), c.label);
    // Each case has its own run and store, so the global pointer must have been set anew when this
    // scene opened.
    EXPECT_EQ(UserDCoinManage, &run.sim().engine().store());
  }
}

}  // namespace
