// The calculator repair scene: a whole play from the shelf (bought with coins) to the finish and
// out through the exit popup, and the scene's own edges: the tissue's counts with its
// fractional step, keys taken in any order with the all-keys test in the ninth key's move, the
// cockroach test on the move after the last one, and the exit popup's two drawing orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Casio_View.h"
#include "repair/Casio_View.h"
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

using namespace plays::casio;

TEST(CasioScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  // A player who has the coins for the locked level.
  engine::KeyValueStore& store = run.sim().engine().store();
  store.setBoolForKey("LevelNumber1", true);
  store.setIntegerForKey("CoinScore", 100);
  RepairPlayer play(run);
  const WholePlay whole = plays::casio::play();
  auto* casio = dynamic_cast<Casio_View*>(play.fromTheShelf(whole));
  ASSERT_NE(casio, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, 0);  // the level was bought
  const std::size_t start = run.mark();
  play.perform(untilThePolish());
  ASSERT_EQ(casio->stepCounter, 45);
  play.perform(theFinish());
  play.expectTheFinish(whole);

  const auto lines = run.linesSince(start);
  // The level-end burst twice: once the screws are back, once at the finish.
  EXPECT_EQ(withPrefix(lines, "sound play cheer.mp3").size(), 2u);
  EXPECT_EQ(withPrefix(lines, "sound play 342722__pinwheel__ting.mp3").size(), 5u);
  EXPECT_EQ(casio->levelButton->getPosition(), (engine::Vec2{384, 512}));
  // The keys sit on their slots, the wire is whole and the back is off the screen.
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(casio->keys[k]->getPositionX(), kKeyHomes[k].x, 0.1) << k;
    EXPECT_NEAR(casio->keys[k]->getPositionY(), kKeyHomes[k].y, 0.1) << k;
  }
  EXPECT_TRUE(casio->joinedWire->isVisible());
  EXPECT_GT(casio->backCover->getPositionX(), 768.0f);
  // After the finish the scene changes no more.
  play.perform({drag({440, 520}, {300, 300}, kDragMoves), tap(kArrow)});
  EXPECT_EQ(casio->stepCounter, 45);

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A calculator scene on its own.
struct CasioRun : screen_test::SceneAlone<Casio_View> {
  Casio_View*& casio = scene;
  std::size_t bursts(std::size_t since) const { return withPrefix(linesSince(since), "sound play particles_sound.mp3").size(); }
};

// A smear takes 3 a contact (2.82 truncated): 81 contacts leave it at 12, the 82nd cleans it
// (9) and bursts it once. The bar reaches exactly 100 on the 233rd contact; the smears still
// dirty then are wiped to 0 and burst on the next move.
TEST(CasioScene, TissueCountsAndTheWipeAtCompletion) {
  CasioRun run;
  ASSERT_NE(run.casio, nullptr);
  Casio_View& c = *run.casio;
  for (engine::Sprite* s : c.tissueSpots) s->setOpacity(255);
  c.tissuePanel->setPosition(designPoint(641.999023, 586.816895));
  c.stepCounter = 10;
  run.run({"down 642 586.8"});
  ASSERT_EQ(c.stepCounter, 11);
  run.play.perform(rub({254.4, 257.8}, 81, 2));
  EXPECT_EQ(c.tissueSpots[0]->getOpacity(), 12);
  std::size_t mark = run.mark();
  run.play.perform(moveTo({254.4, 257.8}));
  EXPECT_EQ(c.tissueSpots[0]->getOpacity(), 11);
  EXPECT_EQ(c.tissueSpots[0]->getPosition(), designPoint(2000, 2000));
  EXPECT_EQ(run.bursts(mark), 1u);

  // Smears 2 and 3 lie under the tissue together: two contacts a move.
  run.play.perform(rub({375, 334.9}, 75, 2));
  EXPECT_EQ(c.stepCounter, 11);
  EXPECT_EQ(c.tissueSpots[1]->getOpacity(), 30);
  mark = run.mark();
  run.play.perform(moveTo({375, 334.9}));  // contacts 233 and 234
  EXPECT_EQ(c.stepCounter, 12);
  EXPECT_EQ(c.progressBars[0]->getPercentage(), 99.0f);
  EXPECT_EQ(c.tissueSpots[1]->getOpacity(), 0);
  EXPECT_EQ(c.tissueSpots[2]->getOpacity(), 0);
  EXPECT_EQ(run.bursts(mark), 0u);
  mark = run.mark();
  run.play.perform(moveTo({375, 334.9}));
  EXPECT_EQ(run.bursts(mark), 2u);
  EXPECT_FALSE(c.tissueArrows[1]->isVisible());
  mark = run.mark();
  run.play.perform(moveTo({375, 334.9}));
  EXPECT_EQ(run.bursts(mark), 0u);
}

