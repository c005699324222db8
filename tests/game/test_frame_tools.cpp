// Tools on a small scene of their own: the pick-up and return rows with their sounds and looks,
// two-frame tools, the tool table with its hooks, and the mend for a tool still held when its
// stage ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::indexOf;
using game_test::withPrefix;
using repair::Pt;
using repair::Tool;
using repair::ToolRow;
using repair::ToolSteps;

constexpr Pt kIconAt{600, 500};
constexpr Pt kHome{600, 500};
constexpr Pt kOut{1100, 500};

struct Tools {
  Tool tool;
  engine::Sprite* second = nullptr;
  engine::Sprite* bubbles = nullptr;
};

// A held tool shown in place of its icon, with a second frame, and a hit box 50 to the left
// where its bubbles work.
Tools buildSeparate(FrameScene& s) {
  Tools t;
  t.tool.icon = repair::addSprite(&s, "driver_panel.png", kIconAt);
  t.tool.held = repair::addSprite(&s, "driver_1.png", kHome);
  t.second = repair::addSprite(&s, "driver_2.png", kHome);
  t.tool.frame2 = t.second;
  t.tool.hitBox = repair::addBox(&s, {2000, 2000}, 0.5, 0.5);
  t.tool.hitOffset = {-50, 0};
  t.bubbles = repair::addSprite(&s, "bubbles.png", {2000, 2000});
  t.tool.atHitBox = t.bubbles;
  t.tool.home = kHome;
  t.tool.held->setVisible(false);
  t.second->setVisible(false);
  return t;
}

// A single tool let go at its drag step: one row of a table.
bool returnHeld(FrameScene& s, Tool& tool, const ToolSteps& steps) {
  repair::ToolRow row{.steps = steps, .tool = tool};
  return repair::returnTools(s, {&row, 1});
}

void bindTool(FrameScene& s, Tools& t, const ToolSteps& steps) {
  s.began = [&s, &t, &steps](engine::Vec2 p) { repair::takeTool(s, t.tool, steps, p); };
  s.moved = [&s, &t, &steps](engine::Vec2 p) {
    if (s.stepCounter == steps.takeAt + 1) repair::dragTool(t.tool, p);
  };
  s.ended = [&s, &t, &steps](engine::Vec2) { returnHeld(s, t.tool, steps); };
}

