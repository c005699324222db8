// Item groups on a small scene of their own: the all-done test on the move after the last item
// (or in the same move), the delayed setter that closes the group, a carried tool taking one
// item a move, and the row tests on a group. A group the finger takes up itself is tested with
// the loose items.
#include <gtest/gtest.h>

#include <vector>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;

constexpr repair::Pt kItems[3] = {{200, 300}, {400, 300}, {600, 300}};

struct GroupPlay {
  engine::Sprite* finger = nullptr;
  engine::Sprite* items[3] = {};
};

// Three items taken by a finger box; the all-done test runs after the step tests on every move.
// `takeEndsMove`: a move that takes an item ends the handler at once.
void playGroup(SceneRun& run, GroupPlay& g, bool takeEndsMove) {
  FrameScene& s = run.scene();
  s.moved = [&s, &g, takeEndsMove](engine::Vec2 p) {
    g.finger->setPosition(p);
    for (int k = 0; k < 3; ++k) {
      if (s.items[k] != 0 || !repair::meets(g.finger, g.items[k])) continue;
      s.items[k] = 1;
      if (takeEndsMove) return;
    }
    if (repair::allDone(s.items, 1, 2)) {
      s.stepCounter = 5;
      s.scheduleOnce(&RepairScene::GroupVar<7, &FrameScene::items, 3>, 1.0f);
    }
  };
}

TEST(FrameItemGroups, TheAllDoneTestFiresOnTheMoveAfterTheLastItemOrInIt) {
  for (const bool takeEndsMove : {true, false}) {
    SCOPED_TRACE(takeEndsMove ? "the take ends the move" : "the take goes on to the test");
    GroupPlay g;
    SceneRun run([&](FrameScene& s) {
      g.finger = repair::addBox(&s, {0, 0}, 0.5, 0.5);
      for (int k = 0; k < 3; ++k) g.items[k] = repair::addBox(&s, kItems[k], 0.5, 0.5);
    });
    FrameScene& s = run.scene();
    playGroup(run, g, takeEndsMove);
    run.touch("down", {100, 100});
    for (const repair::Pt p : kItems) run.touch("move", p);
    if (takeEndsMove) {
      EXPECT_EQ(std::vector<int>(s.items, s.items + 3), (std::vector<int>{1, 1, 1}));
      EXPECT_EQ(s.stepCounter, 0);
      run.touch("move", {100, 100});
    }
    EXPECT_EQ(std::vector<int>(s.items, s.items + 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(s.stepCounter, 5);
    // The test cannot fire twice: the flags have moved on.
    run.touch("move", {120, 100});
    EXPECT_EQ(s.stepCounter, 5);
    run.wait(1.1);
    EXPECT_EQ(s.stepCounter, 7);
    EXPECT_EQ(std::vector<int>(s.items, s.items + 3), (std::vector<int>{3, 3, 3}));
  }
}

// A tool carried over a group, one item a move: at its drag step only, the tool follows the
// finger and its hit box takes the first item still waiting that it meets (the step moves on);
// an item taken is not taken again, and a screw is met by its seated frame alone.
TEST(FrameItemGroups, ACarriedToolTakesOneItemAMove) {
  for (const bool screws : {false, true}) {
    SCOPED_TRACE(screws ? "screws by their seated frames" : "items");
    repair::ToolRow driver;
    engine::Sprite* items[3] = {};
    engine::Sprite* frames[3][3] = {};
    SceneRun run([&](FrameScene& s) {
      driver = {.steps = {.takeAt = 4},
                .tool = {.icon = repair::addSprite(&s, "driver.png", {700, 700}), .hitBox = repair::addBox(&s, {2000, 2000}, 0.5, 0.5),
                         .hitOffset = {0, -100}, .home = {700, 700}}};
      driver.tool.held = driver.tool.icon;
      for (int k = 0; k < 3; ++k) {
        items[k] = repair::addBox(&s, kItems[k], 0.5, 0.5);
        frames[k][0] = items[k];
        frames[k][1] = repair::addBox(&s, {kItems[k].x, 600}, 0.5, 0.5);  // where no tip reaches it
        frames[k][2] = frames[k][1];
      }
    });
    FrameScene& s = run.scene();
    std::vector<int> taken;
    s.moved = [&](engine::Vec2 p) {
      taken.push_back(screws ? repair::carryToScrew(s.stepCounter, driver, s.items, frames, p) : repair::carryToItem(s.stepCounter, driver, s.items, items, p));
    };
    const auto tip = [](repair::Pt item) { return repair::Pt{item.x, item.y + 100}; };
    run.touch("down", tip(kItems[1]));
    run.touch("move", tip(kItems[1]));  // step 0: not its drag step, and the tool stays
    EXPECT_EQ(driver.tool.held->getPosition(), (engine::Vec2{700, 700}));
    s.stepCounter = 5;
    run.touch("move", tip(kItems[1]));
    EXPECT_EQ(driver.tool.held->getPosition(), (engine::Vec2{400, 400}));
    EXPECT_EQ(s.stepCounter, 6);
    s.stepCounter = 5;
    run.touch("move", tip(kItems[1]));  // taken already
    run.touch("move", {200, 700});      // over a waiting screw's turning frame: not the screw
    run.touch("move", tip(kItems[2]));
    EXPECT_EQ(taken, (std::vector<int>{-1, 1, -1, -1, 2}));
    EXPECT_EQ(std::vector<int>(s.items, s.items + 3), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(s.stepCounter, 6);
  }
}

TEST(FrameItemGroups, GroupQueries) {
  int flags[4] = {2, 2, 1, 2};
  EXPECT_FALSE(repair::allAre(flags, 2));
  EXPECT_EQ(repair::countOf(flags, 2), 3);
  EXPECT_FALSE(repair::allDone(flags, 2, 3));
  EXPECT_EQ(flags[0], 2);
  flags[2] = 2;
  EXPECT_TRUE(repair::allDone(flags, 2, 3));
  EXPECT_TRUE(repair::allAre(flags, 3));
}

// A hint or burst row's tests read the scene's own group: all of it, or one item.
TEST(FrameItemGroups, RowTestsReadTheScenesGroup) {
  SceneRun run;
  FrameScene& s = run.scene();
  const RepairScene& scene = s;
  s.items[0] = 2;
  s.items[1] = 2;
  s.items[2] = 1;
  EXPECT_FALSE((repair::allRead<&FrameScene::items, 2>(scene)));
  EXPECT_TRUE((repair::itemReads<&FrameScene::items, 2, 1>(scene)));
  EXPECT_FALSE((repair::itemReads<&FrameScene::items, 1, 1>(scene)));
  s.items[2] = 2;
  EXPECT_TRUE((repair::allRead<&FrameScene::items, 2>(scene)));
  EXPECT_FALSE((repair::itemReads<&FrameScene::items, 2, 1>(scene)));
  // Each is a plain test a constant row can name.
  constexpr repair::HintCase kRow = repair::blinkWhen(repair::allRead<&FrameScene::items, 2>, {100, 100});
  EXPECT_TRUE(kRow.when(scene));
}

}  // namespace
