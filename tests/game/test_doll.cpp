// The doll repair scene: a whole play from the shelf (the doll bought with coins) to the
// dressed doll and out through the exit popup, and the scene's own edges: the step and the
// bursts after the third leaf, the water drops held at 255 by the spray, a patch let go away
// from a tear, and the coins of the sewing stage by the order of the tears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Doll_Repair.h"
#include "repair/Doll_Repair.h"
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

using namespace plays::doll;

TEST(DollScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  // A shop that has opened a level before and saved 100 coins: the doll is bought on the shelf.
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);
  run.sim().engine().store().setIntegerForKey("CoinScore", 100);
  RepairPlayer play(run);
  const WholePlay whole = plays::doll::play();
  auto* doll = dynamic_cast<Doll_Repair*>(play.fromTheShelf(whole));
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, 0);  // the doll cost all of it
  EXPECT_EQ(ExitpopupLevel, 9);
  const std::size_t start = run.mark();
  play.perform(untilTheLastDone());
  ASSERT_EQ(doll->stepCounter, 52);

  const std::size_t done = run.mark();
  play.perform(theDone());
  EXPECT_EQ(doll->stepCounter, 53);
  const engine::Vec2 corner = doll->levelButton->getPosition();
  EXPECT_EQ(corner, designPoint(596.399048, 961.802673));  // it waits 1.0 s before its jump
  // The finish in its own order: the sound of the jump, the repair recorded, then the burst.
  EXPECT_TRUE(screen_test::inOrder(screen_test::texts(run.linesSince(done)),
                                   {"sound play open_the_popup.mp3", "event Mendora_DollRepair_Finish",
                                    "sound play button_touch.mp3", "sound play particles_sound.mp3",
                                    "sound play cheer.mp3"}));
  play.perform(theLevelButtonComes());
  EXPECT_EQ(doll->levelButton->getPosition(), designPoint(384, 512));
  EXPECT_EQ(doll->levelButton->getRotation(), 360.0f);
  EXPECT_EQ(doll->burst->describe(), "View_End.plist");
  EXPECT_EQ(doll->burst->getPosition(), designPoint(375.599182, 291.15506));

  play.expectTheFinish(whole);
  const auto lines = run.linesSince(start);
  EXPECT_EQ(withPrefix(lines, "sound play 342722__pinwheel__ting.mp3").size(), 3u);
  EXPECT_EQ(withPrefix(lines, "sound play put_on_tray_metal.mp3").size(), 36u);  // 3 a tap, 12 taps

  // The mended and dressed doll: eyes 3, hair style 2 with its back, dress 4; every tear
  // under a patch.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(doll->dollEyes[k]->isVisible(), k == 2) << k;
    EXPECT_EQ(doll->hairFronts[k]->isVisible(), k == 1) << k;
    EXPECT_EQ(doll->dresses[k]->isVisible(), k == 3) << k;
  }
  for (int b = 0; b < 4; ++b) EXPECT_EQ(doll->hairBacks[b]->isVisible(), b == 1) << b;
  for (engine::Sprite* plain : {doll->eyeDamage, doll->hair, doll->body}) EXPECT_FALSE(plain->isVisible());
  EXPECT_EQ(doll->patchCounter, 3);
  for (int k = 0; k < 3; ++k) {
    const engine::Node* copy = doll->getChildByTag(k + 1);
    ASSERT_NE(copy, nullptr) << k;
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(copy->getPosition(), designPoint(kTearAt[k].x, kTearAt[k].y));
    EXPECT_EQ(doll->mendedTears[k]->getOpacity(), 252);
  }

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A doll scene on its own, put up at once.
struct DollRun : screen_test::SceneAlone<Doll_Repair> {
  Doll_Repair*& doll = scene;
  // Brings a parked icon in, as its stage's slide would have.
  static void slideIn(engine::Node* node) { node->setPositionX(node->getPositionX() - 500.0f); }
};