// Each row brings its click, its loop and its return sound; the look changes with the pick-up
// and the return; the second frame follows the finger and stays hidden.
TEST(FrameTools, ARowGivesTheToolsSoundsAndLooks) {
  struct Case {
    ToolSteps steps;
    const char* loopLine;  // "" for a tool without a loop
    bool pausedAtOnce;
  };
  const Case cases[] = {
      {{.takeAt = 0}, "", false},
      {{.takeAt = 0, .click = "button_touch_Wood.mp3", .loop = "towel.mp3", .backSound = "general_tools_back_to_place123.mp3"},
       "towel.mp3", true},
      {{.takeAt = 0, .click = "button_touch123.mp3", .loop = "cleaningSpray.mp3", .loopPaused = false},
       "cleaningSpray.mp3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.click);
    Tools t;
    SceneRun run([&](FrameScene& s) { t = buildSeparate(s); });
    FrameScene& s = run.scene();
    t.tool.takenLook = {.rotation = 0.0f, .scale = 0.8};
    t.tool.returnedLook = {.rotation = 35.0f, .scale = 1.0};
    t.tool.held->setRotation(35.0f);
    bindTool(s, t, c.steps);
    std::size_t mark = run.mark();
    run.touch("down", kIconAt);
    const auto lines = run.textsSince(mark);
    EXPECT_EQ(s.stepCounter, 1);
    EXPECT_FALSE(t.tool.icon->isVisible());
    EXPECT_TRUE(t.tool.held->isVisible());
    EXPECT_FALSE(t.second->isVisible());
    EXPECT_EQ(t.tool.held->getRotation(), 0.0f);
    EXPECT_EQ(t.tool.held->getScale(), 0.8f);
    EXPECT_NE(indexOf(run.linesSince(mark), std::string("sound play ") + c.steps.click + " id=" +
                                                 std::to_string(c.steps.loop ? 2 : 1)),
              -1);
    if (*c.loopLine) {
      EXPECT_EQ(withPrefix(run.linesSince(mark), std::string("sound play ") + c.loopLine).size(), 1u);
    }
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound pause").size(), c.pausedAtOnce ? 1u : 0u);
    run.touch("move", {300, 300});
    EXPECT_EQ(t.tool.held->getPosition(), (engine::Vec2{300, 300}));
    EXPECT_EQ(t.second->getPosition(), (engine::Vec2{300, 300}));
    EXPECT_EQ(t.tool.hitBox->getPosition(), (engine::Vec2{250, 300}));
    EXPECT_EQ(t.bubbles->getPosition(), (engine::Vec2{250, 300}));
    mark = run.mark();
    run.touch("up", {300, 300});
    EXPECT_EQ(s.stepCounter, 0);
    EXPECT_EQ(withPrefix(run.linesSince(mark), std::string("sound play ") + c.steps.backSound).size(), 1u);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound stop").size(), *c.loopLine ? 1u : 0u);
    EXPECT_EQ(t.tool.held->getRotation(), 35.0f);
    EXPECT_EQ(t.tool.held->getScale(), 1.0f);
    run.wait(1.1);
    EXPECT_EQ(t.tool.held->getPosition(), (engine::Vec2{600, 500}));
    EXPECT_FALSE(t.tool.held->isVisible());
    EXPECT_TRUE(t.tool.icon->isVisible());
  }
}

// Let go and touched again within the 0.5 s of its way home: the pick stops the return, so the
// tool stays shown at the finger, a separate icon stays hidden, a part the scene sends home
// with it stays, and the rub goes on with the tool the child sees.
TEST(FrameTools, AToolTakenAgainOnItsWayHomeStaysAtTheFinger) {
  for (const bool separate : {true, false}) {
    SCOPED_TRACE(separate ? "a held tool shown in place of its icon" : "a tool that is its own icon");
    Tools t;
    engine::Sprite* dirt = nullptr;
    SceneRun run([&](FrameScene& s) {
      if (separate) {
        t = buildSeparate(s);
      } else {
        t.tool.icon = repair::addSprite(&s, "towel.png", kIconAt);
        t.tool.held = t.tool.icon;
        t.tool.home = kHome;
        t.bubbles = repair::addSprite(&s, "bubbles.png", {2000, 2000});
        t.tool.atHitBox = t.bubbles;
      }
      dirt = repair::addSprite(&s, "dirt.png", {300, 300});
    });
    FrameScene& s = run.scene();
    constexpr ToolSteps steps{.takeAt = 0, .loop = "towel.mp3"};
    s.began = [&](engine::Vec2 p) {
      if (repair::takeTool(s, t.tool, steps, p)) t.bubbles->setVisible(true);
    };
    s.moved = [&](engine::Vec2 p) {
      if (s.stepCounter != 1) return;
      repair::dragTool(t.tool, p);
      repair::rubDirt(t.tool, dirt, s.progressBars[0], {.step = -1.0, .increment = 1.0});
    };
    s.ended = [&](engine::Vec2) {
      if (returnHeld(s, t.tool, steps)) repair::runReturn(t.bubbles, {engine::DelayTime::create(0.5f), engine::Hide::create()});
    };
    run.touch("down", kIconAt);
    run.touch("move", {300, 300});
    run.touch("up", {300, 300});
    run.wait(0.2);
    const engine::Vec2 icon = t.tool.icon->getPosition();  // a tool that is its own icon is on its way
    ASSERT_NE(t.tool.held->getPosition(), (engine::Vec2{300, 300}));
    run.touch("down", {icon.x, icon.y});
    ASSERT_EQ(s.stepCounter, 1);
    run.touch("move", {300, 300});
    run.wait(1.0);
    EXPECT_TRUE(t.tool.held->isVisible());
    EXPECT_EQ(t.tool.held->getPosition(), (engine::Vec2{300, 300}));
    EXPECT_EQ(t.tool.icon->isVisible(), !separate);
    EXPECT_TRUE(t.bubbles->isVisible());
    EXPECT_EQ(dirt->getOpacity(), 253);
    EXPECT_EQ(s.progressBars[0]->getPercentage(), 2.0f);
    // Its next return runs whole.
    run.touch("up", {300, 300});
    run.wait(0.6);
    EXPECT_EQ(t.tool.held->getPosition(), (engine::Vec2{600, 500}));
    EXPECT_EQ(t.tool.held->isVisible(), !separate);
    EXPECT_TRUE(t.tool.icon->isVisible());
    EXPECT_FALSE(t.bubbles->isVisible());
  }
}

// Picked up again before the setter that closes its stage: the setter finds it held and puts it
// away, so the release (which no case takes any more) leaves nothing drawn over the toy. Its hit
// box is parked out of every test, or, where the row says so, stays where the finger left it.
TEST(FrameTools, AToolHeldThroughItsStagesSetterIsPutAway) {
  struct Case {
    const char* name;
    bool parksHitBox;
    engine::Vec2 hitBoxAfter;
  };
  const Case cases[] = {{"hit box parked", true, {2000, 2000}}, {"hit box left at the finger", false, {250, 300}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tools t;
    engine::Sprite* carried = nullptr;
    SceneRun run([&](FrameScene& s) {
      t = buildSeparate(s);
      carried = repair::addSprite(&s, "screw.png", {2000, 2000});
    });
    FrameScene& s = run.scene();
    constexpr ToolSteps steps{.takeAt = 3, .loop = "drill.mp3"};
    bindTool(s, t, steps);
    s.stepCounter = 3;
    run.touch("down", kIconAt);
    carried->setVisible(true);
    run.touch("move", {300, 300});
    ASSERT_EQ(s.stepCounter, 4);
    engine::Node* const alsoHide[1] = {carried};
    const std::size_t mark = run.mark();
    EXPECT_TRUE(repair::putAwayIfHeld(s.stepCounter, t.tool, 4, {.alsoHide = alsoHide, .parksHitBox = c.parksHitBox}));
    s.stepCounter = 30;  // what the closing setter stores
    run.touch("up", {300, 300});
    EXPECT_EQ(s.stepCounter, 30);
    EXPECT_EQ(withPrefix(run.linesSince(mark), "sound stop").size(), 1u);
    EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play").empty());
    EXPECT_FALSE(carried->isVisible());
    EXPECT_FALSE(t.second->isVisible());
    EXPECT_TRUE(t.tool.icon->isVisible());  // its panel takes it away as if it had not been picked up
    EXPECT_EQ(t.tool.hitBox->getPosition(), c.hitBoxAfter);
    run.wait(0.6);
    EXPECT_FALSE(t.tool.held->isVisible());
    EXPECT_EQ(t.tool.held->getPosition(), (engine::Vec2{600, 500}));
    // A setter that finds the tool not held does nothing.
    EXPECT_FALSE(repair::putAwayIfHeld(s.stepCounter, t.tool, 4));
  }
}

// A tool that is its own icon, let go after the completion sent it out: it goes to its out
// place, not back onto the screen where a plain return would put it.
TEST(FrameTools, AToolLetGoAfterItsCompletionStaysAway) {
  for (const bool mended : {false, true}) {
    SCOPED_TRACE(mended ? "returned away" : "plain return");
    Tool iron;
    SceneRun run([&](FrameScene& s) {
      iron.icon = repair::addSprite(&s, "iron.png", kHome);
      iron.held = iron.icon;
      iron.home = kHome;
    });
    FrameScene& s = run.scene();
    constexpr ToolSteps steps{.takeAt = 62};
    s.stepCounter = 62;
    s.began = [&](engine::Vec2 p) { repair::takeTool(s, iron, steps, p); };
    s.ended = [&](engine::Vec2) {
      if (mended) {
        repair::putAway(iron, {.outPlace = kOut}, repair::kBackToPlace);
      } else {
        returnHeld(s, iron, steps);
      }
    };
    run.touch("down", kHome);
    run.touch("move", {300, 300});
    iron.held->setPosition({300, 300});
    // The completion sends it out, with the tray, while it is still in the finger.
    repair::run(iron.held, {engine::DelayTime::create(2.5f), engine::MoveBy::create(1.0f, {500, 0})});
    run.wait(4.0);
    run.touch("up", {300, 300});
    run.wait(1.0);
    if (mended) {
      EXPECT_EQ(iron.held->getPosition(), (engine::Vec2{1100, 500}));
    } else {
      EXPECT_LT(iron.held->getPositionX(), 768.0f);  // the fault the mend removes
    }
  }
}

// A table of three tools, each taken only at its own step and by its own icon, its return at its
// drag step wherever the finger lifts: a tool that is its own icon; a separate held tool whose
// click sounds before its loop starts, with bubbles at its hit box that go home with it; and a
// tissue held out of a box that stays on the panel, with a screw carried in sight as its hit box
// and a mist that follows the finger. The hooks get their own row, after the frame's pick-up and
// before its return; a `returning` hook that answers true is the whole return.
TEST(FrameTools, ATableTakesAndReturnsEachRowAtItsStep) {
  ToolRow rows[3];
  engine::Sprite* mist = nullptr;
  SceneRun run([&](FrameScene& s) {
    engine::Sprite* car = repair::addSprite(&s, "toy_car.png", {150, 500});
    rows[0] = {.steps = {.takeAt = 0}, .tool = {.icon = car, .held = car, .home = {150, 500}},
               .taken = RepairScene::hook(&FrameScene::taken)};
    rows[1] = {.steps = {.takeAt = 2, .click = "button_touch123.mp3", .loop = "ointment_rub.mp3", .clickFirst = true},
               .tool = {.icon = repair::addSprite(&s, "brush_panel.png", {400, 500}), .held = repair::addSprite(&s, "brush.png", {400, 500}),
                        .hitBox = repair::addBox(&s, {2000, 2000}, 0.5, 0.5), .hitOffset = {-50, 0}, .home = {400, 500},
                        .atHitBox = repair::addSprite(&s, "bubbles.png", {2000, 2000}), .atHitBoxHome = Pt{380, 480}},
               .returning = RepairScene::hook(&FrameScene::returning)};
    mist = repair::addSprite(&s, "mist.png", {2000, 2000});
    rows[2] = {.steps = {.takeAt = 4},
               .tool = {.icon = repair::addSprite(&s, "tissue_box.png", {650, 500}), .held = repair::addSprite(&s, "tissue.png", {650, 500}),
                        .hitBox = repair::addSprite(&s, "screw.png", {700, 300}), .hitOffset = {0, -100}, .home = {650, 500},
                        .follower = mist, .followerOffset = {30, 30}, .carriedHome = Pt{700, 300}, .iconStays = true}};
    for (int k = 1; k < 3; ++k) rows[k].tool.held->setVisible(false);
    rows[2].tool.hitBox->setVisible(false);
  });
  FrameScene& s = run.scene();
  std::vector<int> hooked;
  bool ownReturn = false;
  s.onTaken = [&](ToolRow& row) { hooked.push_back(row.steps.takeAt); };
  s.onReturning = [&](ToolRow& row) {
    hooked.push_back(-row.steps.takeAt);
    return ownReturn;
  };
  s.began = [&](engine::Vec2 p) { repair::takeTools(s, rows, p); };
  s.moved = [&](engine::Vec2 p) {
    for (ToolRow& row : rows) {
      if (s.stepCounter == row.steps.takeAt + 1) repair::dragTool(row.tool, p);
    }
  };
  s.ended = [&](engine::Vec2) { repair::returnTools(s, rows); };

  // At step 0 only the first row answers, and only on its own icon.
  run.touch("tap", {400, 500});
  EXPECT_EQ(s.stepCounter, 0);
  run.touch("down", {150, 500});
  EXPECT_EQ(s.stepCounter, 1);
  run.touch("up", {300, 200});
  EXPECT_EQ(s.stepCounter, 0);
  EXPECT_EQ(hooked, (std::vector<int>{0}));  // a row without a `returning` hook

  // The brush: its click, then its loop.
  s.stepCounter = 2;
  std::size_t mark = run.mark();
  run.touch("down", {400, 500});
  EXPECT_EQ(s.stepCounter, 3);
  const auto lines = run.linesSince(mark);
  const auto played = withPrefix(lines, "sound play");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].text.rfind("sound play button_touch123.mp3", 0), 0u);
  EXPECT_EQ(played[1].text.rfind("sound play ointment_rub.mp3", 0), 0u);
  run.touch("move", {300, 300});
  EXPECT_EQ(rows[1].tool.atHitBox->getPosition(), (engine::Vec2{250, 300}));
  run.touch("up", {300, 300});
  EXPECT_EQ(s.stepCounter, 2);
  run.wait(0.6);
  EXPECT_EQ(rows[1].tool.atHitBox->getPosition(), (engine::Vec2{380, 480}));
  EXPECT_TRUE(rows[1].tool.icon->isVisible());
  // Its own way home replaces the frame's: no return sound, nothing moves, the step is back.
  ownReturn = true;
  run.touch("down", {400, 500});
  run.touch("move", {300, 300});
  mark = run.mark();
  run.touch("up", {300, 300});
  EXPECT_EQ(s.stepCounter, 2);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play").empty());
  run.wait(0.6);
  EXPECT_EQ(rows[1].tool.held->getPosition(), (engine::Vec2{300, 300}));
  EXPECT_EQ(hooked, (std::vector<int>{0, -2, -2}));

  // The tissue: the box stays, the screw shows at the tip, the mist follows the finger.
  s.stepCounter = 4;
  run.touch("down", {650, 500});
  EXPECT_EQ(s.stepCounter, 5);
  EXPECT_TRUE(rows[2].tool.icon->isVisible());
  EXPECT_TRUE(rows[2].tool.held->isVisible());
  EXPECT_TRUE(rows[2].tool.hitBox->isVisible());
  run.touch("move", {300, 400});
  EXPECT_EQ(rows[2].tool.hitBox->getPosition(), (engine::Vec2{300, 300}));
  EXPECT_EQ(mist->getPosition(), (engine::Vec2{330, 430}));
  run.touch("up", {300, 400});
  run.wait(0.6);
  EXPECT_FALSE(rows[2].tool.held->isVisible());
  EXPECT_TRUE(rows[2].tool.icon->isVisible());
  EXPECT_FALSE(rows[2].tool.hitBox->isVisible());
  EXPECT_EQ(rows[2].tool.hitBox->getPosition(), (engine::Vec2{700, 300}));
  EXPECT_EQ(hooked, (std::vector<int>{0, -2, -2}));
}

