// The giraffe repair scene: a whole play from the shelf (the level bought with coins) to the
// finish and out through the exit popup, with a "no" on the way; and the scene's own edges:
// the ink rub's count, the foam blobs' limits, the clock's ticks, the eye choices, the finish
// on the first move after the third screw, and a screwdriver still held when the level closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/placement.h"
#include "engine/engine.h"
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

constexpr int kDragMoves = 20;
const std::string kTing = "sound play 342722__pinwheel__ting.mp3";
const std::string kTick = "sound play timer_clock_tick_loop12.mp3";

// Where the tools rest once their panel has slid in.
constexpr Point kScissors{669.40863, 661.800323};
constexpr Point kGelIcon{675.598999, 666.084473};
constexpr Point kBrushIcon{720.0, 611.0};  // anchored at (0.8, 0.45)
constexpr Point kPlucker{694.79895, 653.464783};
constexpr Point kLeg{467.599121, 262.845306};
constexpr Point kLegAside{637.599121, 262.845306};
constexpr Point kNewLeg{707.998962, 770.647827};
constexpr Point kTowel{172.799316, 206.422699};
constexpr Point kGluePanel{663.098694, 605.200287};
constexpr Point kGluePanelLow{663.098694, 305.200287};
constexpr Point kEar{683.831116, 349.600342};
constexpr Point kEyeButton{718.535461, 630.084473};
constexpr Point kEyeDone{706.866699, 179.7342};
constexpr Point kShampooIcon{673.915649, 632.800323};
constexpr Point kWaterIcon{720.0, 415.0};  // anchored at (0.7, 0.6)
constexpr Point kDryingTowelIcon{697.352234, 569.200287};
constexpr Point kTopBulb{398.39917, 872.563232};
constexpr Point kScrewdriverPanel{688.79895, 275.831116};
constexpr Point kHoles[3] = {{200.399277, 513.802856}, {383.999176, 512.901428}, {567.599121, 512.901428}};
constexpr Point kWaterSpots[3] = {{250.79924, 687.774597}, {453.599091, 457.915527}, {434.39917, 286.64801}};
constexpr Point kFoam[40] = {
    {285.599243, 877.070251}, {395.999176, 869.859009}, {244.79924, 831.09845},  {315.599213, 804.056213},
    {374.39917, 766.197021},  {373.199188, 698.591492}, {289.199219, 700.394287}, {213.599274, 727.436523},
    {155.999298, 699.492859}, {141.599304, 667.943604}, {145.199295, 598.535156}, {187.199265, 567.887329},
    {232.79924, 624.676025},  {316.799225, 617.464783}, {379.199158, 616.563354}, {272.399231, 557.971802},
    {361.199188, 556.169006}, {405.599152, 476.845123}, {483.599121, 471.436707}, {567.599121, 496.676117},
    {614.398987, 495.774689}, {573.599121, 404.732483}, {494.399109, 394.816986}, {386.39917, 379.493073},
    {326.39917, 458.816925},  {298.799225, 380.394409}, {265.199249, 290.253662}, {229.19928, 218.141022},
    {278.3992, 202.817078},   {345.599213, 275.831116}, {441.599121, 309.183197}, {550.799011, 321.802887},
    {616.79895, 312.788849},  {639.59906, 228.957932},  {442.799164, 226.253693}, {425.999146, 153.239624},
    {466.799164, 143.324112}, {484.799164, 242.479019}, {585.59906, 226.253693},  {615.599121, 175.774826},
};
// The brush's hit box sits at the finger plus (-70, -10): the finger to the right of the ink.
constexpr Point kInkRub{456.39917, 376.873322};