// Keys taken in any order, each touched where no lower-numbered key still on the keypad lies
// (that one would be taken instead); the ninth key's landing counts all nine in the same move.
TEST(CasioScene, KeysInAnyOrderAndTheAllKeysTestInTheNinthMove) {
  CasioRun run;
  ASSERT_NE(run.casio, nullptr);
  Casio_View& c = *run.casio;
  run.play.perform(waitFor(1.1));
  const auto freeSpot = [&c](int k) {
    const engine::Rect box = c.keys[k]->getBoundingBox();
    for (float y = box.minY() + 1; y < box.maxY(); y += 2) {
      for (float x = box.minX() + 1; x < box.maxX(); x += 2) {
        bool lower = false;
        for (int j = 0; j < k; ++j) lower |= c.keyFlags[j] == 0 && c.keys[j]->getBoundingBox().containsPoint({x, y});
        if (!lower) return Point{x, y};
      }
    }
    ADD_FAILURE() << "key " << k + 1 << " has no spot of its own";
    return Point{0, 0};
  };
  const int order[9] = {8, 4, 0, 6, 2, 7, 1, 5, 3};
  for (int i = 0; i < 8; ++i) {
    const int k = order[i];
    run.play.perform({drag(freeSpot(k), kBasket, kDragMoves), waitFor(0.3)});
    EXPECT_EQ(c.keyFlags[k], 2) << "key " << k + 1;
    EXPECT_EQ(c.stepCounter, 0);
  }
  const int last = order[8];
  run.play.perform({down(freeSpot(last)), moveTo({400, 400})});
  EXPECT_EQ(c.keyFlags[last], 1);
  const int awards = c.pendingCoinAwards();
  run.play.perform(moveTo(kBasket));
  EXPECT_EQ(c.stepCounter, 1);
  for (int f : c.keyFlags) EXPECT_EQ(f, 3);
  EXPECT_EQ(c.pendingCoinAwards(), awards + 1);
  run.play.perform({up(kBasket), waitFor(2.2)});
  EXPECT_EQ(c.stepCounter, 2);
  for (int f : c.keyFlags) EXPECT_EQ(f, 5);
}

// The move that sprays the fourth cockroach ends the move handling: the all-cockroaches test
// runs on the next move, of whatever touch, and only once.
TEST(CasioScene, CockroachTestOnTheMoveAfterTheLast) {
  CasioRun run;
  ASSERT_NE(run.casio, nullptr);
  Casio_View& c = *run.casio;
  c.sprayCan->setPosition(designPoint(645.59906, 602.140808));
  c.stepCounter = 7;
  for (const Point target : {Point{586.4, 374.3}, Point{537.2, 281.4}, Point{408.8, 366.1}}) {
    run.play.perform({drag(kCan, target, kDragMoves), waitFor(3.1)});
  }
  ASSERT_EQ(c.stepCounter, 7);
  run.play.perform({down(kCan), moveTo({376.4, 282.3})});
  EXPECT_EQ(c.stepCounter, 9);
  for (int f : c.roachFlags) EXPECT_EQ(f, 1);
  run.play.perform({up({376.4, 282.3}), waitFor(2.6)});
  EXPECT_EQ(c.stepCounter, 7);
  for (int f : c.roachFlags) EXPECT_EQ(f, 1);
  const int awards = c.pendingCoinAwards();
  run.play.perform({down({100, 900}), moveTo({110, 900})});
  for (int f : c.roachFlags) EXPECT_EQ(f, 2);
  EXPECT_EQ(c.pendingCoinAwards(), awards + 1);
  run.play.perform(moveTo({120, 900}));
  EXPECT_EQ(c.pendingCoinAwards(), awards + 1);
  run.play.perform({up({120, 900}), waitFor(5.7)});
  EXPECT_EQ(c.stepCounter, 10);
  for (int f : c.roachFlags) EXPECT_EQ(f, 5);
}

