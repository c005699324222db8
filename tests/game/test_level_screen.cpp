// The shelf: its start, the first-run reset, toy taps on free and priced levels, the 0.9 s
// hand-over, the not-enough-coins popup and the rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/Brightlane.h"
#include "common/globals.h"
#include "engine/temp_folder.h"
#include "screen_helpers.h"
#include "screens/Customer_View.h"
#include "screens/Level_Screen2.h"
#include "screens/Main_Screen2.h"

namespace {

using namespace screen_test;

// Both delays are counts of 60 Hz frames, 0.9 * 60 = 54 and 0.1 * 60 = 6, and are added to the
// frame in which the toy was tapped. Comparing frames instead of seconds lets the tests demand an
// exact moment.
constexpr long long kHandOverFrames = 54;   // 0.9 s
constexpr long long kEnoughCoinFrames = 6;  // 0.1 s
// Where the popup's buttons stand once it is open (the popup grows about the screen centre).
const engine::Vec2 kCancelAt{284.0f, 324.887268f};
// The two buttons lie 100 to either side of x = 384 at the same height. The points hold only for
// the fully open popup.
const engine::Vec2 kVideoAt{484.0f, 324.887268f};

// Builds the store key of a level's unlock flag, so key(4) gives "LevelNumber4". Set-up, expected
// trace lines and final checks share it and so cannot drift apart.
std::string key(int level) { return "LevelNumber" + std::to_string(level); }

// Puts the unlock keys and the balance in the store, then the shelf on the screen.
Level_Screen2* openShelf(GameRun& run, const std::vector<int>& openLevels, const int* coinScore) {
  // The store must be filled before the screen is created, because the shelf reads the unlock keys
  // and the balance while it starts.
  engine::KeyValueStore& store = run.sim().engine().store();
  for (int level : openLevels) store.setBoolForKey(key(level), true);
  // A null pointer leaves CoinScore out of the store altogether, which is not the same as storing
  // 0: only a missing balance triggers the first-run reset.
  if (coinScore) store.setIntegerForKey("CoinScore", *coinScore);
  Level_Screen2* shelf = openScreen<Level_Screen2>(run);
  // An ASSERT macro returns without a value and so cannot be used in a function that returns a
  // pointer. The failure is recorded here, and each caller has to stop on null itself.
  EXPECT_NE(shelf, nullptr);
  return shelf;
}

// Keeps the trace lines that change the store, in their order, and drops reads and flushes. A
// caller can then compare the whole list, so an unexpected extra write fails as surely as a
// missing one.
std::vector<std::string> storeWrites(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    // rfind with start position 0 can match only at the beginning of the line, which makes it a
    // prefix test.
    if (l.rfind("store set-", 0) == 0) out.push_back(l);
  }
  return out;
}

// Collects the sounds started in exactly one frame, in order. The id is stripped from each line so
// that the result can be compared with plain file names.
std::vector<std::string> soundsIn(const std::vector<TraceLine>& lines, long long frame) {
  std::vector<std::string> out;
  for (const TraceLine& l : lines) {
    if (screen_test::frameOf(l) == frame && l.text.rfind("sound play ", 0) == 0) {
      out.push_back(screen_test::withoutId(l.text));
    }
  }
  return out;
}

