// A quick child across the scenes, where it was seen: a tool let go and touched again within the
// 0.5 s of its way home, and a tool taken from a panel still sliding in whose item is done before
// the item's ring or arrow shows. Each scene is played from its first frame with its own play's
// gestures up to the moment, then touched as the child did.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/placement.h"
#include "engine/engine.h"
#include "plays/Camera_Repairing.h"
#include "plays/Car_Repairing.h"
#include "plays/Casio_View.h"
#include "plays/Doll_Repair.h"
#include "plays/Mobile_View.h"
#include "plays/Telephone_View.h"
#include "repair/Camera_Repairing.h"
#include "repair/Car_Repairing.h"
#include "repair/Casio_View.h"
#include "repair/Doll_Repair.h"
#include "repair/Mobile_View.h"
#include "repair/Telephone_View.h"
#include "screen_helpers.h"

namespace {

using plays::Gesture;
using plays::Point;
using screen_test::centreOf;
using screen_test::pointArgs;
using screen_test::worldBox;

// A repair scene opened the way the customer scene opens it, driven by gestures and touches.
struct QuickRun : screen_test::OpenedScene {
  using OpenedScene::OpenedScene;
  void at(const char* phase, engine::Vec2 p) { run({std::string(phase) + " " + pointArgs(p)}); }
};

engine::Vec2 point(Point p) { return designPoint(p.x, p.y); }

template <class S>
S& as(RepairScene& s) {
  return static_cast<S&>(s);
}

std::vector<Gesture> then(std::vector<Gesture> a, const std::vector<Gesture>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The gestures of a play before its first tap at `at`.
std::vector<Gesture> beforeTheTap(const std::vector<Gesture>& play, Point at) {
  const auto tap = std::find_if(play.begin(), play.end(), [at](const Gesture& g) {
    return g.kind == Gesture::Kind::Tap && g.at.x == at.x && g.at.y == at.y;
  });
  return {play.begin(), tap};
}

// --- a tool taken again on its way home -----------------------------------------------------

struct RetakeCase {
  const char* name;
  engine::Scene* (*create)();
  std::vector<Gesture> upToTheTool;  // from the first frame to the step that takes the tool
  int takeAt;
  Point icon;
  Point work;  // where the finger works with the tool
  engine::Sprite* (*held)(RepairScene&);
  engine::Sprite* (*panel)(RepairScene&);
  bool panelStays;  // the panel shows a second tissue, not the one in the finger
  float (*worked)(RepairScene&);  // how far the work has come
};

TEST(QuickChild, AToolTakenAgainOnItsWayHomeStaysAtTheFinger) {
  const RetakeCase cases[] = {
      {"doll: the brush, step 5", &Doll_Repair::createScene, plays::doll::leaves(), 4, {691.9, 324.0},
       plays::doll::kBrushOnDust[0], [](RepairScene& s) -> engine::Sprite* { return as<Doll_Repair>(s).heldBrush; },
       [](RepairScene& s) -> engine::Sprite* { return as<Doll_Repair>(s).brushPanel; }, false,
       [](RepairScene& s) { return as<Doll_Repair>(s).dustBar()->getPercentage(); }},
      {"calculator: the driver, step 4", &Casio_View::createScene,
       then(plays::casio::keysIntoTheBasket(), {plays::gesture::tap(plays::casio::kArrow), plays::gesture::waitFor(2.1)}),
       3, plays::casio::kDriverPanel, {595.4, 426.7},
       [](RepairScene& s) -> engine::Sprite* { return as<Casio_View>(s).drivers[0]; },
       [](RepairScene& s) -> engine::Sprite* { return as<Casio_View>(s).driverPanel; }, false,
       [](RepairScene& s) {
         return static_cast<float>(std::count(std::begin(as<Casio_View>(s).screwFlags),
                                              std::end(as<Casio_View>(s).screwFlags), 1));
       }},
      {"mobile: the tissue, step 1", &Mobile_View::createScene, {plays::gesture::waitFor(2.1)}, 0,
       plays::mobile::kLeftPanel, {380.4, 260.5},
       [](RepairScene& s) -> engine::Sprite* { return as<Mobile_View>(s).tissue; },
       [](RepairScene& s) -> engine::Sprite* { return as<Mobile_View>(s).tissuePanel; }, true,
       [](RepairScene& s) { return as<Mobile_View>(s).frontBar()->getPercentage(); }},
      {"camera: the dust tool, step 1", &Camera_Repairing::createScene, {plays::gesture::waitFor(1.1)}, 0,
       plays::camera::kDustPanel, plays::camera::dustOn({366.0, 488.6}),
       [](RepairScene& s) -> engine::Sprite* { return as<Camera_Repairing>(s).dustTool; },
       [](RepairScene& s) -> engine::Sprite* { return as<Camera_Repairing>(s).dustPanel; }, false,
       [](RepairScene& s) { return s.progressBars[0]->getPercentage(); }},
  };
  for (const RetakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuickRun run(c.create);
    ASSERT_NE(run.scene, nullptr);
    const engine::Vec2 letGo = point({150, 880});  // where the tool works on nothing
    const engine::Vec2 held = point({160, 870});
    RepairScene& s = *run.scene;
    run.perform(c.upToTheTool);
    ASSERT_EQ(s.stepCounter, c.takeAt);
    run.at("down", point(c.icon));
    run.at("move", letGo);
    run.at("up", letGo);
    run.wait(0.2);  // on its way home
    run.at("down", point(c.icon));
    ASSERT_EQ(s.stepCounter, c.takeAt + 1);
    run.at("move", held);
    const float before = c.worked(s);
    run.wait(1.0);
    EXPECT_TRUE(c.held(s)->isVisible());
    EXPECT_NEAR(c.held(s)->getPositionX(), held.x, 0.01);
    EXPECT_NEAR(c.held(s)->getPositionY(), held.y, 0.01);
    EXPECT_EQ(c.panel(s)->isVisible(), c.panelStays);
    // And it works.
    run.perform({plays::gesture::rub(c.work, 6, 2)});
    EXPECT_GT(c.worked(s), before);
    EXPECT_TRUE(c.held(s)->isVisible());
  }
}

// --- a tool taken from a panel still sliding in ---------------------------------------------

struct EarlyCase {
  const char* name;
  engine::Scene* (*create)();
  std::vector<Gesture> upToTheStage;  // up to the gesture that opens the item's stage, included
  engine::Sprite* (*icon)(RepairScene&);     // the tool's icon, sliding in with its panel
  engine::Vec2 (*work)(RepairScene&);        // where the finger puts the tool on the item
  engine::Sprite* (*marker)(RepairScene&);   // the item's ring or arrow, shown a little later
  bool (*done)(RepairScene&);
};

TEST(QuickChild, AMarkerWhoseItemIsDoneBeforeItShowsStaysHidden) {
  using namespace plays::gesture;
  const std::vector<Gesture> washing = plays::car::washing();
  const std::vector<Gesture> dustRubs = plays::car::dustRubs();
  const std::vector<Gesture> battery = plays::car::solderingAndBattery();
  const std::vector<Gesture> phoneClosing = plays::telephone::mendingAndClosing();
  const EarlyCase cases[] = {
      {"car: the pour ring", &Car_Repairing::createScene, {washing.begin(), washing.begin() + 2},
       [](RepairScene& s) { return as<Car_Repairing>(s).bottlePanel; },
       [](RepairScene& s) { return centreOf(as<Car_Repairing>(s).pourRing); },
       [](RepairScene& s) { return as<Car_Repairing>(s).pourRing; },
       [](RepairScene& s) { return s.stepCounter == 10; }},
      {"car: the first damage's arrow", &Car_Repairing::createScene,
       then(washing, {dustRubs.begin(), dustRubs.end() - 1}),  // the towel's rub ends the dust rubs
       [](RepairScene& s) { return as<Car_Repairing>(s).creamPanel; },
       [](RepairScene& s) { return centreOf(as<Car_Repairing>(s).damageBoxes[0]); },
       [](RepairScene& s) { return as<Car_Repairing>(s).damageArrows[0]; },
       [](RepairScene& s) { return as<Car_Repairing>(s).damageStates[0] == 1; }},
      {"car: wire 3's ring", &Car_Repairing::createScene,
       plays::gesture::inTurn({washing, dustRubs, plays::car::damages({2, 0, 1}), plays::car::windowAndBoltsOut(),
                               {battery.front()}}),  // the body part off
       [](RepairScene& s) { return as<Car_Repairing>(s).solderingIron; },
       [](RepairScene& s) { return centreOf(as<Car_Repairing>(s).wireBoxes[2]) + designPoint(210, 190); },
       [](RepairScene& s) { return as<Car_Repairing>(s).wireRings[2]; },
       [](RepairScene& s) { return as<Car_Repairing>(s).wireStates[2] == 1; }},
      {"car: bolt 2's ring, driven back", &Car_Repairing::createScene,
       plays::gesture::inTurn({washing, dustRubs, plays::car::damages({2, 0, 1}), plays::car::windowAndBoltsOut(),
                               beforeTheTap(battery, {397.2, 259.61}), {tap({397.2, 259.61})}}),  // the battery door shut
       [](RepairScene& s) { return as<Car_Repairing>(s).screwdriverPanel; },
       [](RepairScene& s) { return centreOf(as<Car_Repairing>(s).boltFrames[1][0]) + designPoint(-20, 160); },
       [](RepairScene& s) { return as<Car_Repairing>(s).boltRings[1]; },
       [](RepairScene& s) { return as<Car_Repairing>(s).boltInStates[1] == 1; }},
      {"telephone: bolt 1's ring, driven back", &Telephone_View::createScene,
       plays::gesture::inTurn({plays::telephone::cleaning(), plays::telephone::openingUp(),
                               beforeTheTap(phoneClosing, {85.6, 346.8}), {tap({85.6, 346.8})}}),  // the cover on
       [](RepairScene& s) { return as<Telephone_View>(s).screwdriverPanel; },
       [](RepairScene& s) { return centreOf(as<Telephone_View>(s).boltFrames[0][0]) + designPoint(-15, 130); },
       [](RepairScene& s) { return as<Telephone_View>(s).boltRings[0]; },
       [](RepairScene& s) { return as<Telephone_View>(s).refitBoltStates[0] == 1; }},
  };
  for (const EarlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuickRun run(c.create);
    ASSERT_NE(run.scene, nullptr);
    const float screenRight = designX(768) - 1.0f;
    RepairScene& s = *run.scene;
    run.perform(c.upToTheStage);
    // The first frame in which the sliding icon can be touched on the screen.
    int frames = 0;
    while (worldBox(c.icon(s)).minX() >= screenRight && frames < 300) {
      run.run({"frames 1"});
      ++frames;
    }
    const engine::Rect icon = worldBox(c.icon(s));
    ASSERT_LT(icon.minX(), screenRight);
    ASSERT_FALSE(c.marker(s)->isVisible()) << "the marker shows before its tool can be taken";
    run.at("down", {(icon.minX() + std::min(icon.maxX(), screenRight)) / 2, icon.midY()});
    const engine::Vec2 on = c.work(s);
    run.at("move", on);
    run.at("up", on);
    ASSERT_TRUE(c.done(s));
    ASSERT_FALSE(c.marker(s)->isVisible());  // its show still to come
    run.wait(3.0);
    EXPECT_FALSE(c.marker(s)->isVisible());
  }
}

}  // namespace