// The drop that bins the third leaf ends the stage in the same move: the step stays 3 (no
// GenVar_0 brings back the tweezers pick) until GenVar_4 at 5.1 s, and the leaf's burst and the
// stage's are one call at 2.5 s, which moves the tool sounds to 3.5 s and 4.5 s.
TEST(DollScene, TheThirdLeafEndsTheStage) {
  DollRun run;
  ASSERT_NE(run.doll, nullptr);
  run.play.perform(inTurn({{waitFor(1.1)}, binLeaf(3, 2.6), binLeaf(2, 2.6)}));
  run.play.perform({drag(kTweezersPanel, kOntoLeaf[0], kDragMoves), waitFor(1.2)});
  const std::size_t mark = run.mark();
  run.play.perform(drag(kClosedTweezers[0], kOverTheBin, kDragMoves));
  ASSERT_EQ(run.doll->stepCounter, 3);
  const long long dropped = screen_test::frameOfFirst(run.linesSince(mark), "sound play p7s_paper1.mp3");
  ASSERT_NE(dropped, -1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(run.doll->leafDone[k], 6) << k;

  run.play.perform(waitFor(5.0));
  EXPECT_EQ(run.doll->stepCounter, 3);
  run.play.perform(waitFor(0.15));
  EXPECT_EQ(run.doll->stepCounter, 4);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(run.doll->leafState[k], 5) << k;
    EXPECT_EQ(run.doll->leafDone[k], 7) << k;
  }
  EXPECT_EQ(run.play.steps().back(), 4);
  EXPECT_EQ(std::count(run.play.steps().begin(), run.play.steps().end(), 3), 1);

  const auto lines = run.linesSince(mark);
  const auto at = [&](const std::string& text) { return screen_test::frameOfFirst(lines, text) - dropped; };
  EXPECT_EQ(at("sound play particles_sound.mp3"), 150);  // 2.5 s, not 1.0 s
  EXPECT_EQ(screen_test::count(screen_test::texts(lines), "sound play particles_sound.mp3"), 2);
  EXPECT_EQ(at("sound play score_coin_star.mp3"), 150);
  EXPECT_EQ(at("sound play Pachhu_gayu.mp3"), 210);
  EXPECT_EQ(at("sound play tool_aayu.mp3"), 270);
  // One burst at the bin for the leaf, one over the doll for the stage.
  std::vector<engine::Vec2> bursts;
  for (engine::Node* child : run.doll->getChildren()) {
    if (child->describe() == "Gen_Par.plist") bursts.push_back(child->getPosition());
  }
  ASSERT_GE(bursts.size(), 2u);
  EXPECT_EQ(bursts[bursts.size() - 2], designPoint(81.599327, 184.78894));
  EXPECT_EQ(bursts.back(), designPoint(488.563385, 596.400391));
}

// Each stain rubbed makes every water drop one step more opaque; opacity stops at 255 and a
// drop never bursts while the spray works.
TEST(DollScene, SprayRaisesTheDropsUpTo255) {
  struct Case {
    const char* name;
    int dropsBefore;
    int rubs;  // on stain 1
    int dropsAfter;
  };
  const Case cases[] = {
      {"from the start", 11, 10, 21},
      {"just below the top", 250, 5, 255},
      {"held at the top", 250, 9, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DollRun run;
    ASSERT_NE(run.doll, nullptr);
    Doll_Repair& d = *run.doll;
    d.stepCounter = 6;
    DollRun::slideIn(d.sprayPanel);
    for (engine::Sprite* drop : d.waterDrops) drop->setOpacity(static_cast<std::uint8_t>(c.dropsBefore));
    const std::size_t mark = run.mark();
    run.play.perform({down({670.3, 343.2}), rub(kSprayOnStain[0], c.rubs, 2)});
    ASSERT_EQ(d.stepCounter, 7);
    EXPECT_EQ(d.stains[0]->getOpacity(), 255 - 4 * c.rubs);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(d.waterDrops[k]->getOpacity(), c.dropsAfter) << k;
      EXPECT_EQ(d.waterDrops[k]->getPosition(), designPoint(kDropAt[k].x, kDropAt[k].y)) << k;  // not burst
    }
    EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").empty());
  }
}

}  // namespace