TEST(Shelf, StartOnAnEmptyStoreReadsEveryKeyAndResetsTheCoins) {
  GameRun run;
  // The mark is taken before the shelf opens, so the trace compared below covers the whole start.
  // With no levels and no balance passed in, openShelf itself writes nothing to the store.
  const std::size_t mark = run.mark();
  Level_Screen2* shelf = openShelf(run, {}, nullptr);
  ASSERT_NE(shelf, nullptr);

  // This is the complete start trace, compared line for line: 3 opening lines, 11 levels with a
  // flush and a read each, and 5 closing lines, 30 in all. Any added, missing or reordered store
  // access in the shelf's start breaks the test.
  std::vector<std::string> expected = {
      "event Mendora_LevelScreen_Open",
      "host org/toyshop/ads/AdBridge.showIconAd (IIII)V 0 1920 0 0",
      "sound play Door_Open.mp3",
  };
  for (int level = 1; level <= 11; ++level) {
    expected.push_back("store flush");
    expected.push_back("store get-int " + key(level) + " 0 -> 0");
  }
  // The reset writes 0 first and only then reads the balance, so the value shown on the label has
  // already been through the store.
  for (const char* line : {"store flush", "store set-int CoinScore 0", "store flush",
                           "store get-int CoinScore 0 -> 0", "scene Level_Screen2"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(texts(run.linesSince(mark)), expected);

  // Tags are checked from level 4 up because the levels below are free. (2000, 2000) is where the
  // tag of an opened level is parked, so on an empty store no tag may stand there.
  for (int level = 4; level <= 11; ++level) {
    EXPECT_NE(shelf->priceTag(level)->getPosition(), engine::Vec2(2000, 2000)) << level;
  }
  EXPECT_EQ(shelf->coinLabel()->getString(), "0");
  EXPECT_FALSE(shelf->popupIsOpen());
}

// One starting state of the store and the memory, with the balance expected after the shelf has
// started. The coins field feeds either the store or the global, depending on coinScoreStored.
struct ResetCase {
  const char* name;
  std::vector<int> openLevels;
  bool coinScoreStored;
  int coins;  // stored, or in memory when not stored
  int expectedCoins;
  bool expectReset;
};

// Only a first run starts at 0, and a first run is a store that holds no balance: coins stored
// before any level was opened (a rewarded video) survive. A negative balance loads as 0.
TEST(Shelf, ResetsTheBalanceOnlyWhenNoBalanceIsStored) {
  const ResetCase cases[] = {
      {"nothing stored", {}, false, 250, 0, true},
      {"a balance and no level open yet", {}, true, 100, 100, false},
      {"level 1 open", {1}, true, 250, 250, false},
      {"coins won in level 2 before level 1 was opened", {2}, true, 250, 250, false},
      {"only the last level open", {11}, true, 250, 250, false},
      {"levels open but no balance stored", {3, 7}, false, 40, 0, true},
      {"a negative balance", {1}, true, -40, 0, false},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    // The global is set to the opposite of what should come out. With a stored 250 it starts at 0,
    // so a final 250 must have been loaded; with nothing stored it starts at 250, so a final 0
    // proves that the reset also clears memory.
    RuntimeAddCoinValue = c.coinScoreStored ? 0 : c.coins;
    const std::size_t mark = run.mark();
    Level_Screen2* shelf = openShelf(run, c.openLevels, c.coinScoreStored ? &c.coins : nullptr);
    ASSERT_NE(shelf, nullptr);
    const auto lines = texts(run.linesSince(mark));

    // The negative case expects no such write: -40 becomes 0 in memory and on the label, but the
    // shelf does not store the corrected value while starting.
    EXPECT_EQ(count(lines, "store set-int CoinScore 0"), c.expectReset ? 1 : 0);
    EXPECT_EQ(RuntimeAddCoinValue, c.expectedCoins);
    EXPECT_EQ(shelf->coinLabel()->getString(), std::to_string(c.expectedCoins));
    for (int level = 1; level <= 11; ++level) {
      const bool open = std::find(c.openLevels.begin(), c.openLevels.end(), level) != c.openLevels.end();
      // The in-memory flags are indexed by level number, and both values are checked so that a
      // flag left over from an earlier case would show up.
      EXPECT_EQ(LevelNumInLvlScr[level], open ? 1 : 0) << level;
      if (level >= 4) {
        const bool parked = shelf->priceTag(level)->getPosition() == engine::Vec2(2000, 2000);
        // Parked and open must agree in both directions: an opened level hides its price, and a
        // locked one still shows it.
        EXPECT_EQ(parked, open) << "price tag of level " << level;
      }
    }
  }
}

// A child on a fresh store watches a rewarded video from a locked toy before opening any
// level, goes home and comes back, then starts the game again: the 100 coins stay.
TEST(Shelf, ARewardedVideoBeforeTheFirstLevelKeepsItsCoins) {
  // The folder is declared outside both blocks so that the store file outlives the first run and
  // the second run can load it.
  const engine::TempFolder folder("toyshop-video-coins-");
  const std::filesystem::path file = folder / "store.txt";
  sim::Options options;
  options.store = file;
  // The script goes through the title screen instead of opening the shelf directly, so that both
  // runs reach it as a player would. The tap at (384, 242) is what leads from the title screen to
  // the shelf.
  const std::initializer_list<std::string> toTheShelf = {"host-answer isLoadinterstitialAd YES", "wait 11.5",
                                                         "tap 384 242", "wait 1"};
  {
    GameRun run(options);
    run.run(toTheShelf);
    Level_Screen2* shelf = run.screen<Level_Screen2>();
    ASSERT_NE(shelf, nullptr);
    // Without a loaded notice the video button would show a message box instead of asking for a
    // video, and no reward could follow.
    run.run({"notice loaded", "frames 1"});
    tapOn(run, shelf->toySprite(4));
    run.wait(2.0);
    ASSERT_TRUE(shelf->popupIsOpen());
    tapAt(run, kVideoAt);
    run.run({"notice earned", "wait 0.5"});
    EXPECT_EQ(run.sim().engine().store().peek("CoinScore"), 100);
    tapOn(run, shelf->homeButton());
    // The first visit to the shelf already wrote a 0 because the store was empty. Marking here
    // leaves that write out, so the count below concerns the second visit only.
    const std::size_t back = run.mark();
    run.run({"wait 2.5", "tap 384 242", "wait 1"});
    ASSERT_NE(run.screen<Level_Screen2>(), nullptr);
    EXPECT_EQ(count(texts(run.linesSince(back)), "store set-int CoinScore 0"), 0);
    EXPECT_EQ(run.screen<Level_Screen2>()->coinLabel()->getString(), "100");
  }
  {
    // The first run has ended with its block, so this one starts from what the store file holds.
    GameRun again(options);
    again.run(toTheShelf);
    ASSERT_NE(again.screen<Level_Screen2>(), nullptr);
    EXPECT_EQ(RuntimeAddCoinValue, 100);
    EXPECT_EQ(again.sim().engine().store().peek("CoinScore"), 100);
  }
}

// One toy tap with everything it should cause. The customer number is not the level number (level
// 1 brings customer 4), so both are listed.
struct TapCase {
  const char* name;
  int level;
  int customer;  // the level's customer number
  std::vector<int> openLevels;
  int coins;
  std::vector<std::string> sounds;  // in the tap's frame
  std::vector<std::string> writes;
  int coinsAfter;
  bool handsOver;
};

TEST(Shelf, ToyTapsOnFreeAndPricedLevels) {
  const std::string wood = "sound play button_touch_Wood.mp3";
  const std::string drop = "sound play Coin_Drop.mp3";
  const std::string counting = "sound play Coin_Count.mp3";
  // The cases sit on the edges of the price of 100: exactly 100 leaves 0, 250 leaves 150, and 99
  // is refused. A level that is already open costs nothing and writes nothing, even at a balance
  // of 0.
  const TapCase cases[] = {
      {"free level, first tap", 1, 4, {}, 0, {wood}, {"store set-bool LevelNumber1 true"}, 0, true},
      {"free level already open", 2, 9, {2}, 30, {wood}, {}, 30, true},
      {"priced level for exactly 100", 4, 2, {1}, 100, {wood, drop, counting},
       {"store set-int CoinScore 0", "store set-bool LevelNumber4 true"}, 0, true},
      {"priced level with plenty", 11, 10, {1}, 250, {wood, drop, counting},
       {"store set-int CoinScore 150", "store set-bool LevelNumber11 true"}, 150, true},
      {"priced level already open, no coins", 6, 7, {1, 6}, 0, {wood}, {}, 0, true},
      {"priced level with 99", 8, 3, {1}, 99, {wood}, {}, 99, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    Level_Screen2* shelf = openShelf(run, c.openLevels, &c.coins);
    ASSERT_NE(shelf, nullptr);
    // Free levels may have no price tag, hence the null check. The scale is noted before the tap
    // so that a refused purchase can be shown to leave the tag as it was.
    const float tagScale = shelf->priceTag(c.level) ? shelf->priceTag(c.level)->getScale() : 0.0f;
    const std::size_t mark = run.mark();
    // The frame number is read before the tap because tapping itself moves the game on by a frame,
    // and the sounds of the tap are logged under this number.
    const long long tapFrame = static_cast<long long>(run.sim().frame());
    tapOn(run, shelf->toySprite(c.level));

    // The tap marks its customer at once; a tap the balance cannot pay takes it back.
    EXPECT_EQ(Customerview_Var[c.customer], c.handsOver ? 1 : 0);
    // The shelf is busy after a refused tap too, so no second toy can be picked before the popup
    // arrives.
    EXPECT_EQ(shelf->busy(), 1);
    // One second is 60 frames, enough to include both the hand-over at frame 54 and the popup at
    // frame 6.
    run.wait(1.0);
    const auto lines = run.linesSince(mark);
    const auto all = texts(lines);

    EXPECT_EQ(soundsIn(lines, tapFrame), c.sounds);
    EXPECT_EQ(storeWrites(all), c.writes);
    EXPECT_EQ(RuntimeAddCoinValue, c.coinsAfter);
    if (c.handsOver) {
      EXPECT_EQ(frameOfFirst(lines, "event Mendora_LevelScreen_Finish"), tapFrame + kHandOverFrames);
      EXPECT_TRUE(inOrder(all, {"event Mendora_LevelScreen_Finish", "event Mendora_CustomerView_Open",
                                "scene Customer_View"}));
      EXPECT_EQ(count(all, "sound play open_the_popup.mp3"), 0);
    } else {
      EXPECT_EQ(count(all, "event Mendora_LevelScreen_Finish"), 0);
      // The popup opens 6 frames after the tap and its sound is logged one frame later, so a tap
      // in frame 100 gives the sound in frame 107.
      EXPECT_EQ(frameOfFirst(lines, "sound play open_the_popup.mp3"), tapFrame + kEnoughCoinFrames + 1);
      // The shelf pointer is used again only in the refused case; after a hand-over another screen
      // has taken its place.
      ASSERT_NE(run.screen<Level_Screen2>(), nullptr);
      EXPECT_EQ(shelf->coinLabel()->getString(), std::to_string(c.coinsAfter));
    }
    // Each case that expects writes includes the unlock key among them, so a non-empty list means
    // that the level was bought or opened by this tap.
    const bool unlocked = !c.writes.empty();
    if (c.level >= 4 && !c.handsOver) {
      EXPECT_EQ(shelf->priceTag(c.level)->getScale(), tagScale);
    }
    if (unlocked) {
      EXPECT_EQ(run.sim().engine().store().peek(key(c.level)), 1);
    }
    EXPECT_EQ(LevelNumInLvlScr[c.level], c.handsOver ? 1 : 0);
  }
}

TEST(Shelf, ABoughtLevelsPriceTagShrinksAway) {
  GameRun run;
  const int coins = 100;
  Level_Screen2* shelf = openShelf(run, {1}, &coins);
  ASSERT_NE(shelf, nullptr);
  engine::Sprite* tag = shelf->priceTag(5);
  // The tag must start with a visible size, otherwise the final scale of 0 would prove nothing.
  ASSERT_GT(tag->getScale(), 0.0f);
  tapOn(run, shelf->toySprite(5));
  // 0.6 s is long enough for the tag to shrink, yet short of the 0.9 s hand-over, so the shelf and
  // its tag still exist when the scale is read.
  run.wait(0.6);
  EXPECT_EQ(tag->getScale(), 0.0f);
}

TEST(Shelf, OnlyTheFirstToyTapCountsButHomeAndMoreGamesStillWork) {
  GameRun run;
  Level_Screen2* shelf = openShelf(run, {1}, nullptr);
  ASSERT_NE(shelf, nullptr);
  const std::size_t mark = run.mark();
  tapOn(run, shelf->toySprite(3));
  // The waits of 0.3 s and 0.2 s plus a few tap frames put the home tap at a little over 0.5 s,
  // before the hand-over is due at 0.9 s. The closing wait of 1 s then runs past that time, so a
  // hand-over that survived the screen change would appear in the trace.
  run.wait(0.3);
  tapOn(run, shelf->toySprite(2));
  tapOn(run, shelf->moreGamesButton());
  run.wait(0.2);
  tapOn(run, shelf->homeButton());
  run.wait(1.0);

  const auto all = texts(run.linesSince(mark));
  EXPECT_EQ(count(all, "sound play button_touch_Wood.mp3"), 1);
  // Customer 9 belongs to level 2, whose toy was tapped second and must be ignored.
  EXPECT_EQ(Customerview_Var[9], 0) << "the second toy marked its customer";
  // The home button's click comes before the title screen takes over, at the end of the touch.
  EXPECT_TRUE(inOrder(all, {"sound play button_touch123.mp3", "host org/toyshop/ads/AdBridge.moreApps ()V",
                            "event Mendora_MainScreen_Open", "sound play button_touch123.mp3",
                            "scene Main_Screen2"}));
  // The title screen replaced the shelf before its hand-over came due.
  EXPECT_EQ(count(all, "event Mendora_LevelScreen_Finish"), 0);
  EXPECT_EQ(count(all, "scene Customer_View"), 0);
  EXPECT_NE(run.screen<Main_Screen2>(), nullptr);
}

// A customer whose hand-over never came must not walk in with the next one.
TEST(Shelf, TheCustomerSceneShowsOnlyTheLastToyTapped) {
  GameRun run;
  Level_Screen2* shelf = openShelf(run, {1, 2}, nullptr);
  ASSERT_NE(shelf, nullptr);
  tapOn(run, shelf->toySprite(1));  // the tiger's customer, number 4
  run.wait(0.3);
  tapOn(run, shelf->homeButton());
  ASSERT_NE(run.screen<Main_Screen2>(), nullptr);
  // The mark is a global and outlives the shelf, so it is still set on the title screen. That
  // leftover is the condition this test needs.
  EXPECT_EQ(Customerview_Var[4], 1);

  shelf = openScreen<Level_Screen2>(run);
  ASSERT_NE(shelf, nullptr);
  tapOn(run, shelf->toySprite(2));  // the bicycle's customer, number 9
  // Tapping a toy clears the mark of the earlier customer as well as setting its own.
  EXPECT_EQ(Customerview_Var[4], 0);
  EXPECT_EQ(Customerview_Var[9], 1);
  // This wait matches the hand-over delay, so the customer scene is expected to be up right
  // afterwards.
  run.wait(0.9);
  Customer_View* customers = run.screen<Customer_View>();
  ASSERT_NE(customers, nullptr);
  // The customers need time to come in before their visibility means anything. Both the absence of
  // customer 4 and the presence of the tapped one are checked, so an empty scene cannot pass.
  run.wait(3.6);
  EXPECT_FALSE(customers->tableToy(4)->isVisible());
  EXPECT_TRUE(customers->tableToy(9)->isVisible());
  EXPECT_FALSE(customers->kidBody(2, 1)->isVisible()) << "customer 4 walked in";
  EXPECT_TRUE(customers->kidBody(2, 3)->isVisible());
}

TEST(Shelf, TheHintHandBlinksOverTheFirstToyFromOneSecond) {
  struct Case {
    const char* name;
    double tapAt;  // seconds after the start, or < 0 for no tap
  };
  // The toy is a locked one the balance cannot pay, so the shelf stays up.
  const Case cases[] = {{"no tap", -1.0}, {"a toy tapped at 0.5 s", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    Level_Screen2* shelf = openShelf(run, {1}, nullptr);
    ASSERT_NE(shelf, nullptr);
    engine::Sprite* hand = shelf->hintHand();
    EXPECT_FALSE(hand->isVisible());
    if (c.tapAt >= 0) {
      run.wait(c.tapAt);
      tapOn(run, shelf->toySprite(4));
      EXPECT_FALSE(hand->isVisible());
      // Both cases look at the hand 1.1 s after the start. The tap used one frame, so the rest is
      // 1.1 - 0.5 - 1/60, about 0.583 s.
      run.wait(1.1 - c.tapAt - 1.0 / 60);
    } else {
      run.wait(1.1);
    }
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), (engine::Vec2{236.22287f, 843.659668f}));
    // Half a second on, at 1.6 s, the hand is hidden again, which shows that it blinks and does
    // not merely appear. An earlier toy tap does not shift this rhythm.
    run.wait(0.5);
    EXPECT_FALSE(hand->isVisible());
  }
}

// Balance 0, level 1 open, a tap on the locked level 4: the popup opens 0.1 s later.
Level_Screen2* shelfWithPopup(GameRun& run, long long* tapFrame = nullptr) {
  // A stored 0 is still a stored balance, so the shelf does not run its first-run reset here.
  const int coins = 0;
  Level_Screen2* shelf = openShelf(run, {1}, &coins);
  if (!shelf) return nullptr;
  // The popup's buttons are tapped where no toy lies, so those taps reach no toy.
  for (int level = 1; level <= Level_Screen2::kLevels; ++level) {
    // If a toy lay under one of these points, a tap meant for the popup could also pick that toy
    // and blur the sound counts and busy checks of the popup tests.
    const engine::Rect box = shelf->toySprite(level)->getBoundingBox();
    EXPECT_FALSE(box.containsPoint(kCancelAt) || box.containsPoint(kVideoAt)) << "toy " << level;
  }
  // Read before the tap, so that callers can count the popup's frames from the tap itself.
  if (tapFrame) *tapFrame = static_cast<long long>(run.sim().frame());
  tapOn(run, shelf->toySprite(4));
  return shelf;
}

// The same, two seconds on: the popup has grown and is open.
Level_Screen2* shelfWithOpenPopup(GameRun& run) {
  Level_Screen2* shelf = shelfWithPopup(run);
  if (!shelf) return nullptr;
  // Buttons and popupIsOpen respond only once the growth has finished, and two seconds leave ample
  // room for that.
  run.wait(2.0);
  EXPECT_TRUE(shelf->popupIsOpen());
  return shelf;
}

TEST(Shelf, NotEnoughCoinsPopupOpensArmedAndIgnoresTapsWhileGrowing) {
  GameRun run;
  const std::size_t mark = run.mark();
  long long tapFrame = 0;
  Level_Screen2* shelf = shelfWithPopup(run, &tapFrame);
  ASSERT_NE(shelf, nullptr);
  // The popup appears 0.1 s after the tap, so at 0.3 s it has been growing for about 0.2 s.
  run.wait(0.3);
  // Still growing: neither popup button nor any toy reacts.
  tapAt(run, kCancelAt);
  tapAt(run, kVideoAt);
  tapOn(run, shelf->toySprite(1));
  EXPECT_FALSE(shelf->popupIsOpen());
  run.wait(2.0);

  const auto lines = run.linesSince(mark);
  const auto all = texts(lines);
  const long long opened = tapFrame + kEnoughCoinFrames;
  EXPECT_EQ(frameOfFirst(lines, "sound play open_the_popup.mp3"), opened + 1);
  // The second sound follows the opening by 102 frames, which is 1.7 s.
  EXPECT_EQ(frameOfFirst(lines, "sound play nocin.mp3"), opened + 102);
  EXPECT_EQ(count(all, "sound play button_touch123.mp3"), 0);
  // The single wood sound belongs to the tap on toy 4 that opened the popup, so the tap on toy 1
  // during the growth had no effect.
  EXPECT_EQ(count(all, "sound play button_touch_Wood.mp3"), 1);
  EXPECT_TRUE(shelf->popupIsOpen());
  // The opacity doubles as the state of a button: 255 means armed and 254 means used. The
  // difference is invisible to a player, but the tests rely on it.
  EXPECT_EQ(shelf->cancelButton()->getOpacity(), 255);
  EXPECT_EQ(shelf->videoButton()->getOpacity(), 255);
  EXPECT_EQ(shelf->cancelButton()->getScale(), 0.8f);
  EXPECT_EQ(shelf->videoButton()->getScale(), 0.8f);
  EXPECT_EQ(shelf->busy(), 1);
}

TEST(Shelf, CancelClosesThePopupOnceAndFreesTheToys) {
  GameRun run;
  Level_Screen2* shelf = shelfWithOpenPopup(run);
  ASSERT_NE(shelf, nullptr);
  ASSERT_TRUE(shelf->popupIsOpen());
  const std::size_t mark = run.mark();
  tapAt(run, kCancelAt);
  // The toys are released in the moment of the tap, while the popup is still on its way out.
  EXPECT_EQ(shelf->busy(), 0);
  EXPECT_EQ(shelf->cancelButton()->getOpacity(), 254);
  tapAt(run, kCancelAt);  // used: does nothing more
  run.wait(1.1);
  EXPECT_EQ(shelf->popup()->getScale(), 0.0f);
  // The exact list shows that the second cancel tap added neither another click nor another
  // closing sound.
  EXPECT_EQ(texts(run.linesSince(mark)),
            (std::vector<std::string>{"sound play button_touch123.mp3", "sound play Pachhu_gayu.mp3"}));

  // The toys answer again.
  tapOn(run, shelf->toySprite(1));
  EXPECT_EQ(Customerview_Var[4], 1);
}

struct VideoCase {
  const char* name;
  bool loadedNotice;  // the ad service reported a rewarded video loaded before the tap
  bool messageBox;
  bool asksForVideo;
  bool stillOpen;
};

TEST(Shelf, VideoButtonAsksForAVideoOnlyOnceOneWasReportedLoaded) {
  const VideoCase cases[] = {
      {"never loaded", false, true, false, true},
      {"loaded once", true, false, true, false},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    // The extra frame lets the notice be carried out before its flag is checked.
    if (c.loadedNotice) run.run({"notice loaded", "frames 1"});
    EXPECT_EQ(LockManage, c.loadedNotice);
    Level_Screen2* shelf = shelfWithOpenPopup(run);
    ASSERT_NE(shelf, nullptr);
    const std::size_t mark = run.mark();
    tapAt(run, kVideoAt);
    tapAt(run, kVideoAt);  // a used button does nothing
    run.wait(1.1);
    const auto all = texts(run.linesSince(mark));

    EXPECT_EQ(count(all, "sound play button_touch123.mp3"), 1);
    EXPECT_EQ(count(all, "messagebox \"Not Connected to the Internet\" \"\""), c.messageBox ? 1 : 0);
    EXPECT_EQ(count(all, "host org/toyshop/ads/AdBridge.RewardVideoAD ()V"), c.asksForVideo ? 1 : 0);
    EXPECT_EQ(count(all, "sound play Pachhu_gayu.mp3"), c.asksForVideo ? 1 : 0);
    // The pointer has the listener type, so the shelf is converted to that base before the
    // comparison. It stays null when no video was asked for, because the shelf registers itself
    // only along with a request.
    BrightlaneRewardListener* expected = nullptr;
    if (c.asksForVideo) expected = shelf;
    EXPECT_EQ(brightlaneRewardListener, expected);
    EXPECT_EQ(shelf->popupIsOpen(), c.stillOpen);
    EXPECT_EQ(shelf->videoButton()->getOpacity(), 254);
    // Using the video button frees the toys in both cases, even when the message box leaves the
    // popup open.
    EXPECT_EQ(shelf->busy(), 0);
  }
}

// After the message box the popup stays; a new tap on a locked toy opens it again, armed.
TEST(Shelf, ReopeningThePopupRearmsTheVideoButton) {
  GameRun run;
  Level_Screen2* shelf = shelfWithOpenPopup(run);
  ASSERT_NE(shelf, nullptr);
  tapAt(run, kVideoAt);
  ASSERT_EQ(shelf->videoButton()->getOpacity(), 254);
  const std::size_t mark = run.mark();
  // The popup is still up, but the used video button has freed the toys, so this tap is accepted
  // and starts the opening again.
  tapOn(run, shelf->toySprite(4));
  run.wait(0.2);
  EXPECT_EQ(shelf->videoButton()->getOpacity(), 255);
  // The video button is tapped about 0.9 s after the toy, when the popup takes taps again. The
  // mark was set after the first message box, so the one counted below must come from this second
  // tap.
  run.wait(0.7);
  tapAt(run, kVideoAt);
  const auto all = texts(run.linesSince(mark));
  EXPECT_EQ(count(all, "sound play open_the_popup.mp3"), 1);
  EXPECT_EQ(count(all, "messagebox \"Not Connected to the Internet\" \"\""), 1);
}

// One way of being on or off the shelf when the reward arrives, and whether it should then pay.
struct RewardCase {
  const char* name;
  int leave;  // 0: stay on the shelf, 1: home button, 2: a toy and its hand-over
  bool paid;
};

TEST(Shelf, AnEarnedRewardPaysOnlyWhileTheShelfIsRegistered) {
  const RewardCase cases[] = {
      {"still on the shelf", 0, true},
      {"left by the home button", 1, false},
      {"left to the customer scene", 2, false},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    run.run({"notice loaded", "frames 1"});
    Level_Screen2* shelf = shelfWithOpenPopup(run);
    ASSERT_NE(shelf, nullptr);
    tapAt(run, kVideoAt);
    ASSERT_EQ(brightlaneRewardListener, static_cast<BrightlaneRewardListener*>(shelf));
    run.wait(1.1);
    if (c.leave == 1) tapOn(run, shelf->homeButton());
    // Toy 1 is free and open, so it hands over without coins, and waiting 1 s takes the run past
    // the 0.9 s delay.
    if (c.leave == 2) {
      tapOn(run, shelf->toySprite(1));
      run.wait(1.0);
      ASSERT_NE(run.screen<Customer_View>(), nullptr);
    }
    // Taken just before the notice, so the check compares the change made by the reward and does
    // not depend on how the shelf was left.
    const int before = RuntimeAddCoinValue;
    const std::size_t mark = run.mark();
    run.run({"notice earned"});
    run.wait(0.2);
    const auto lines = run.linesSince(mark);
    const auto all = texts(lines);

    // The registration is gone in all three cases: it ends with the payment, and also when the
    // shelf is left before a reward comes.
    EXPECT_EQ(brightlaneRewardListener, nullptr);
    if (c.paid) {
      // The whole trace is compared, so one notice must produce exactly one award with one write
      // of the new balance.
      EXPECT_EQ(all, (std::vector<std::string>{"host org/toyshop/ads/AdBridge.hideBanner ()V",
                                               "sound play score_coin_star.mp3", "sound play Coin_Count.mp3",
                                               "store set-int CoinScore 100"}));
      const long long noticed = frameOfFirst(lines, "host org/toyshop/ads/AdBridge.hideBanner ()V");
      // A notice is carried out at the start of its frame, before game time takes that
      // frame's step, so the award 0.1 s later falls five printed frames on.
      EXPECT_EQ(frameOfFirst(lines, "sound play score_coin_star.mp3"), noticed - 1 + 6);
      EXPECT_EQ(RuntimeAddCoinValue, before + 100);
      EXPECT_EQ(shelf->coinLabel()->getString(), "100");
    } else {
      EXPECT_EQ(count(all, "store set-int CoinScore 100"), 0);
      EXPECT_EQ(count(all, "host org/toyshop/ads/AdBridge.hideBanner ()V"), 0);
      EXPECT_EQ(RuntimeAddCoinValue, before);
    }
  }
}

TEST(Shelf, TheCoinAwardShowsItsBurstForOneSecond) {
  GameRun run;
  run.run({"notice loaded", "frames 1"});
  Level_Screen2* shelf = shelfWithOpenPopup(run);
  ASSERT_NE(shelf, nullptr);
  tapAt(run, kVideoAt);
  run.wait(1.1);
  run.run({"notice earned", "frames 1"});
  engine::Node* burst = game_test::childShowing(shelf, "Coins_Particle.plist");
  ASSERT_NE(burst, nullptr);
  // The burst already exists as a hidden child before the award, so the test can hold on to the
  // node and watch its visibility.
  EXPECT_FALSE(burst->isVisible());
  // The award comes 0.1 s, or 6 frames, after the notice. One frame plus 0.15 s reaches frame 10,
  // when the burst is showing; another 60 frames reach frame 70, past its end at about frame 66.
  run.wait(0.15);
  EXPECT_TRUE(burst->isVisible());
  run.wait(1.0);
  EXPECT_FALSE(burst->isVisible());
}

}  // namespace