// A row counted on a sub-step of its own, for a stage whose step counter waits while its own
// counter moves on: taken, carried and returned as that counter says, the step counter left as
// it is, and a row on the step counter at the same value taken only when the step counter says.
TEST(FrameTools, ARowOnACounterOfItsOwn) {
  ToolRow rows[2];
  int subStep = 10;
  engine::Sprite* target = nullptr;
  SceneRun run([&](FrameScene& s) {
    engine::Sprite* cap = repair::addSprite(&s, "cap.png", kIconAt);
    engine::Sprite* lens = repair::addSprite(&s, "lens.png", kIconAt);  // on the cap's place
    rows[0] = {.steps = {.takeAt = 10}, .tool = {.icon = cap, .held = cap, .home = kHome}};
    rows[1] = {.steps = {.takeAt = 10}, .tool = {.icon = lens, .held = lens, .home = kHome}, .counter = &subStep};
    target = repair::addBox(&s, {300, 300}, 0.5, 0.5);
  });
  FrameScene& s = run.scene();
  std::vector<int> fitted;  // the rows that met the target
  s.began = [&](engine::Vec2 p) { repair::takeTools(s, rows, p); };
  s.moved = [&](engine::Vec2 p) {
    for (int k = 0; k < 2; ++k) {
      if (repair::carryTool(s.stepCounter, rows[k], p, target)) fitted.push_back(k);
    }
  };
  s.ended = [&](engine::Vec2) { repair::returnTools(s, rows); };

  s.stepCounter = 8;
  std::size_t mark = run.mark();
  run.touch("down", kIconAt);
  EXPECT_EQ(subStep, 11);
  EXPECT_EQ(s.stepCounter, 8);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play button_touch.mp3").size(), 1u);
  run.touch("move", {200, 200});
  EXPECT_EQ(rows[1].tool.held->getPosition(), (engine::Vec2{200, 200}));
  EXPECT_EQ(rows[0].tool.held->getPosition(), (engine::Vec2{600, 500}));
  run.touch("move", {300, 300});
  EXPECT_EQ(fitted, (std::vector<int>{1}));
  mark = run.mark();
  run.touch("up", {300, 300});
  EXPECT_EQ(subStep, 10);
  EXPECT_EQ(s.stepCounter, 8);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound play general_tools_back_to_place.mp3").size(), 1u);
  run.wait(0.6);
  EXPECT_EQ(rows[1].tool.held->getPosition(), (engine::Vec2{600, 500}));

  // The step counter at the value and the sub-step elsewhere: the other row answers.
  s.stepCounter = 10;
  subStep = 0;
  fitted.clear();
  run.touch("down", kIconAt);
  EXPECT_EQ(s.stepCounter, 11);
  EXPECT_EQ(subStep, 0);
  run.touch("move", {300, 300});
  EXPECT_EQ(fitted, (std::vector<int>{0}));
  run.touch("up", {300, 300});
  EXPECT_EQ(s.stepCounter, 10);
  EXPECT_EQ(subStep, 0);
}

