// The giraffe repair scene: a whole play from the shelf (the level bought with coins) to the
// finish and out through the exit popup, with a "no" on the way; and the scene's own edges:
// the ink rub's count, the foam blobs' limits, the clock's ticks, the eye choices, the finish
// on the first move after the third screw, and a screwdriver still held when the level closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Giraffe_View.h"
#include "repair/Giraffe_View.h"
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

const std::string kTing = "sound play 342722__pinwheel__ting.mp3";
const std::string kTick = "sound play timer_clock_tick_loop12.mp3";

using namespace plays::giraffe;

TEST(GiraffeScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  // Coins earned on the free levels before: level 4 costs 100.
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);
  run.sim().engine().store().setIntegerForKey("CoinScore", 100);
  RepairPlayer play(run);
  const WholePlay whole = plays::giraffe::play();
  auto* giraffe = dynamic_cast<Giraffe_View*>(play.fromTheShelf(whole));
  ASSERT_NE(giraffe, nullptr);
  EXPECT_NE(indexOf(run.lines(), "store set-bool LevelNumber4 true"), -1);
  EXPECT_EQ(RuntimeAddCoinValue, 0);
  const std::size_t start = run.mark();

  play.perform(ropesInkAndTapes());
  EXPECT_EQ(giraffe->stepCounter, 6);
  for (const engine::Sprite* tape : giraffe->tapes) EXPECT_GT(tape->getPositionX(), 768.0f);  // gone with the tray

  play.perform(legEarAndEyes());
  EXPECT_TRUE(giraffe->newEyes[3]->isVisible());
  EXPECT_EQ(std::count_if(std::begin(giraffe->newEyes), std::end(giraffe->newEyes),
                          [](const engine::Sprite* e) { return e->isVisible(); }),
            1);
  EXPECT_FALSE(giraffe->wornEye->isVisible());
  EXPECT_TRUE(giraffe->rightEar->isVisible());
  EXPECT_FALSE(giraffe->earDamage->isVisible());

  play.perform(washing());
  ASSERT_EQ(giraffe->stepCounter, 30);
  for (const engine::Sprite* blob : giraffe->foam) EXPECT_EQ(blob->getScale(), 0.0f);
  for (const engine::Sprite* spot : giraffe->waterSpots) {
    EXPECT_EQ(spot->getOpacity(), 11);
    EXPECT_EQ(spot->getPosition(), (engine::Vec2{2000, 2000}));
  }

  std::size_t mark = run.mark();
  const engine::Vec2 corner = giraffe->levelButton->getPosition();
  play.perform(screws(3));
  const auto finishLines = run.linesSince(mark);
  const long long finished = screen_test::frameOfFirst(finishLines, "event Mendora_Giraffe_Finish");
  ASSERT_NE(finished, -1);
  // The level button waits 3.5 s in its corner, then jumps.
  const long long now = static_cast<long long>(run.sim().frame());
  ASSERT_LT(now, finished + 209);
  const std::vector<Gesture> comes = theLevelButtonComes();
  ASSERT_EQ(comes.size(), 3u);
  ASSERT_EQ(comes[0].count, finished + 209 - now);
  play.perform(comes[0]);
  EXPECT_EQ(giraffe->levelButton->getPosition(), corner);
  play.perform(comes[1]);
  EXPECT_NE(giraffe->levelButton->getPosition(), corner);
  play.perform(comes[2]);
  EXPECT_EQ(giraffe->stepCounter, 35);
  EXPECT_EQ(giraffe->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(giraffe->levelButton->getRotation(), 360.0f);
  // The last coin award and the level-end burst 3.5 s into the finish, the coins first.
  const auto after = run.linesSince(mark);
  const auto coins = withPrefix(after, "sound play score_coin_star.mp3");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(screen_test::frameOf(coins.front()), finished + 210);
  EXPECT_EQ(screen_test::frameOfFirst(after, "sound play cheer.mp3"), finished + 210);
  EXPECT_TRUE(screen_test::inOrder(screen_test::texts(after),
                                   {"event Mendora_Giraffe_Finish", "sound play open_the_popup.mp3",
                                    "sound play score_coin_star.mp3", "sound play Coin_Count.mp3",
                                    "sound play particles_sound.mp3", "sound play cheer.mp3"}));
  for (const int flag : giraffe->holeFlags) EXPECT_EQ(flag, 5);
  EXPECT_EQ(giraffe->bulbPopup->getScale(), 0.0f);

  play.expectTheFinish(whole);
  const auto all = run.linesSince(start);
  EXPECT_EQ(withPrefix(all, kTing).size(), 5u);
  EXPECT_EQ(withPrefix(all, kTick).size(), 8u);
  EXPECT_EQ(withPrefix(all, "sound play P043_screw_putdown.mp3").size(), 3u);
  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A giraffe scene on its own, put at a step with the tools it needs already in place.
struct GiraffeRun : screen_test::SceneAlone<Giraffe_View> {
  Giraffe_View*& giraffe = scene;
  void at(int step, engine::Node* tool, Point where) {
    giraffe->stepCounter = step;
    tool->setPosition(designPoint(where.x, where.y));
  }
};

// The gel smear fades with the ink, rub for rub, and the completion clears both with one ting.
TEST(GiraffeScene, TheInkRubTakesTheSmearWithIt) {
  struct Case {
    int rubs;
    int step;
    int ink;
  };
  for (const Case& c : {Case{100, 114, 155}, Case{250, 115, 0}}) {
    SCOPED_TRACE(c.rubs);
    GiraffeRun run;
    ASSERT_NE(run.giraffe, nullptr);
    run.at(113, run.giraffe->brushIcon, {735.598999, 611.098572});
    const std::size_t mark = run.mark();
    run.play.perform({down(kBrushIcon), rub(kInkRub, c.rubs, 2)});
    EXPECT_EQ(run.giraffe->stepCounter, c.step);
    EXPECT_EQ(run.giraffe->inkStain->getOpacity(), c.ink);
    EXPECT_EQ(run.giraffe->gelSmear->getOpacity(), c.ink);
    EXPECT_EQ(withPrefix(run.linesSince(mark), kTing).size(), c.step == 115 ? 1u : 0u);
  }
}

// A blob grows while below 1.4 and shrinks while above 0.01; a blob at 0.01 or less is then 0.
TEST(GiraffeScene, FoamBlobLimits) {
  struct Case {
    const char* name;
    int step;  // 24 shampoo, 26 water
    float before;
    float after;
    float bar;  // what one move adds
  };
  const Case cases[] = {
      {"1.344 grows once more", 24, 1.344f, 1.568f, 0.4f},
      {"1.568 grows no more", 24, 1.568f, 1.568f, 0.0f},
      {"0 grows under the gun", 24, 0.0f, 0.224f, 0.4f},
      {"the last shrink ends at 0", 26, 0.21264f, 0.0f, 0.36f},
      {"1.5 shrinks by 0.21456", 26, 1.5f, 1.28544f, 0.36f},
      {"0.01 does not shrink", 26, 0.01f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiraffeRun run;
    ASSERT_NE(run.giraffe, nullptr);
    Giraffe_View& g = *run.giraffe;
    g.stepCounter = c.step;
    engine::Sprite* blob = g.foam[1];  // blob 2: no other blob lies under the gun with it
    blob->setScale(c.before);
    engine::ProgressBar* bar = c.step == 24 ? g.shampooBar() : g.waterBar();
    const Point at = c.step == 24 ? plus(kFoam[1], 90, 15) : plus(kFoam[1], 170, 13);
    run.run({"down 10 10", "move " + screen_test::protocolPoint(at)});
    EXPECT_NEAR(blob->getScale(), c.after, 1e-6f);
    EXPECT_NEAR(bar->getPercentage(), c.bar, 1e-6f);
  }
}

// The four blobs near the right edge are washed from the screen: the water's wide hit box
// reaches them with the finger at x 760.
TEST(GiraffeScene, WaterReachesTheBlobsAtTheRightEdge) {
  for (const int k : {21, 33, 34, 40}) {
    SCOPED_TRACE(k);
    GiraffeRun run;
    ASSERT_NE(run.giraffe, nullptr);
    Giraffe_View& g = *run.giraffe;
    g.stepCounter = 26;
    engine::Sprite* blob = g.foam[k - 1];
    blob->setScale(1.5f);
    run.run({"down 10 10", "move " + screen_test::protocolPoint({760, kFoam[k - 1].y + 13})});
    EXPECT_NEAR(blob->getScale(), 1.28544f, 1e-6f);
    EXPECT_NEAR(g.waterBar()->getPercentage(), 0.36f, 1e-6f);
  }
}

// The ear dries under the clock: eight ticks a second apart from 0.5 s, the sparkle at 8.5 s.
TEST(GiraffeScene, ClockTicksEightTimes) {
  GiraffeRun run;
  ASSERT_NE(run.giraffe, nullptr);
  Giraffe_View& g = *run.giraffe;
  run.at(19, g.newEar, {683.831116, 349.600342});
  run.run({"down 683.831116 349.600342", "move 537.599121 545.352112"});
  ASSERT_EQ(g.stepCounter, 21);
  const long long fitted = static_cast<long long>(run.sim().frame());
  const std::size_t mark = run.mark();
  run.run({"up 537.6 545.4", "wait 12"});
  const auto lines = run.linesSince(mark);
  const auto ticks = withPrefix(lines, kTick);
  ASSERT_EQ(ticks.size(), 8u);
  for (std::size_t k = 0; k < ticks.size(); ++k) {
    EXPECT_EQ(screen_test::frameOf(ticks[k]), fitted + 30 + 60 * static_cast<long long>(k)) << k;
  }
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play particles_sparkle12.mp3"), fitted + 510);
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play score_coin_star.mp3"), fitted + 660);
  EXPECT_FALSE(g.clockFace->isVisible());
}

// The exit popup opens in the middle of the drying wait and stops the clock; after "no" the
// scene runs on where it stopped: the remaining ticks come, and then the eye button.
TEST(GiraffeScene, ExitPopupStopsTheClockAndNoRunsOn) {
  GiraffeRun run;
  ASSERT_NE(run.giraffe, nullptr);
  Giraffe_View& g = *run.giraffe;
  run.at(19, g.newEar, {683.831116, 349.600342});
  const std::size_t mark = run.mark();
  run.run({"down 683.831116 349.600342", "move 537.599121 545.352112", "up 537.6 545.4", "wait 3"});
  ASSERT_EQ(withPrefix(run.linesSince(mark), kTick).size(), 3u);
  screen_test::tapOn(run, g.levelButton);
  const auto popups = screen_test::popupsOn(&g);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(open_check, 1);
  run.run({"key back", "wait 5"});  // a key while it is open opens no second popup
  EXPECT_EQ(screen_test::popupsOn(&g).size(), 1u);
  EXPECT_EQ(withPrefix(run.linesSince(mark), kTick).size(), 3u);
  screen_test::tapOn(run, popups.front()->noButton());
  run.run({"wait 9.1"});
  const auto lines = run.linesSince(mark);
  EXPECT_NE(indexOf(lines, "event N_GiraffeView_Exit_Called"), -1);
  EXPECT_NE(indexOf(lines, "event N_GiraffeView_Exit_NO"), -1);
  EXPECT_EQ(withPrefix(lines, kTick).size(), 8u);
  EXPECT_EQ(g.stepCounter, 21);
  EXPECT_NEAR(g.eyeButton->getPositionX(), 718.535461f, 1e-3f);
  run.run({"tap 718.535461 630.084473"});
  EXPECT_EQ(g.stepCounter, 22);
}

// The eye tapped last is the one the giraffe keeps; done without a choice keeps the worn eye.
TEST(GiraffeScene, EyeChoicesTheLastTappedWins) {
  struct Case {
    const char* name;
    std::vector<int> taps;  // eye choices 1 to 5
    int shown;              // 0: the worn eye
  };
  const Case cases[] = {{"two then four", {2, 4}, 4}, {"the same twice", {3, 3}, 3}, {"none", {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiraffeRun run;
    ASSERT_NE(run.giraffe, nullptr);
    Giraffe_View& g = *run.giraffe;
    run.at(21, g.eyeButton, {718.535461, 630.084473});
    run.run({"tap 718.535461 630.084473", "wait 2.1"});
    ASSERT_EQ(g.stepCounter, 22);
    const std::size_t mark = run.mark();
    for (int k : c.taps) run.run({"tap 718.535461 " + std::to_string(720 - 80 * k), "wait 0.5"});
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), c.taps.size());
    run.run({"tap 706.866699 179.7342"});
    EXPECT_EQ(g.stepCounter, 23);
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(g.newEyes[e - 1]->isVisible(), e == c.shown) << e;
    EXPECT_EQ(g.wornEye->isVisible(), c.shown == 0);
    run.run({"wait 1.1", "tap 718.535461 400"});  // the choices have left: nothing changes
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(g.newEyes[e - 1]->isVisible(), e == c.shown) << e;
  }
}

// The finish waits for a move after the third screw; a screwdriver picked up again after it and
// still held when the level closes goes home and hides instead of staying over the giraffe.
TEST(GiraffeScene, FinishOnTheFirstMoveAfterTheThirdScrew) {
  GiraffeRun run;
  ASSERT_NE(run.giraffe, nullptr);
  Giraffe_View& g = *run.giraffe;
  g.stepCounter = 30;
  run.play.perform(screws(2));
  ASSERT_EQ(g.stepCounter, 32);
  // Down at the panel, one move that puts the screw into hole 3, and up: no finish yet.
  const std::size_t mark = run.mark();
  run.run({"down 688.79895 275.831116", "move " + screen_test::protocolPoint(plus(kHoles[2], 0, 200)),
           "up 567.6 712.9"});
  EXPECT_EQ(g.holeFlags[2], 1);
  EXPECT_EQ(indexOf(run.linesSince(mark), "event Mendora_Giraffe_Finish"), -1);
  run.run({"wait 2.6"});
  EXPECT_EQ(g.stepCounter, 32);
  EXPECT_EQ(indexOf(run.linesSince(mark), "event Mendora_Giraffe_Finish"), -1);
  // The next touch that moves, anywhere: the finish runs with the step left as it is.
  run.run({"down 100 100", "move 110 100"});
  EXPECT_NE(indexOf(run.linesSince(mark), "event Mendora_Giraffe_Finish"), -1);
  EXPECT_EQ(ToyClean_Var[7], 2);
  EXPECT_EQ(g.stepCounter, 32);
  run.run({"up 110 100", "wait 1"});
  // The screwdriver picked up again while the panel is still there, held through the close.
  run.run({"down 688.79895 275.831116", "move 300 400"});
  ASSERT_EQ(g.stepCounter, 33);
  EXPECT_TRUE(g.screwDriverFrames[0]->isVisible());
  run.run({"wait 3.5"});
  EXPECT_EQ(g.stepCounter, 35);
  EXPECT_FALSE(g.screwDriverFrames[0]->isVisible());
  EXPECT_EQ(g.screwDriverFrames[0]->getPosition(), designPoint(688.79895, 275.831116));
  run.run({"up 300 400"});
  EXPECT_EQ(g.stepCounter, 35);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "event Mendora_Giraffe_Finish").size(), 1u);
}

}  // namespace