namespace {

// The sewing stage's coin awards by the order of the tears: tears 1 and 2 bring one each 3.25 s
// after their fourth tap and the all-sewn handling one 3.25 s after the last; when the last
// tear is 1 or 2 its award and the all-sewn one fall due together and pay once.
TEST(DollScene, SewingCoinsByTheOrderOfTheTears) {
  struct Case {
    std::vector<int> order;
    std::size_t awards;
  };
  const Case cases[] = {{{1, 2, 3}, 3}, {{2, 1, 3}, 3}, {{3, 1, 2}, 2}, {{2, 3, 1}, 2}, {{1, 3, 2}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.order));
    DollRun run;
    ASSERT_NE(run.doll, nullptr);
    run.doll->stepCounter = 10;
    DollRun::slideIn(run.doll->needlePanel);
    const int coinsBefore = RuntimeAddCoinValue;
    const std::size_t mark = run.mark();
    run.play.perform(tearsInOrder(c.order));
    EXPECT_EQ(run.doll->stepCounter, 20);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "store set-int CoinScore").size(), c.awards);
    EXPECT_EQ(RuntimeAddCoinValue, coinsBefore + 20 * static_cast<int>(c.awards));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(run.doll->tearDone[k], 7) << k;
      EXPECT_TRUE(run.doll->mendedTears[k]->isVisible()) << k;
      EXPECT_EQ(run.doll->tears[k]->getPosition(), designPoint(2000, 2000)) << k;
      EXPECT_EQ(run.doll->zoomLayers[k]->getScale(), 0.0f) << k;
    }
  }
}

// The patch stage put up with its designs in and the three sewn tears shown.
struct PatchRun : DollRun {
  PatchRun() {
    if (!doll) return;
    doll->stepCounter = 20;
    for (engine::Sprite* d : doll->patchDesigns) slideIn(d);
    for (engine::Sprite* m : doll->mendedTears) m->setVisible(true);
  }
};
constexpr Point kAwayFromTheTears{600.0, 700.0};