// A stage's end sends its tool off with its panel: a separate held tool home and hidden, then
// on with its icon, which shows again on the way; a tool that is its own icon home and on; a
// held tool that stays home hidden while only its icon leaves.
TEST(FrameTools, AStagesEndSendsItsToolOffWithItsPanel) {
  struct Case {
    const char* name;
    bool ownIcon;
    bool heldLeaves;
    Pt heldEnd;
    bool heldShown;
  };
  const Case cases[] = {
      {"a separate held tool", false, true, {1100, 500}, false},
      {"its own icon", true, true, {1100, 500}, true},
      {"the held tool stays home", false, false, kHome, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool tool;
    SceneRun run([&](FrameScene& s) {
      tool.icon = repair::addSprite(&s, "towel_panel.png", kIconAt);
      tool.held = c.ownIcon ? tool.icon : repair::addSprite(&s, "towel.png", {300, 300});
      tool.home = kHome;
    });
    if (!c.ownIcon) tool.icon->setVisible(false);  // hidden while its held tool is out
    repair::sendOffWithPanel(tool, {500, 0}, c.heldLeaves);
    run.wait(0.5);
    EXPECT_EQ(tool.icon->isVisible(), c.ownIcon);
    run.wait(1.6);
    EXPECT_NEAR(tool.held->getPositionX(), c.heldEnd.x, 0.01);
    EXPECT_NEAR(tool.held->getPositionY(), c.heldEnd.y, 0.01);
    EXPECT_EQ(tool.held->isVisible(), c.heldShown);
    EXPECT_TRUE(tool.icon->isVisible());
    EXPECT_NEAR(tool.icon->getPositionX(), 1100, 0.01);
  }
}

// A look of the pick-up may lift the tool above what it is carried over, by its local order or
// its global one.
TEST(FrameTools, ThePickUpsLookSetsTheDrawingOrder) {
  Tool cell;
  SceneRun run([&](FrameScene& s) {
    cell.icon = repair::addSprite(&s, "cell.png", kIconAt, 1.0, {20});
    cell.held = cell.icon;
  });
  FrameScene& s = run.scene();
  cell.takenLook = {.rotation = {}, .scale = {}, .localZ = 21, .globalZ = 11.0f};
  s.began = [&](engine::Vec2 p) { repair::takeTool(s, cell, {.takeAt = 0}, p); };
  run.touch("down", kIconAt);
  EXPECT_EQ(cell.held->getLocalZOrder(), 21);
  EXPECT_EQ(cell.held->getGlobalZOrder(), 11.0f);
}

// Picked up again after the stage that sent it away, a tool whose hit box is a screw carried in
// sight: the setter's mend, or a release after the stage, hides the screw with the tool and
// parks it where it meets nothing, or leaves it hidden where the finger left it when the away
// says so.
TEST(FrameTools, ACarriedScrewIsPutAwayWithItsTool) {
  struct Case {
    const char* name;
    bool letGo;  // sent away by the release after the stage, else by the setter while held
    bool parks;
    engine::Vec2 screwAt;
  };
  const Case cases[] = {
      {"the setter parks it", false, true, {2000, 2000}},
      {"the setter leaves it", false, false, {300, 200}},
      {"the release parks it", true, true, {2000, 2000}},
      {"the release leaves it", true, false, {300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool driver;
    SceneRun run([&](FrameScene& s) {
      driver = {.icon = repair::addSprite(&s, "driver_panel.png", kIconAt), .held = repair::addSprite(&s, "driver.png", kHome),
                .hitBox = repair::addSprite(&s, "screw.png", {700, 300}), .hitOffset = {0, -100}, .home = kHome,
                .carriedHome = Pt{700, 300}};
      driver.held->setVisible(false);
      driver.hitBox->setVisible(false);
    });
    FrameScene& s = run.scene();
    const repair::ToolAway away{.parksHitBox = c.parks};
    s.began = [&](engine::Vec2 p) { repair::takeTool(s, driver, {.takeAt = 0}, p); };
    s.moved = [&](engine::Vec2 p) { repair::dragTool(driver, p); };
    s.ended = [&](engine::Vec2) {
      if (c.letGo) repair::putAway(driver, away, repair::kBackToPlace);
    };
    run.touch("down", kIconAt);
    ASSERT_TRUE(driver.hitBox->isVisible());
    run.touch("move", {300, 300});
    if (c.letGo) {
      run.touch("up", {300, 300});
    } else {
      EXPECT_TRUE(repair::putAwayIfHeld(s.stepCounter, driver, 1, away));
    }
    EXPECT_FALSE(driver.hitBox->isVisible());
    EXPECT_EQ(driver.hitBox->getPosition(), c.screwAt);
  }
}

// A spray's mist blinks from the pick-up on, every 0.2 s, wherever the finger is; let go, it stops,
// hides at once and goes back to the bottle. Sent off at its stage's end instead, it stops and
// hides the same way and goes where it is sent, unseen all the way.
TEST(FrameTools, AFollowerThatBlinksAndGoesHome) {
  for (const bool sentOff : {false, true}) {
    SCOPED_TRACE(sentOff ? "sent off at its stage's end" : "let go");
    Tool spray;
    engine::Sprite* mist = nullptr;
    SceneRun run([&](FrameScene& s) {
      spray = {.icon = repair::addSprite(&s, "spray_can.png", kIconAt), .held = repair::addSprite(&s, "spray.png", kHome), .home = kHome};
      mist = repair::addSprite(&s, "mist.png", {640, 560});
      spray.follower = mist;
      spray.followerOffset = {-70, 50};
      spray.followerBlinks = 0.2f;
      spray.followerHome = Pt{640, 560};
      spray.followerHomeSeconds = 1.0f;
      mist->setVisible(false);
    });
    FrameScene& s = run.scene();
    constexpr ToolSteps steps{.takeAt = 0, .loop = "cleaningSpray.mp3", .loopPaused = false};
    s.began = [&](engine::Vec2 p) { repair::takeTool(s, spray, steps, p); };
    s.moved = [&](engine::Vec2 p) { repair::dragTool(spray, p); };
    s.ended = [&](engine::Vec2) {
      if (!sentOff) returnHeld(s, spray, steps);
    };
    run.touch("down", kIconAt);
    run.touch("move", {300, 300});
    EXPECT_EQ(mist->getPosition(), (engine::Vec2{230, 350}));
    std::vector<bool> shown;
    for (int frame = 0; frame < 30; ++frame) {
      run.run({"frames 1"});
      shown.push_back(mist->isVisible());
    }
    EXPECT_NE(std::count(shown.begin(), shown.end(), true), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), false), 0);
    if (sentOff) repair::sendFollowerOff(mist, {630, 570}, 1.0f);
    run.touch("up", {300, 300});
    EXPECT_FALSE(mist->isVisible());
    for (int frame = 0; frame < 90; ++frame) {
      run.run({"frames 1"});
      ASSERT_FALSE(mist->isVisible()) << frame;
    }
    EXPECT_EQ(mist->getPosition(), sentOff ? (engine::Vec2{630, 570}) : (engine::Vec2{640, 560}));
  }
}

// A tap moves the step on by one, at its step and on its target only.
TEST(FrameTools, ATapMovesTheStepOnAtItsStep) {
  engine::Sprite* lid = nullptr;
  SceneRun run([&](FrameScene& s) { lid = repair::addSprite(&s, "lid.png", kIconAt); });
  FrameScene& s = run.scene();
  std::vector<bool> answers;
  s.began = [&](engine::Vec2 p) { answers.push_back(repair::tapped(s.stepCounter, p, 3, lid)); };
  run.touch("tap", kIconAt);  // step 0
  s.stepCounter = 3;
  run.touch("tap", {100, 100});
  run.touch("tap", kIconAt);
  run.touch("tap", kIconAt);  // step 4 now
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(s.stepCounter, 4);
}

}  // namespace
