// The mobile phone repair scene: a whole play from the shelf (bought with coins) to the finish
// and out through the exit popup, and the scene's own edges: the front wipe's count, a wrong
// switch button and the lock it sets, the back screws' count on the move after the last one,
// and the finish on the move after the fourth refit screw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/placement.h"
#include "engine/engine.h"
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

constexpr int kDragMoves = 10;
constexpr Point kLeftPanel{122.4, 130.7};
constexpr Point kDriverPanel{123.6, 162.3};
constexpr Point kSwitchPlace{524.4, 192.0};
constexpr Point kButtonSpots[3] = {{716.4, 659.8}, {716.4, 528.2}, {720.0, 402.9}};
// Screws taken and put back in the order 1, 4, 2, 3, so that no drag passes over a screw that
// is still to come before it reaches its own.
constexpr int kScrewOrder[4] = {0, 3, 1, 2};
constexpr Point kScrewPoints[4] = {{248.4, 262.3}, {518.4, 375.0}, {626.4, 320.0}, {390.0, 184.8}};

Gesture moveTo(Point p) { return rub(p, 1, 0); }
// A touch somewhere with nothing to take, so that a group's count that waits for the next move
// gets one.
std::vector<Gesture> nextMove() { return {down({50, 900}), moveTo({60, 900}), up({60, 900})}; }

// Tissue, plucker (its tip at the finger plus (-120, -90)) and the right switch button.
std::vector<Gesture> frontWipePeelSwitch() {
  return {waitFor(2.1), down(kLeftPanel), rub({380.4, 260.5}, 123, 2), rub({270.0, 528.2}, 123, 2), up({270, 528.2}),
          waitFor(3.1), drag(kLeftPanel, {402.0, 629.0}, kDragMoves), waitFor(3.2),
          tap(kSwitchPlace), waitFor(1.1), drag(kButtonSpots[1], kSwitchPlace, kDragMoves), waitFor(2.2)};
}

// The cover off, the brush and the shampoo onto the phone, the back rubbed (the brush's box
// at the finger plus (-70, -10)).
std::vector<Gesture> backCleaned() {
  return {tap({298.8, 169.5}), waitFor(1.1), drag({190, 140}, {420, 320}, kDragMoves), waitFor(1.2),
          drag({128.4, 216.3}, {400.8, 322.7}, kDragMoves), waitFor(5.4),
          down({480, 300}), rub({643.6, 165.0}, 82, 2), rub({386.8, 185.8}, 82, 2), rub({216.4, 527.4}, 82, 2),
          up({216.4, 527.4}), waitFor(3.1)};
}

// The broken light onto the hand panel, light 2 onto the socket, and its three taps.
std::vector<Gesture> lightChanged() {
  const Point fitted{158.4, 760.8};
  return {drag({168.0, 732.8}, {692.4, 318.0}, kDragMoves), waitFor(3.1),
          drag(kButtonSpots[1], {169.2, 695.0}, kDragMoves), waitFor(2.2),
          tap(fitted), waitFor(1.2), tap(fitted), waitFor(1.2), tap(fitted), waitFor(2.1)};
}

// Turned over, the four screws out (the driver's tip 200 below the finger), the cover off.
std::vector<Gesture> backOpened() {
  std::vector<Gesture> g = {tap({692.4, 826.6}), waitFor(2.1)};
  for (int k : kScrewOrder) {
    g.push_back(drag(kDriverPanel, {kScrewPoints[k].x, kScrewPoints[k].y + 200}, kDragMoves));
    g.push_back(waitFor(3.1));
  }
  return inTurn({g, nextMove(), {waitFor(1.0), tap({436.8, 256.0}), waitFor(3.2)}});
}

// The zoom, both joints (the iron's box at the finger plus (60, -35)), the liquid, the cells.
std::vector<Gesture> solderedAndCellsSwapped() {
  return inTurn({{tap({554.4, 274.0}), waitFor(2.1),
                  drag({330, 400}, {380.0, 607.4}, kDragMoves), waitFor(2.6),
                  drag({330, 400}, {500.0, 576.7}, kDragMoves)},
                 nextMove(),
                 {waitFor(4.8), drag({196.8, 289.4}, {536.4, 559.8}, kDragMoves), waitFor(6.2),
                  drag({322.8, 250.6}, {686.4, 329.9}, kDragMoves), waitFor(1.2),
                  drag({468.0, 315.5}, {686.4, 329.9}, kDragMoves), waitFor(3.7),
                  drag({718.8, 609.4}, {322.8, 253.3}, kDragMoves), waitFor(1.2),
                  drag({718.8, 443.5}, {476.4, 328.1}, kDragMoves), waitFor(3.1)}});
}

// The cover back on, the four screws back in (the carried screw at the finger plus (-5, -220)).
std::vector<Gesture> screwedShut() {
  std::vector<Gesture> g = {tap({740, 456}), waitFor(4.1)};
  for (int k : kScrewOrder) {
    g.push_back(drag(kDriverPanel, {kScrewPoints[k].x + 5, kScrewPoints[k].y + 220}, kDragMoves));
    g.push_back(waitFor(2.6));
  }
  return inTurn({g, nextMove()});
}

WholePlay mobilePlay() {
  std::vector<int> steps = screen_test::stepsFromTo(0, 19);
  for (int s : {Mobile_View::kBusy, 20, 21}) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {22, 23, 24}) steps.push_back(s);
  }
  for (int s : {22, 30, 31, 32, 33, 34, 35, 33, 34, 35}) steps.push_back(s);
  for (int s = 36; s <= 50; ++s) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {51, 52, 53}) steps.push_back(s);
  }
  // The last screw of each group goes in on the drag's last move; its count, and with the
  // refit screws the finish, come with the next touch, after the setter has stored its step.
  steps.push_back(51);
  steps.push_back(55);
  return {.level = 11,
          .customer = 10,
          .eventWord = "Mobile",
          .exitWord = "Mobile",
          .steps = steps,
          .coinAwards = 8,
          .coinsWon = 160,
          .cleanSlot = 10,
          .shelfPicture = "toy_011.png",
          .repairedSprite = true};
}

TEST(MobileScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  engine::KeyValueStore& store = run.sim().engine().store();
  store.setBoolForKey("LevelNumber1", true);
  store.setIntegerForKey("CoinScore", 100);
  RepairPlayer play(run);
  const WholePlay whole = mobilePlay();
  auto* phone = dynamic_cast<Mobile_View*>(play.fromTheShelf(whole));
  ASSERT_NE(phone, nullptr);
  const std::size_t start = run.mark();
  play.perform(inTurn({frontWipePeelSwitch(), backCleaned(), lightChanged(), backOpened(), solderedAndCellsSwapped(),
                       screwedShut()}));
  play.perform(waitFor(5.6));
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
struct MobileRun : GameRun {
  RepairPlayer play{*this};
  Mobile_View* phone = nullptr;
  MobileRun() {
    engine::Director::getInstance()->replaceScene(Mobile_View::createScene());
    run({"frames 1"});
    phone = screen<Mobile_View>();
  }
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
