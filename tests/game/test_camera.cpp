// The camera repair scene: a whole play from the shelf to the test shot and out through the exit
// popup, and the camera's own edges: the dust rub's count of counted rubs, the lens bursts that
// come twice with one praise voice, jigsaw pieces and screws in any order, the repeating
// soldering sound, and the tools picked up again after their stage's last item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/placement.h"
#include "engine/engine.h"
#include "repair/Camera_Repairing.h"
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

constexpr int kDragMoves = 10;

// Where things stand on the screen, in design units.
constexpr Point kDustPanel{632.4, 598.5};
constexpr Point kHandPanel{662.0, 538.0};
constexpr Point kLensSeat{384.9, 283.2};
constexpr Point kButtonTarget{307.4, 464.4};
constexpr Point kCrack{316.8, 305.6};
constexpr Point kPieceRest[3] = {{717.6, 640.0}, {722.4, 521.0}, {711.6, 394.8}};
constexpr Point kPieceTarget[3] = {{175.2, 751.8}, {494.4, 300.2}, {434.4, 503.9}};
constexpr Point kScrewdriverPanel{695.5, 560.8};
constexpr Point kScrews[4] = {{143.3, 421.2}, {622.0, 418.8}, {153.2, 141.6}, {613.0, 142.8}};
constexpr Point kIron{676.8, 540.0};
constexpr Point kWirePoints[2] = {{274.8, 303.8}, {328.8, 332.6}};

// The dust hit box sits at the finger plus (-60, -52), the screwdriver's tip (and the carried
// screw) at plus (60, 52), the iron's hit box at plus (-210, -190).
Point dustOn(Point spot) { return {spot.x + 60, spot.y + 52}; }
Point tipOn(Point screw) { return {screw.x - 60, screw.y - 52}; }
Point ironOn(Point wire) { return {wire.x + 210, wire.y + 190}; }

// Picks a tool up at `from` and makes one move to `to`; with `again`, a second move next to it.
std::vector<Gesture> toolTo(Point from, Point to, bool again = false) {
  return {down(from), rub(to, again ? 2 : 1, again ? 0.5 : 0.0), up(to)};
}

std::vector<Gesture> dustAndFlash() {
  return {waitFor(1.1),  // the dust tool slides in
          down(kDustPanel),
          rub(dustOn({366.0, 488.6}), 82, 2),
          rub(dustOn({367.2, 320.0}), 82, 2),
          rub(dustOn({369.6, 179.4}), 81, 2),  // the 245th counted rub completes the bar
          up(dustOn({369.6, 179.4})), waitFor(3.1),  // the hand panel back in
          drag({380.4, 565.2}, kHandPanel, kDragMoves), waitFor(3.1),        // the broken flash out
          drag({651.4, 655.6}, {375.6, 552.6}, kDragMoves), waitFor(2.3)};  // the new flash in
}

std::vector<Gesture> lens() {
  return inTurn({times(2, {tap(kLensSeat), waitFor(1.2)}),
                 {tap(kLensSeat), waitFor(3.1),  // the cracked lens falls, the new one rides in
                  drag({646.9, 690.4}, {510.2, 273.6}, kDragMoves), waitFor(2.2)},
                 times(3, {tap(kLensSeat), waitFor(1.2)})});
}

std::vector<Gesture> buttonSpringCap() {
  return {tap({179.4, 471.6}), waitFor(2.1),  // the old shutter button flies off
          drag({675.7, 581.2}, kButtonTarget, kDragMoves), waitFor(4.1),
          drag({677.5, 577.6}, kButtonTarget, kDragMoves), waitFor(2.2),
          tap({384.0, 400.0}), waitFor(2.2)};  // the camera turned over
}

// The pieces in the order 3, 1, 2.
std::vector<Gesture> crackedBack() {
  std::vector<Gesture> g = {tap(kCrack), waitFor(1.1)};
  for (int n : {2, 0, 1}) g.push_back(drag(kPieceRest[n], kPieceTarget[n], kDragMoves));
  g.push_back(waitFor(4.2));
  return g;
}

// Screws in the order `order`; the fourth drag moves once more, which runs the all-done test.
std::vector<Gesture> screws(std::initializer_list<int> order, bool back) {
  std::vector<Gesture> g;
  int k = 0;
  for (int n : order) {
    const bool last = ++k == 4;
    for (const Gesture& x : toolTo(kScrewdriverPanel, tipOn(kScrews[n]), last)) g.push_back(x);
    g.push_back(waitFor(2.6));
  }
  g.push_back(waitFor(back ? 1.2 : 1.3));  // the stage's closing setter
  return g;
}

