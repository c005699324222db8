// The car repair scene: a whole play from the shelf (the level bought with coins) to DONE and out
// through the exit popup, and the car's own edges: the soap and rinse counts with the foam floor,
// the damages in any order with the drying clock, the wires in any order, the exit popup's two
// drawing orders, and the tools that are let go after their stage has closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/placement.h"
#include "engine/engine.h"
#include "engine_peers.h"
#include "plays/Car_Repairing.h"
#include "repair/Car_Repairing.h"
#include "screen_helpers.h"

namespace {

using game_test::GameRun;
using game_test::indexOf;
using game_test::withPrefix;
using screen_test::Gesture;
using screen_test::Point;
using screen_test::RepairPlayer;
using screen_test::WholePlay;
using CarSetter = void (Car_Repairing::*)(float);
using namespace screen_test::gesture;

using namespace plays::car;

TEST(CarScene, WholePlayFromTheShelfAndBack) {
  GameRun run;
  // Level 1 opened before, and enough coins to buy level 8.
  engine::KeyValueStore& store = run.sim().engine().store();
  store.setBoolForKey("LevelNumber1", true);
  store.setIntegerForKey("CoinScore", 130);
  RepairPlayer play(run);
  const WholePlay whole = plays::car::play();
  auto* car = dynamic_cast<Car_Repairing*>(play.fromTheShelf(whole));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, 30);  // 100 paid for the level
  const std::size_t start = run.mark();

  play.perform(untilTheRim());
  ASSERT_EQ(car->stepCounter, 78) << "steps so far: " << ::testing::PrintToString(play.steps());
  play.perform(theRim());
  const engine::Vec2 corner = car->levelButton->getPosition();
  const std::vector<Gesture> finish = theFinish();
  ASSERT_EQ(finish.size(), 3u);
  play.perform(finish[0]);  // DONE
  EXPECT_EQ(car->stepCounter, 80);
  play.perform(finish[1]);
  EXPECT_EQ(car->levelButton->getPosition(), corner);  // the jump waits 1 s
  play.perform(finish[2]);
  play.expectTheFinish(whole);

  const auto lines = run.linesSince(start);
  const auto all = screen_test::texts(lines);
  EXPECT_EQ(withPrefix(lines, "sound play 342722__pinwheel__ting.mp3").size(), 5u);
  // The level-end burst in mid-level claps; DONE's own burst cheers.
  EXPECT_TRUE(screen_test::inOrder(all, {"sound play Claping.mp3", "event Mendora_CarRepair_Finish",
                                         "sound play open_the_popup.mp3", "sound play button_touch.mp3",
                                         "sound play particles_sound.mp3", "sound play cheer.mp3"}));
  EXPECT_EQ(screen_test::count(all, "sound play cheer.mp3"), 1);
  // The repaired car: new glass in, damages and dust gone, wires mended, the fifth rim on.
  EXPECT_TRUE(car->wheelRims[4]->isVisible());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(car->wheelRims[k]->isVisible()) << k;
  EXPECT_EQ(car->glassPanel->getPosition(), designPoint(357.599213, 566.084473));
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(car->carDamages[k]->isVisible()) << k;
    EXPECT_TRUE(car->wires[k == 0 ? 0 : k + 1]->isVisible()) << k;
    EXPECT_FALSE(car->cutWires[k]->isVisible()) << k;
  }
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(car->boltFrames[k][0]->isVisible()) << k;
  // The opened car has gone back to the right, the level button stands at the centre.
  EXPECT_GT(car->darkBackground->getPositionX(), 768.0f);
  EXPECT_EQ(car->levelButton->getPosition(), (engine::Vec2{384, 512}));
  // No tool is left drawn over the car.
  for (const engine::Sprite* tool : {car->soapBrush, car->waterTool, car->brushTools[0], car->sharpenerTool,
                                     car->towelTool, car->creamTools[0], car->plakkerTools[0], car->screwdriverTools[0],
                                     car->screwdriverTools[1], car->heldBolt}) {
    EXPECT_FALSE(tool->isVisible()) << tool->describe();
  }
  EXPECT_GT(car->solderingIron->getPositionX(), 768.0f);

  EXPECT_NE(play.leaveThroughTheExitPopup(whole), nullptr);
}