Point plus(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

std::vector<Gesture> ropes() {
  // The cut box sits at the finger plus (77, 95): aim it at each rope's ring.
  constexpr Point kRings[3] = {{347.999207, 286.64801}, {422.39917, 391.211334}, {410.39917, 416.450745}};
  return {waitFor(1.1),  // the scissors slide in
          drag(kScissors, plus(kRings[0], -77, -95), kDragMoves), waitFor(2.2),
          drag(kScissors, plus(kRings[1], -77, -95), kDragMoves), waitFor(2.2),
          drag(kScissors, plus(kRings[2], -77, -95), kDragMoves), waitFor(4.2)};
}

std::vector<Gesture> inkAndTapes() {
  // The plucker's hit box sits at the finger plus (-60, -50).
  return {drag(kGelIcon, {381.599182, 363.26767}, kDragMoves), waitFor(5.4),
          down(kBrushIcon), rub(kInkRub, 245, 2), up(kInkRub), waitFor(3.1),
          drag(kPlucker, {517.199158, 222.169174}, kDragMoves), waitFor(1.2),
          drag(kPlucker, {512.399109, 236.591736}, kDragMoves), waitFor(2.7)};
}

std::vector<Gesture> legs() {
  return {tap(kLeg), waitFor(1.2), tap(kLeg), waitFor(2.2),
          drag(kLegAside, {687.436768, 578.800293}, kDragMoves), waitFor(3.1),  // onto the tray
          drag(kNewLeg, {453.599091, 178.479065}, kDragMoves), waitFor(3.1)};
}

std::vector<Gesture> paintGlueEar() {
  // The towel's hit box sits at the finger plus (-60, 70); 82 rubs clean a spot, 233 fill the bar.
  return {down(kTowel), rub({329.999237, 491.577454}, 82, 2), rub({517.199158, 414.056396}, 82, 2),
          rub({440.399139, 268.02829}, 69, 2), up({440.4, 268.0}), waitFor(3.1),
          // The glue's hit box sits at the finger plus (-70, 70).
          drag(kGluePanel, {474.39917, 701.605591}, kDragMoves), waitFor(3.2),
          drag(kGluePanelLow, {612.399048, 475.352112}, kDragMoves), waitFor(4.6),
          drag(kEar, {537.599121, 545.352112}, kDragMoves), waitFor(12.1)};
}

// Eye 2, then eye 4, then done: the last one tapped stays.
std::vector<Gesture> eyes() {
  return {tap(kEyeButton), waitFor(2.1), tap({718.535461, 560}), waitFor(0.5), tap({718.535461, 400}),
          waitFor(0.5), tap(kEyeDone), waitFor(2.1)};
}

std::vector<Gesture> washing() {
  std::vector<Gesture> g = {down(kShampooIcon)};
  // The gun sits at the finger plus (-90, -15); seven passes over each blob grow it to its limit.
  for (const Point& blob : kFoam) g.push_back(rub(plus(blob, 90, 15), 7, 2));
  g.push_back(up({400, 400}));
  g.push_back(waitFor(3.6));
  g.push_back(down(kWaterIcon));
  // The water's wide hit box sits at the finger plus (-170, -13); near the right edge the finger
  // stays on the screen and the box still covers the blob.
  for (const Point& blob : kFoam) g.push_back(rub({std::min(blob.x + 170, 760.0), blob.y + 13}, 7, 2));
  g.push_back(up({400, 400}));
  g.push_back(waitFor(3.1));
  // 245 wipes fill the bar with the third spot at 12; the one move after bursts all three.
  g.push_back(down(kDryingTowelIcon));
  g.push_back(rub(kWaterSpots[0], 82, 2));
  g.push_back(rub(kWaterSpots[1], 82, 2));
  g.push_back(rub(kWaterSpots[2], 82, 2));
  g.push_back(up(kWaterSpots[2]));
  g.push_back(waitFor(2.2));
  return g;
}

// The held screw hangs 200 below the finger.
std::vector<Gesture> screws(int holes) {
  std::vector<Gesture> g = {tap(kTopBulb), waitFor(2.2)};
  for (int k = 0; k < holes; ++k) {
    g.push_back(drag(kScrewdriverPanel, plus(kHoles[k], 0, 200), kDragMoves));
    g.push_back(waitFor(2.6));
  }
  return g;
}

WholePlay giraffePlay() {
  std::vector<int> steps = screen_test::stepsFromTo(101, 120);
  for (int s : screen_test::stepsFromTo(6, 13)) steps.push_back(s);
  steps.push_back(151);
  steps.push_back(152);
  for (int s : screen_test::stepsFromTo(14, 34)) steps.push_back(s);
  for (int s : {32, 33, 34, 32, 33, 34, 32, 35}) steps.push_back(s);
  return {.level = 4,
          .customer = 2,
          .sceneClass = "Giraffe_View",
          .eventWord = "Giraffe",
          .exitWord = "GiraffeView",
          .steps = steps,
          .coinAwards = 11,
          .coinsWon = 220,
          .cleanSlot = 7,
          .shelfPicture = "toy_04.png",
          .repairedSprite = true,
          .gestures = {}};
}

TEST(GiraffeScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  // Coins earned on the free levels before: level 4 costs 100.
  run.sim().engine().store().setBoolForKey("LevelNumber1", true);
  run.sim().engine().store().setIntegerForKey("CoinScore", 100);
  RepairPlayer play(run);
  const WholePlay whole = giraffePlay();
  auto* giraffe = dynamic_cast<Giraffe_View*>(play.fromTheShelf(whole));
  ASSERT_NE(giraffe, nullptr);
  EXPECT_NE(indexOf(run.lines(), "store set-bool LevelNumber4 true"), -1);
  EXPECT_EQ(RuntimeAddCoinValue, 0);
  const std::size_t start = run.mark();

  play.perform(inTurn({ropes(), inkAndTapes()}));
  EXPECT_EQ(giraffe->stepCounter, 6);
  for (const engine::Sprite* tape : giraffe->tapes) EXPECT_GT(tape->getPositionX(), 768.0f);  // gone with the tray

  play.perform(inTurn({legs(), paintGlueEar(), eyes()}));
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
  play.perform(frames(static_cast<int>(finished + 209 - now)));
  EXPECT_EQ(giraffe->levelButton->getPosition(), corner);
  play.perform(frames(3));
  EXPECT_NE(giraffe->levelButton->getPosition(), corner);
  play.perform(waitFor(1.2));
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
struct GiraffeRun : GameRun {
  RepairPlayer play{*this};
  Giraffe_View* giraffe = nullptr;
  GiraffeRun() {
    engine::Director::getInstance()->replaceScene(Giraffe_View::createScene());
    run({"frames 1"});
    giraffe = screen<Giraffe_View>();
  }
  void at(int step, engine::Node* tool, Point where) {
    giraffe->stepCounter = step;
    tool->setPosition(designPoint(where.x, where.y));
  }
};

// 245 rubs on the ink fill the bar from 0; after 244 it reads 99.59210.
TEST(GiraffeScene, InkRubCompletesOnThe245thRub) {
  struct Case {
    int rubs;
    float bar;
    int step;
    int ink;
  };
  for (const Case& c : {Case{244, 99.5921f, 114, 11}, Case{245, 99.0f, 115, 0}}) {
    SCOPED_TRACE(c.rubs);
    GiraffeRun run;
    ASSERT_NE(run.giraffe, nullptr);
    run.at(113, run.giraffe->brushIcon, {735.598999, 611.098572});
    const std::size_t mark = run.mark();
    run.play.perform({down(kBrushIcon), rub(kInkRub, c.rubs, 2)});
    EXPECT_NEAR(run.giraffe->inkBar()->getPercentage(), c.bar, 1e-4f);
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