std::vector<Gesture> batteryAndRoll() {
  return {tap({384.0, 358.8}), waitFor(3.6),  // the back cover off; the hand panel back in
          drag({585.0, 302.4}, kHandPanel, kDragMoves), waitFor(3.1),
          drag({653.2, 605.2}, {585.0, 302.4}, kDragMoves), waitFor(1.2),
          drag({176.7, 291.6}, kHandPanel, kDragMoves), waitFor(3.1),
          drag({666.7, 611.2}, {176.7, 291.6}, kDragMoves), waitFor(3.2)};
}

std::vector<Gesture> wires() {
  return inTurn({toolTo(kIron, ironOn(kWirePoints[0])), {waitFor(2.6)},
                 toolTo(kIron, ironOn(kWirePoints[1]), true), {waitFor(2.6), waitFor(2.2)}});
}

WholePlay cameraPlay() {
  std::vector<int> steps = screen_test::stepsFromTo(0, 8);
  for (int s : {37, 38, 39, 40, 41, 42, 45, 46, 151, 152, 155}) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {47, 48, 49}) steps.push_back(s);
  }
  steps.push_back(47);
  for (int s = 50; s <= 64; ++s) steps.push_back(s);
  for (int s : {62, 63, 64, 62, 65, 66}) steps.push_back(s);
  for (int i = 0; i < 4; ++i) {
    for (int s : {67, 68, 66}) steps.push_back(s);
  }
  for (int s : {70, 71, 72, 73}) steps.push_back(s);
  return {.level = 3,
          .customer = 5,
          .eventWord = "CameraRepair",
          .exitWord = "CameraRepair",
          .steps = steps,
          .coinAwards = 10,
          .coinsWon = 200,
          .cleanSlot = 6,
          .shelfPicture = "toy_01.png",
          .repairedSprite = true};
}

TEST(CameraScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  RepairPlayer play(run);
  const WholePlay whole = cameraPlay();
  auto* camera = dynamic_cast<Camera_Repairing*>(play.fromTheShelf(whole));
  ASSERT_NE(camera, nullptr);
  const std::size_t start = run.mark();
  play.perform(inTurn({dustAndFlash(), lens(), buttonSpringCap(), crackedBack(), screws({0, 1, 2, 3}, false),
                       batteryAndRoll(), wires(), {tap({60.0, 358.8}), waitFor(3.6)},  // the back cover on
                       screws({3, 2, 1, 0}, true), {tap({384.0, 358.8}), waitFor(1.2)}}));
  ASSERT_EQ(camera->stepCounter, 72);
  EXPECT_EQ(camera->lensStep, 19);
  EXPECT_TRUE(camera->frontLayer->isVisible());
  EXPECT_FALSE(camera->backLayer->isVisible());

  const std::size_t shot = run.mark();
  play.perform(tap({180.3, 472.8}));  // the new shutter button: the test shot
  EXPECT_EQ(ToyClean_Var[6], 2);
  EXPECT_TRUE(screen_test::inOrder(screen_test::texts(run.linesSince(shot)),
                                   {"sound play camera_small_flash.mp3", "event Mendora_CameraRepair_Finish",
                                    "sound play open_the_popup.mp3", "sound play button_touch.mp3"}));
  EXPECT_TRUE(camera->flashLight->isVisible());
  play.perform(waitFor(1.1));
  EXPECT_FALSE(camera->flashLight->isVisible());
  EXPECT_EQ(camera->levelButton->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(camera->levelButton->getRotation(), 360.0f);
  const auto end = screen_test::texts(run.linesSince(shot));
  EXPECT_TRUE(screen_test::inOrder(end, {"sound play particles_sound.mp3", "sound play cheer.mp3"}));
  EXPECT_EQ(withPrefix(run.linesSince(shot), "store set-int CoinScore").size(), 0u);  // no award at the end

  play.expectTheFinish(whole);
  const auto all = screen_test::texts(run.linesSince(start));
  EXPECT_EQ(screen_test::count(all, "sound play 342722__pinwheel__ting.mp3"), 1);
  EXPECT_EQ(screen_test::count(all, "sound play put_on_tray_metal.mp3"), 4);  // twice a soldering
  EXPECT_EQ(screen_test::count(all, "sound play camera_small_flash.mp3"), 1);

  // The repaired camera: every part in its place, the solder under the closed back.
  for (engine::Sprite* s : {camera->newLens, camera->newFlash, camera->newButton}) EXPECT_TRUE(s->isVisible());
  for (engine::Sprite* blob : camera->solderBlobs) EXPECT_TRUE(blob->isVisible());
  for (const auto& screw : camera->screws) EXPECT_TRUE(screw[0]->isVisible());
  EXPECT_FALSE(camera->screwdrivers[0]->isVisible());
  EXPECT_FALSE(camera->heldScrew->isVisible());
  EXPECT_NEAR(camera->iron->getPositionX(), 1176.799f, 0.01f);

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

}  // namespace