// A car scene on its own, put at the step a test needs.
struct CarRun : screen_test::SceneAlone<Car_Repairing> {
  Car_Repairing*& car = scene;
  int plays(std::size_t since, const std::string& file) const {
    return static_cast<int>(withPrefix(linesSince(since), "sound play " + file).size());
  }
};

// The soap stage completes on the 250th growth step: one blob at a time, each grows 36 steps to
// 0.9072002; after 249 the bar reads 99.6002350, the 250th completes it.
TEST(CarScene, SoapCompletesOnThe250thGrowthStep) {
  CarRun run;
  ASSERT_NE(run.car, nullptr);
  Car_Repairing& c = *run.car;
  c.stepCounter = 10;
  run.place(c.soapBrushPanel, kSoapPanel);
  run.play.perform(down(kSoapPanel));
  ASSERT_EQ(c.stepCounter, 11);
  // Blob 3 before blob 2, which it overlaps once grown; every other pair stays apart.
  for (int k : {3, 0, 1, 4, 5, 6}) run.play.perform(rub(kBlobs[k], 40, 2));
  run.play.perform(rub(kBlobs[2], 33, 2));
  EXPECT_EQ(c.progressBars[0]->getPercentage(), 99.600235f);
  EXPECT_EQ(engine::ProgressBarPeer::storeCount(*c.progressBars[0]), 249u);
  for (int k : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(c.soapBlobs[k]->getScale(), 0.9072002f) << k;
  EXPECT_EQ(c.stepCounter, 11);
  const std::size_t mark = run.mark();
  run.play.perform(rub(kBlobs[2], 1, 2));
  EXPECT_EQ(c.stepCounter, 12);
  EXPECT_EQ(c.progressBars[0]->getPercentage(), 99.0f);
  for (const engine::Sprite* blob : c.soapBlobs) EXPECT_EQ(blob->getScale(), 1.0f);
  EXPECT_EQ(run.plays(mark, "342722__pinwheel__ting.mp3"), 1);
}

// The rinse completes on the 271st shrink step, though the seven blobs offer 280.
TEST(CarScene, RinseCompletesOnThe271stShrinkStep) {
  CarRun run;
  ASSERT_NE(run.car, nullptr);
  Car_Repairing& c = *run.car;
  for (engine::Sprite* blob : c.soapBlobs) blob->setScale(1.0f);
  c.stepCounter = 12;
  c.waterPanel->setPosition(designPoint(737.014282, 524.800262));
  run.play.perform(down(kWaterPanel));
  ASSERT_EQ(c.stepCounter, 13);
  for (const Point b : kBlobs) run.play.perform(rub(plus(b, 150, -35), 42, 2));
  EXPECT_EQ(c.stepCounter, 14);
  EXPECT_EQ(c.progressBars[1]->getPercentage(), 99.0f);
  // The last store is the completion's 99.
  EXPECT_EQ(engine::ProgressBarPeer::storeCount(*c.progressBars[1]), 271u + 1u);
}

// One rinse move on blob 1 alone, from the scale it reads: the floor takes whatever is left at
// 0.01 or less within the same move.
TEST(CarScene, FoamFloor) {
  struct Case {
    const char* name;
    float scale;
    unsigned stores;
    float after;
  };
  const Case cases[] = {
      {"the 40th step from 0.0172 leaves -0.008, floored", 0.0172f, 1, 0.0f},
      {"exactly 0.01 neither shrinks nor counts, floored", 0.01f, 0, 0.0f},
      {"from 0.5 one step", 0.5f, 1, 0.4748f},
      {"from 0 nothing", 0.0f, 0, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CarRun run;
    ASSERT_NE(run.car, nullptr);
    Car_Repairing& c = *run.car;
    c.soapBlobs[1]->setScale(k.scale);
    c.stepCounter = 12;
    c.waterPanel->setPosition(designPoint(737.014282, 524.800262));
    run.play.perform({down(kWaterPanel), rub(plus(kBlobs[1], 150, -35), 1, 2)});
    EXPECT_EQ(engine::ProgressBarPeer::storeCount(*c.progressBars[1]), k.stores);
    EXPECT_EQ(c.soapBlobs[1]->getScale(), k.after);
  }
}

// The damages take the cream in any order. The move that fills the third ends there; the next
// move, anywhere, starts the drying, and GenVar_28 closes the group 13.2 s later.
TEST(CarScene, DamagesInAnyOrderDryOnTheNextMove) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    CarRun run;
    ASSERT_NE(run.car, nullptr);
    Car_Repairing& c = *run.car;
    c.stepCounter = 25;
    run.place(c.creamPanel, kCreamPanel);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int k = order[i];
      run.play.perform({down(kCreamPanel), rub(kDamageBoxes[k], 1, 0)});
      EXPECT_EQ(c.damageStates[k], 1);
      EXPECT_EQ(c.stepCounter, 27);
      EXPECT_FALSE(c.damageArrows[k]->isVisible());
      if (i + 1 < order.size()) run.play.perform({up(kDamageBoxes[k]), waitFor(4.1)});
    }
    EXPECT_FALSE(c.isScheduled(Car_Repairing::GenVar_28));
    run.play.perform(rub({100, 100}, 1, 0));
    for (int s : c.damageStates) EXPECT_EQ(s, 2);
    EXPECT_TRUE(c.isScheduled(Car_Repairing::GenVar_28));
    run.play.perform({up({100, 100}), waitFor(13.3)});
    EXPECT_EQ(c.stepCounter, 28);
    for (int s : c.damageStates) EXPECT_EQ(s, 3);
    for (const engine::Sprite* d : c.carDamages) EXPECT_FALSE(d->isVisible());
  }
}

