// Tools on a small scene of their own: the pick-up and return rows with their sounds and looks,
// two-frame tools, and the mend for a tool still held when its stage ends.
#include <gtest/gtest.h>

#include <string>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::indexOf;
using game_test::withPrefix;
using repair::Pt;
using repair::Tool;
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
  t.tool.icon = s.addSprite("driver_panel.png", kIconAt);
  t.tool.held = s.addSprite("driver_1.png", kHome);
  t.second = s.addSprite("driver_2.png", kHome);
  t.tool.frame2 = t.second;
  t.tool.hitBox = s.addBox({2000, 2000}, 0.5, 0.5);
  t.tool.hitOffset = {-50, 0};
  t.bubbles = s.addSprite("bubbles.png", {2000, 2000});
  t.tool.atHitBox = t.bubbles;
  t.tool.home = kHome;
  t.tool.held->setVisible(false);
  t.second->setVisible(false);
  return t;
}

void bindTool(FrameScene& s, Tools& t, const ToolSteps& steps) {
  s.began = [&s, &t, &steps](engine::Vec2 p) { s.takeTool(t.tool, steps, p); };
  s.moved = [&s, &t, &steps](engine::Vec2 p) {
    if (s.stepCounter == steps.takeAt + 1) s.dragTool(t.tool, p);
  };
  s.ended = [&s, &t, &steps](engine::Vec2) { s.returnTakenTool(t.tool, steps); };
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
        t.tool.icon = s.addSprite("towel.png", kIconAt);
        t.tool.held = t.tool.icon;
        t.tool.home = kHome;
        t.bubbles = s.addSprite("bubbles.png", {2000, 2000});
        t.tool.atHitBox = t.bubbles;
      }
      dirt = s.addSprite("dirt.png", {300, 300});
    });
    FrameScene& s = run.scene();
    constexpr ToolSteps steps{.takeAt = 0, .loop = "towel.mp3"};
    s.began = [&](engine::Vec2 p) {
      if (s.takeTool(t.tool, steps, p)) t.bubbles->setVisible(true);
    };
    s.moved = [&](engine::Vec2 p) {
      if (s.stepCounter != 1) return;
      s.dragTool(t.tool, p);
      s.rubDirt(t.tool, dirt, s.progressBars[0], {.step = -1.0, .increment = 1.0});
    };
    s.ended = [&](engine::Vec2) {
      if (s.returnTakenTool(t.tool, steps)) s.runReturn(t.bubbles, {engine::DelayTime::create(0.5f), engine::Hide::create()});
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
// away, so the release (which no case takes any more) leaves nothing drawn over the toy.
TEST(FrameTools, AToolHeldThroughItsStagesSetterIsPutAway) {
  Tools t;
  engine::Sprite* carried = nullptr;
  SceneRun run([&](FrameScene& s) {
    t = buildSeparate(s);
    carried = s.addSprite("screw.png", {2000, 2000});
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
  EXPECT_TRUE(s.putAwayIfHeld(t.tool, 4, {.alsoHide = alsoHide}));
  s.stepCounter = 30;  // what the closing setter stores
  run.touch("up", {300, 300});
  EXPECT_EQ(s.stepCounter, 30);
  EXPECT_EQ(withPrefix(run.linesSince(mark), "sound stop").size(), 1u);
  EXPECT_TRUE(withPrefix(run.linesSince(mark), "sound play").empty());
  EXPECT_FALSE(carried->isVisible());
  EXPECT_FALSE(t.second->isVisible());
  EXPECT_TRUE(t.tool.icon->isVisible());  // its panel takes it away as if it had not been picked up
  EXPECT_EQ(t.tool.hitBox->getPosition(), (engine::Vec2{2000, 2000}));
  run.wait(0.6);
  EXPECT_FALSE(t.tool.held->isVisible());
  EXPECT_EQ(t.tool.held->getPosition(), (engine::Vec2{600, 500}));
  // A setter that finds the tool not held does nothing.
  EXPECT_FALSE(s.putAwayIfHeld(t.tool, 4));
}

// A tool that is its own icon, let go after the completion sent it out: it goes to its out
// place, not back onto the screen where a plain return would put it.
TEST(FrameTools, AToolLetGoAfterItsCompletionStaysAway) {
  for (const bool mended : {false, true}) {
    SCOPED_TRACE(mended ? "returned away" : "plain return");
    Tool iron;
    SceneRun run([&](FrameScene& s) {
      iron.icon = s.addSprite("iron.png", kHome);
      iron.held = iron.icon;
      iron.home = kHome;
    });
    FrameScene& s = run.scene();
    constexpr ToolSteps steps{.takeAt = 62};
    s.stepCounter = 62;
    s.began = [&](engine::Vec2 p) { s.takeTool(iron, steps, p); };
    s.ended = [&](engine::Vec2) {
      if (mended) {
        s.returnToolAway(iron, {.outPlace = kOut});
      } else {
        s.returnTakenTool(iron, steps);
      }
    };
    run.touch("down", kHome);
    run.touch("move", {300, 300});
    iron.held->setPosition({300, 300});
    // The completion sends it out, with the tray, while it is still in the finger.
    FrameScene::run(iron.held, {engine::DelayTime::create(2.5f), engine::MoveBy::create(1.0f, {500, 0})});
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

}  // namespace