// A copy let go away from a tear flies back to its design in 0.5 s and hides there; the step
// comes back to 20 at the end of the flight, and the design can be used again.
TEST(DollScene, APatchLetGoFliesBackToItsDesign) {
  PatchRun run;
  ASSERT_NE(run.doll, nullptr);
  Doll_Repair& d = *run.doll;
  const std::size_t mark = run.mark();
  run.play.perform(drag(designAt(2), kAwayFromTheTears, kDragMoves));
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place123.mp3").size(), 1u);
  EXPECT_EQ(d.stepCounter, 21);
  run.play.perform(waitFor(0.55));
  EXPECT_EQ(d.stepCounter, 20);
  engine::Node* copy = d.getChildByTag(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(copy->getPosition(), d.patchDesigns[1]->getPosition());
  EXPECT_TRUE(d.patchDesigns[1]->isVisible());
  for (engine::Sprite* m : d.mendedTears) EXPECT_EQ(m->getOpacity(), 255);

  run.play.perform(drag(designAt(2), kTearAt[0], kDragMoves));
  EXPECT_EQ(d.patchCounter, 2);
  EXPECT_EQ(d.getChildByTag(2)->getPosition(), designPoint(kTearAt[0].x, kTearAt[0].y));
  EXPECT_EQ(d.mendedTears[0]->getOpacity(), 253);
}

// A copy caught again on its way back stays in the finger: its flight stops, so it stays on
// the tear it is laid on, and the flight's end does not reset the step of a pick made since.
TEST(DollScene, APatchCaughtInFlightStaysWhereItIsLaid) {
  PatchRun run;
  ASSERT_NE(run.doll, nullptr);
  Doll_Repair& d = *run.doll;
  run.play.perform({drag(designAt(2), kAwayFromTheTears, kDragMoves), frames(3)});
  ASSERT_EQ(d.stepCounter, 21);
  // Caught 0.05 s into the flight and laid on tear 1, then design 3 taken at once.
  run.play.perform(drag(kAwayFromTheTears, kTearAt[0], 5));
  EXPECT_EQ(d.stepCounter, 20);
  run.play.perform(down(designAt(3)));
  EXPECT_EQ(d.stepCounter, 21);
  run.play.perform(waitFor(1.0));
  EXPECT_EQ(d.stepCounter, 21);  // the finger still holds copy 2
  const engine::Node* laid = d.getChildByTag(1);
  ASSERT_NE(laid, nullptr);
  EXPECT_TRUE(laid->isVisible());
  EXPECT_EQ(laid->getPosition(), designPoint(kTearAt[0].x, kTearAt[0].y));
  EXPECT_EQ(d.mendedTears[0]->getOpacity(), 253);
  EXPECT_FALSE(d.mendedTears[0]->isVisible());
  EXPECT_TRUE(d.patchDesigns[1]->isVisible());
  EXPECT_FALSE(d.patchDesigns[2]->isVisible());
}

// The hair panel open: each style shows its own front and the back that goes with it (style 4
// has none), and the doll's own hair stays hidden once a style has been chosen.
TEST(DollScene, HairStylesShowTheirOwnBacks) {
  struct Case {
    std::vector<int> taps;  // hair choices, 1 to 5
    int front;              // the one front shown
    int back;               // the one back shown, 0 for none
  };
  const Case cases[] = {{{2}, 2, 2}, {{4, 2}, 2, 2}, {{2, 4}, 4, 0}, {{5}, 5, 4}, {{1, 3}, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    DollRun run;
    ASSERT_NE(run.doll, nullptr);
    Doll_Repair& d = *run.doll;
    d.stepCounter = 42;
    for (engine::Sprite* s : d.hairChoices) DollRun::slideIn(s);
    for (int t : c.taps) run.play.perform(tap({d.hairChoices[t - 1]->getPositionX(), d.hairChoices[t - 1]->getPositionY()}));
    EXPECT_EQ(d.stepCounter, 42);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(d.hairFronts[k]->isVisible(), k + 1 == c.front) << k;
    for (int b = 0; b < 4; ++b) EXPECT_EQ(d.hairBacks[b]->isVisible(), b + 1 == c.back) << b;
    EXPECT_FALSE(d.hair->isVisible());
  }
}

// Tweezers taken again while they are still on their way back from the bin (between GenVar_0
// and the panel showing again) stay in the finger and close on the next leaf there.
TEST(DollScene, TweezersTakenBeforeTheyAreBackKeepTheNextLeaf) {
  DollRun run;
  ASSERT_NE(run.doll, nullptr);
  Doll_Repair& d = *run.doll;
  run.play.perform(inTurn({{waitFor(1.1)}, binLeaf(3, 1.2)}));
  ASSERT_EQ(d.stepCounter, 0);
  run.play.perform({drag(kTweezersPanel, kOntoLeaf[1], kDragMoves), waitFor(1.5)});
  ASSERT_EQ(d.leafState[1], 2);
  EXPECT_TRUE(d.heldTweezers[1]->isVisible());
  EXPECT_EQ(d.heldTweezers[1]->getPosition(), designPoint(584.169067, 603.200378));
  EXPECT_FALSE(d.tweezersPanel->isVisible());  // 2.5 s after the drop it stays hidden
  run.play.perform(drag(kClosedTweezers[1], kOverTheBin, kDragMoves));
  EXPECT_EQ(d.leafDone[1], 5);
}

// The level button or the back key opens the exit popup at any time; the scene stands still
// under it and runs on where it stopped after no.
TEST(DollScene, TheExitPopupFreezesTheSceneAndNoLetsItRunOn) {
  DollRun run;
  ASSERT_NE(run.doll, nullptr);
  Doll_Repair& d = *run.doll;
  run.play.perform(waitFor(0.5));  // the tweezers panel half way in
  std::size_t mark = run.mark();
  run.play.cmd("key");
  run.play.perform(waitFor(2.0));
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_Doll_Exit_Called"), -1);
  const float halfWay = d.tweezersPanel->getPositionX();
  EXPECT_GT(halfWay, designX(665.802979));
  const auto popups = screen_test::popupsOn(&d);
  ASSERT_EQ(popups.size(), 1u);
  mark = run.mark();
  screen_test::tapOn(run, popups.front()->noButton());
  EXPECT_NE(indexOf(run.linesSince(mark), "event N_Doll_Exit_NO"), -1);
  run.play.perform(waitFor(1.0));
  EXPECT_NEAR(d.tweezersPanel->getPositionX(), designX(665.802979), 0.01);
  run.play.perform(down(kTweezersPanel));
  EXPECT_EQ(d.stepCounter, 1);
}

}  // namespace