// The back key lays the exit popup at global order 100, silently; the level button at 1000,
// with its click.
TEST(CasioScene, ExitPopupOrderByTheWayItOpens) {
  struct Case {
    const char* name;
    bool levelButton;
    float globalZ;
    std::size_t clicks;
  };
  for (const Case& k : {Case{"back key", false, 100.0f, 0u}, Case{"level button", true, 1000.0f, 1u}}) {
    SCOPED_TRACE(k.name);
    CasioRun run;
    ASSERT_NE(run.casio, nullptr);
    const std::size_t mark = run.mark();
    if (k.levelButton) {
      screen_test::tapOn(run, run.casio->levelButton);
    } else {
      run.run({"key back"});
    }
    const auto popups = screen_test::popupsOn(run.casio);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getGlobalZOrder(), k.globalZ);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play button_touch123.mp3").size(), k.clicks);
    open_check = 0;  // the next case starts a new run
  }
}

// The screwdriver picked up again between the last screw's setter and the stage's closing one,
// and held through the latter: it is put away, not left drawn where the finger holds it.
TEST(CasioScene, DriverHeldThroughItsStagesEnd) {
  CasioRun run;
  ASSERT_NE(run.casio, nullptr);
  Casio_View& c = *run.casio;
  c.driverPanel->setPosition(designPoint(637.199097, 545.352112));
  for (int k = 0; k < 3; ++k) c.screwFrames[k][0]->setPosition(c.screwFrames[k][1]->getPosition());
  c.screwFlags[0] = c.screwFlags[1] = 1;
  c.stepCounter = 3;
  run.play.perform({drag(kDriverPanel, {595.4, 426.7}, kDragMoves), waitFor(0.1)});
  ASSERT_EQ(c.stepCounter, 5);
  run.play.perform({down({50, 900}), moveTo({60, 900}), up({60, 900})});  // the count
  ASSERT_EQ(c.screwFlags[0], 2);
  run.play.perform(waitFor(2.5));  // the step is back at 3, the panel on its way out
  ASSERT_EQ(c.stepCounter, 3);
  run.play.perform({down(Point{screen_test::centreOf(c.driverPanel).x, screen_test::centreOf(c.driverPanel).y}),
                    moveTo({300, 600})});
  ASSERT_EQ(c.stepCounter, 4);
  EXPECT_TRUE(c.drivers[0]->isVisible());
  run.play.perform(waitFor(2.0));  // the closing setter comes while the finger still holds it
  EXPECT_EQ(c.stepCounter, 6);
  EXPECT_FALSE(c.drivers[0]->isVisible());
  EXPECT_FALSE(c.drivers[1]->isVisible());
  EXPECT_EQ(c.drivers[0]->getPosition(), designPoint(637.199097, 545.352112));
  const std::size_t mark = run.mark();
  run.play.perform({moveTo({320, 600}), up({320, 600})});
  EXPECT_FALSE(c.drivers[0]->isVisible());
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place.mp3").empty());
}

// The spray can picked up again after the last cockroach, while the count has already sent it
// away with the tray, and let go before the stage's setter: it leaves with the tray rather than
// gliding back onto the screen.
TEST(CasioScene, SprayCanLetGoAfterItsCompletionLeaves) {
  CasioRun run;
  ASSERT_NE(run.casio, nullptr);
  Casio_View& c = *run.casio;
  c.sprayCan->setPosition(designPoint(645.59906, 602.140808));
  c.roachFlags[0] = c.roachFlags[1] = c.roachFlags[2] = 1;
  c.stepCounter = 7;
  // The last cockroach, 4: the can's tip at the finger plus (-110, -20) onto it.
  run.play.perform({drag(kCan, {586.4, 374.3}, kDragMoves), waitFor(0.1)});
  ASSERT_EQ(c.stepCounter, 9);
  run.play.perform({down({50, 900}), moveTo({60, 900}), up({60, 900})});  // the count
  ASSERT_EQ(c.roachFlags[0], 2);
  run.play.perform(waitFor(2.6));
  ASSERT_EQ(c.stepCounter, 7);
  const engine::Vec2 can = screen_test::centreOf(c.sprayCan);
  run.play.perform({down({can.x, can.y}), moveTo({400, 500}), waitFor(2.0), up({400, 500}), waitFor(0.6)});
  EXPECT_EQ(c.stepCounter, 7);
  EXPECT_GT(c.sprayCan->getPositionX(), 768.0f);
  EXPECT_EQ(c.sprayCan->getRotation(), 0.0f);
  run.play.perform(waitFor(1.0));
  EXPECT_EQ(c.stepCounter, 10);
  EXPECT_GT(c.sprayCan->getPositionX(), 768.0f);
}

}  // namespace