// The clock shows from 4 s to 12 s after the drying starts and ticks once a second from 4 s to
// 11 s; the coin award comes at 11 s, the sparkle at 13 s and step 28 at 13.2 s.
TEST(CarScene, DryingClock) {
  CarRun run;
  ASSERT_NE(run.car, nullptr);
  Car_Repairing& c = *run.car;
  c.stepCounter = 27;
  for (int& s : c.damageStates) s = 1;
  run.run({"down 100 100"});
  const std::size_t mark = run.mark();
  const long long start = static_cast<long long>(run.sim().frame());
  run.run({"move 102 100"});
  struct Look {
    double wait;  // from the look before
    bool shown;
  };
  for (const Look look : {Look{3.9, false}, Look{0.2, true}, Look{7.8, true}, Look{0.2, false}}) {
    run.wait(look.wait);
    EXPECT_EQ(c.dryingClock->isVisible(), look.shown);
    EXPECT_EQ(c.clockHands[1]->isVisible(), look.shown);
  }
  run.wait(2.0);
  const auto lines = run.linesSince(mark);
  std::vector<long long> ticks;
  for (const auto& l : withPrefix(lines, "sound play timer_clock_tick_loop12.mp3")) {
    ticks.push_back(screen_test::frameOf(l) - start);
  }
  std::vector<long long> expected;
  for (int s = 4; s <= 11; ++s) expected.push_back(s * 60LL);
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(screen_test::frameOfFirst(lines, "sound play particles_sparkle12.mp3") - start, 13 * 60);
  EXPECT_EQ(screen_test::frameOfFirst(lines, "store set-int CoinScore 20") - start, 11 * 60);
  EXPECT_EQ(c.stepCounter, 28);
}

