// The mobile phone repair scene: a whole play from the shelf (bought with coins) to the finish
// and out through the exit popup, and the scene's own edges: the front wipe's count, a wrong
// switch button and the lock it sets, the back screws' count on the move after the last one,
// and the finish on the move after the fourth refit screw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Mobile_View.h"
#include "repair/Mobile_View.h"
#include "screen_helpers.h"

namespace {

using game_test::GameRun;
using game_test::withPrefix;
using screen_test::Gesture;
using screen_test::Point;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using namespace screen_test::gesture;

using namespace plays::mobile;

TEST(MobileScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  engine::KeyValueStore& store = run.sim().engine().store();
  store.setBoolForKey("LevelNumber1", true);
  store.setIntegerForKey("CoinScore", 100);
  RepairPlayer play(run);
  const WholePlay whole = plays::mobile::play();
  auto* phone = dynamic_cast<Mobile_View*>(play.fromTheShelf(whole));
  ASSERT_NE(phone, nullptr);
  const std::size_t start = run.mark();
  // The whole table but its last phase, which the finish is checked after.
  const std::vector<Gesture> finish = theFinish();
  play.perform(std::vector<Gesture>(whole.gestures.begin(), whole.gestures.end() - static_cast<std::ptrdiff_t>(finish.size())));
  play.perform(finish);
  ASSERT_EQ(phone->stepCounter, 55);
  play.expectTheFinish(whole);

  const auto lines = run.linesSince(start);
  EXPECT_EQ(withPrefix(lines, "sound play cheer.mp3").size(), 1u);
  EXPECT_EQ(withPrefix(lines, "sound play crunch.mp3").size(), 1u);
  EXPECT_EQ(phone->levelButton->getPosition(), (engine::Vec2{384, 512}));
  // The front is back with its new switch and the light that was fitted, lit.
  EXPECT_NEAR(phone->phoneBody->getPositionX(), 392.39917f, 0.01f);
  EXPECT_TRUE(phone->fittedSwitch->isVisible());
  EXPECT_TRUE(phone->lightFrames[1][3]->isVisible());
  EXPECT_NEAR(phone->lightFrames[1][3]->getPositionX(), 158.399307f, 0.01f);
  EXPECT_GT(phone->phoneBack->getPositionX(), 768.0f);
  for (int f : phone->refitScrewFlags) EXPECT_EQ(f, 5);

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A phone scene on its own.
struct MobileRun : screen_test::SceneAlone<Mobile_View> {
  Mobile_View*& phone = scene;
};

// One spot alone fills the bar only half (123 increments); the second spot's 122nd contact is
// the 245th increment and completes the stage while that spot reads 11: it is cleared and
// bursts on the next move, the first spot does not burst again.
TEST(MobileScene, FrontWipeNeedsBothSpots) {
  MobileRun run;
  ASSERT_NE(run.phone, nullptr);
  Mobile_View& m = *run.phone;
  run.play.perform({waitFor(2.1), down(kLeftPanel), rub({380.4, 260.5}, 140, 2)});
  EXPECT_EQ(m.stepCounter, 1);
  EXPECT_NEAR(m.frontBar()->getPercentage(), 50.2, 0.01);
  EXPECT_EQ(m.frontSpots[0]->getPosition(), designPoint(2000, 2000));
  run.play.perform(rub({270.0, 528.2}, 121, 2));
  EXPECT_EQ(m.stepCounter, 1);
  std::size_t mark = run.mark();
  run.play.perform(moveTo({270.0, 528.2}));
  EXPECT_EQ(m.stepCounter, 2);
  EXPECT_EQ(m.frontSpots[1]->getOpacity(), 0);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").empty());
  mark = run.mark();
  run.play.perform(moveTo({270.0, 528.2}));
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play particles_sound.mp3").size(), 1u);
  EXPECT_FALSE(m.frontSpotArrows[1]->isVisible());
  EXPECT_EQ(m.frontSpots[1]->getPosition(), designPoint(2000, 2000));
}

// A wrong button on the slot: "no.mp3", and all three buttons locked for 1.0 s while it glides
// back; then any button can be taken again.
TEST(MobileScene, WrongSwitchButtonLocksAllForASecond) {
  MobileRun run;
  ASSERT_NE(run.phone, nullptr);
  Mobile_View& m = *run.phone;
  m.stepCounter = 5;
  run.play.perform({tap(kSwitchPlace), waitFor(1.1)});
  ASSERT_EQ(m.stepCounter, 6);
  const std::size_t mark = run.mark();
  run.play.perform({down(kButtonSpots[0]), moveTo({600, 400}), moveTo(kSwitchPlace)});
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play no.mp3").size(), 1u);
  for (int f : m.switchFlags) EXPECT_EQ(f, 2);
  // The finger moves on and lifts: the button glides back on its own.
  run.play.perform({moveTo({300, 300}), up({300, 300}), frames(6)});
  EXPECT_GT(m.switchButtons[0]->getPositionX(), kSwitchPlace.x + 1);
  EXPECT_GT(m.switchButtons[0]->getPositionY(), kSwitchPlace.y + 1);
  run.play.perform({down(kButtonSpots[2]), up(kButtonSpots[2])});  // locked: not taken
  for (int f : m.switchFlags) EXPECT_EQ(f, 2);
  run.play.perform(waitFor(1.0));
  for (int f : m.switchFlags) EXPECT_EQ(f, 0);
  EXPECT_NEAR(m.switchButtons[0]->getPositionX(), 716.398987f, 0.01f);
  run.play.perform({down(kButtonSpots[1]), moveTo({600, 400}), moveTo(kSwitchPlace), up(kSwitchPlace)});
  EXPECT_EQ(m.stepCounter, 7);
  for (int f : m.switchFlags) EXPECT_EQ(f, 2);
}

// The move that takes the fourth back screw ends the move handling; the count comes with the
// next move, of whatever touch. The same holds for the refit screws, whose count is the finish.
TEST(MobileScene, ScrewCountsWaitForTheNextMove) {
  for (const bool refit : {false, true}) {
    SCOPED_TRACE(refit ? "refit screws" : "back screws");
    MobileRun run;
    ASSERT_NE(run.phone, nullptr);
    Mobile_View& m = *run.phone;
    int* flags = refit ? m.refitScrewFlags : m.backScrewFlags;
    for (int k = 0; k < 3; ++k) flags[k] = 1;
    for (int k = 0; k < 4; ++k) m.screwFrames[k][0]->setPosition(designPoint(kScrewPoints[k].x, kScrewPoints[k].y));
    m.driverPanel->setPosition(designPoint(kDriverPanel.x, kDriverPanel.y));
    m.stepCounter = refit ? 51 : 22;
    const Point screw4 = kScrewPoints[3];
    const Point finger = refit ? Point{screw4.x + 5, screw4.y + 220} : Point{screw4.x, screw4.y + 200};
    run.play.perform({down(kDriverPanel), moveTo(finger)});
    EXPECT_EQ(m.stepCounter, refit ? 53 : 24);
    EXPECT_EQ(flags[3], 1);
    const int awards = m.pendingCoinAwards();
    const std::size_t mark = run.mark();
    run.play.perform({up(finger), waitFor(0.5)});
    for (int k = 0; k < 4; ++k) EXPECT_EQ(flags[k], 1);
    run.play.perform(nextMove());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(flags[k], 2);
    EXPECT_EQ(m.pendingCoinAwards(), awards + 1);
    const auto lines = run.linesSince(mark);
    EXPECT_EQ(withPrefix(lines, "event Mendora_Mobile_Finish").size(), refit ? 1u : 0u);
    EXPECT_EQ(ToyClean_Var[10], refit ? 2 : 0);
    run.play.perform(nextMove());
    EXPECT_EQ(m.pendingCoinAwards(), awards + 1);
    ToyClean_Var[10] = 0;
  }
}

// The iron picked up again between the second joint's setter and the stage's closing one, and
// held through the latter: it leaves with its stage instead of staying drawn under the finger.
TEST(MobileScene, IronHeldThroughItsStagesEndLeaves) {
  MobileRun run;
  ASSERT_NE(run.phone, nullptr);
  Mobile_View& m = *run.phone;
  m.iron->setPosition(designPoint(345.599213, 362.366302));
  m.jointFlags[0] = 1;
  m.jointBoxes[0]->setPosition(designPoint(2000, 2000));
  m.stepCounter = 33;
  run.play.perform({drag({330, 400}, {500.0, 576.7}, kDragMoves)});
  ASSERT_EQ(m.stepCounter, 35);
  run.play.perform(nextMove());
  ASSERT_EQ(m.jointFlags[1], 2);
  run.play.perform(waitFor(2.6));
  ASSERT_EQ(m.stepCounter, 33);
  const engine::Vec2 iron = screen_test::centreOf(m.iron);
  run.play.perform({down({iron.x, iron.y}), moveTo({300, 500})});
  ASSERT_EQ(m.stepCounter, 34);
  run.play.perform(waitFor(2.8));  // the closing setter comes while the finger still holds it
  EXPECT_EQ(m.stepCounter, 36);
  EXPECT_LT(m.iron->getPositionX(), 0.0f);
  const std::size_t mark = run.mark();
  run.play.perform({moveTo({320, 500}), up({320, 500}), waitFor(0.5)});
  EXPECT_LT(m.iron->getPositionX(), 0.0f);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place.mp3").empty());
}

}  // namespace