// The wires take the iron in any order, one a tap and a drag. The move that solders the third
// ends there; the next move closes the group, and GenVar_57 stores 57 4.7 s later.
TEST(CarScene, WiresInAnyOrder) {
  const std::vector<std::vector<int>> orders = {{0, 2, 1}, {2, 0, 1}, {1, 2, 0}};
  const Point iron{676.799011, 509.295807};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    CarRun run;
    ASSERT_NE(run.car, nullptr);
    Car_Repairing& c = *run.car;
    c.stepCounter = 54;
    run.place(c.solderingIron, iron);
    const std::size_t mark = run.mark();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int k = order[i];
      run.play.perform({down(kIron), rub(plus(kWireBoxes[k], 210, 190), 1, 0)});
      EXPECT_EQ(c.wireStates[k], 1);
      EXPECT_EQ(c.stepCounter, 56);
      EXPECT_FALSE(c.wireRings[k]->isVisible());
      if (i + 1 < order.size()) run.play.perform({up(kIron), waitFor(2.6)});
    }
    EXPECT_FALSE(c.isScheduled(Car_Repairing::GenVar_57));
    run.play.perform(rub({600, 600}, 1, 0));
    for (int s : c.wireStates) EXPECT_EQ(s, 2);
    run.play.perform({up({600, 600}), waitFor(4.8)});
    EXPECT_EQ(c.stepCounter, 57);
    for (int s : c.wireStates) EXPECT_EQ(s, 3);
    for (int mended : {0, 2, 3}) EXPECT_TRUE(c.wires[mended]->isVisible()) << mended;
    for (const engine::Sprite* cut : c.cutWires) EXPECT_FALSE(cut->isVisible());
    EXPECT_EQ(run.plays(mark, "put_on_tray_metal.mp3"), 6);  // twice for each wire
    EXPECT_GT(c.solderingIron->getPositionX(), 768.0f);        // slid out by the completion
  }
}

// The back key lays the exit popup at global order 1000, the level button at 100; a second key
// opens nothing, and after "no" the scene runs on where it stopped.
TEST(CarScene, ExitPopupAndNo) {
  struct Case {
    const char* name;
    bool levelButton;
    float globalZ;
  };
  for (const Case& k : {Case{"back key", false, 1000.0f}, Case{"level button", true, 100.0f}}) {
    SCOPED_TRACE(k.name);
    CarRun run;
    ASSERT_NE(run.car, nullptr);
    Car_Repairing& c = *run.car;
    c.stepCounter = 58;
    c.scheduleOnce(Car_Repairing::GenVar_59, 1.1f);
    const std::size_t mark = run.mark();
    if (k.levelButton) {
      screen_test::tapOn(run, c.levelButton);
    } else {
      run.run({"key back"});
    }
    run.run({"key back"});
    auto popups = screen_test::popupsOn(&c);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getGlobalZOrder(), k.globalZ);
    EXPECT_NE(indexOf(run.linesSince(mark), "event N_CarView_Exit_Called"), -1);
    run.wait(2.0);
    EXPECT_EQ(c.stepCounter, 58);  // frozen under the popup
    screen_test::tapOn(run, popups.front()->noButton());
    EXPECT_NE(indexOf(run.linesSince(mark), "event N_CarView_Exit_NO"), -1);
    run.wait(1.2);
    EXPECT_EQ(c.stepCounter, 59);
  }
}

// A tool picked up again after its group's last item and held through the group's setter, or
// let go after the completion sent it away, is never left drawn over the car.
TEST(CarScene, ToolsLeftAfterTheirStageGoAway) {
  struct Case {
    const char* name;
    int step;               // the pick-up step
    Point at;               // where the tool is picked up
    void (*setUp)(Car_Repairing&);
    CarSetter setter;       // scheduled 0.5 s after the pick-up's move
    bool letGoFirst;        // released before the setter fires
  };
  const Case cases[] = {
      {"cream tube held through GenVar_28", 25, kCreamPanel,
       [](Car_Repairing& c) {
         c.creamPanel->setPosition(designPoint(649.239624, 674.40033));
         for (int& s : c.damageStates) s = 2;
       },
       Car_Repairing::GenVar_28, false},
      {"screwdriver held through GenVar_53", 50, kScrewdriverPanel,
       [](Car_Repairing& c) {
         c.screwdriverPanel->setPosition(designPoint(695.5495, 340.800262));
         for (int& s : c.boltOutStates) s = 2;
       },
       Car_Repairing::GenVar_53, false},
      {"screwdriver and bolt held through GenVar_78", 75, kScrewdriverPanel,
       [](Car_Repairing& c) {
         c.screwdriverPanel->setPosition(designPoint(695.5495, 340.800262));
         for (int& s : c.boltInStates) s = 2;
       },
       Car_Repairing::GenVar_78, false},
      {"iron held through GenVar_57", 54, kIron,
       [](Car_Repairing& c) {
         c.solderingIron->setPosition(designPoint(676.799011, 509.295807));
         for (int& s : c.wireStates) s = 2;
       },
       Car_Repairing::GenVar_57, false},
      {"iron let go before GenVar_57", 54, kIron,
       [](Car_Repairing& c) {
         c.solderingIron->setPosition(designPoint(676.799011, 509.295807));
         for (int& s : c.wireStates) s = 2;
       },
       Car_Repairing::GenVar_57, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CarRun run;
    ASSERT_NE(run.car, nullptr);
    Car_Repairing& c = *run.car;
    c.stepCounter = k.step;
    k.setUp(c);
    run.play.perform({down(k.at), rub({400, 500}, 1, 0)});
    ASSERT_EQ(c.stepCounter, k.step + 1);
    c.scheduleOnce(k.setter, 0.5f);
    if (k.letGoFirst) run.play.perform(up({400, 500}));
    run.play.perform(waitFor(0.6));
    EXPECT_NE(c.stepCounter, k.step + 1);
    run.play.perform({up({400, 500}), waitFor(1.1)});
    for (const engine::Sprite* held : {c.creamTools[0], c.creamTools[1], c.screwdriverTools[0], c.screwdriverTools[1],
                                       c.heldBolt}) {
      EXPECT_FALSE(held->isVisible()) << held->describe();
    }
    EXPECT_GT(c.solderingIron->getPositionX(), 768.0f);
  }
}

// The step bursts that differ from the plain one: the mid-level "View_End.plist" with its clap,
// the bolts-out clap without the particle sound, a burst per creamed damage while the group is
// open, and nothing once it is drying.
TEST(CarScene, StepBurstRows) {
  struct Case {
    const char* name;
    int step;
    int damages[3];
    int boltsOut;  // every bolt's state
    std::vector<std::string> sounds;
    const char* particles;  // the last burst made, or null for none
    Point at;
  };
  const Case cases[] = {
      {"step 35", 35, {3, 3, 3}, 3, {"sound play particles_sound.mp3", "sound play Claping.mp3"}, "View_End.plist",
       {512, 384}},
      {"all bolts out", 52, {3, 3, 3}, 2, {"sound play Claping.mp3"}, "Gen_Par.plist", {404.732361, 396.000336}},
      {"two damages creamed", 27, {1, 1, 0}, 0, {"sound play particles_sound.mp3", "sound play particles_sound.mp3"},
       "Gen_Par.plist", {478.647888, 386.400299}},
      {"all damages drying", 27, {2, 2, 2}, 0, {}, nullptr, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CarRun run;
    ASSERT_NE(run.car, nullptr);
    Car_Repairing& c = *run.car;
    c.stepCounter = k.step;
    for (int i = 0; i < 3; ++i) c.damageStates[i] = k.damages[i];
    for (int& b : c.boltOutStates) b = k.boltsOut;
    engine::ParticleSystem* before = c.burst;
    const std::size_t mark = run.mark();
    c.Etc_Method(0.0f);
    std::vector<std::string> sounds;
    for (const auto& l : withPrefix(run.linesSince(mark), "sound play ")) {
      sounds.push_back(screen_test::withoutId(l.text));
    }
    EXPECT_EQ(sounds, k.sounds);
    if (k.particles == nullptr) {
      EXPECT_EQ(c.burst, before);
      EXPECT_FALSE(c.isScheduled(&RepairScene::rendomsound));
      continue;
    }
    ASSERT_NE(c.burst, before);
    EXPECT_EQ(c.burst->describe(), k.particles);
    EXPECT_EQ(c.burst->getPosition(), designPoint(k.at.x, k.at.y));
    EXPECT_TRUE(c.isScheduled(&RepairScene::rendomsound));
  }
}

}  // namespace
