// Loose items on a small scene of their own: every waiting item under a touch taken at the
// group's step, the one taken last drawn over the rest; an item carried over another's place
// left held, over its own fitted; let go, it goes home, and taken again on its way it stops
// where it is.
#include <gtest/gtest.h>

#include <vector>

#include "frame_scene.h"
#include "game_fixture.h"

namespace {

using frame_test::FrameScene;
using frame_test::SceneRun;
using game_test::withPrefix;
using repair::Pt;

// Items 1 and 2 lie on each other on the panel, item 3 below them; their places stand apart.
constexpr Pt kHomes[3] = {{600, 300}, {620, 300}, {600, 600}};
constexpr Pt kPlaces[3] = {{200, 300}, {200, 500}, {200, 700}};
constexpr Pt kFitAt[3] = {{205, 305}, {205, 505}, {205, 705}};
constexpr repair::ItemBurst kBursts[3] = {{.at = {210, 300}}, {.at = {210, 500}}, {.at = {210, 700}}};
constexpr int kTakeAt = 5;

struct Keys {
  engine::Sprite* items[3] = {};
  engine::Sprite* places[3] = {};
  repair::LooseItems group;
};

// The keys stand before the run, which builds them with its scene.
struct KeysFirst {
  Keys keys;
};
struct KeysRun : KeysFirst, SceneRun {
  KeysRun()
      : SceneRun([this](FrameScene& s) {
          for (int k = 0; k < 3; ++k) {
            keys.items[k] = s.addSprite("loose_key.png", kHomes[k]);
            keys.places[k] = s.addSprite("key_place.png", kPlaces[k]);
            keys.places[k]->setOpacity(100);
          }
          keys.group = {.takeAt = kTakeAt, .flags = s.items, .items = keys.items, .heldZ = 15, .restZ = 11,
                        .places = keys.places, .fitAt = kFitAt, .bursts = kBursts, .homes = kHomes};
        }) {
    FrameScene& s = scene();
    s.began = [this, &s](engine::Vec2 p) { s.takeItems(keys.group, p); };
    s.moved = [this, &s](engine::Vec2 p) { s.carryItems(keys.group, p); };
    s.ended = [this, &s](engine::Vec2) { s.returnItems(keys.group); };
  }
  std::vector<int> flags() { return {scene().items, scene().items + 3}; }
  int count(std::size_t mark, const std::string& line) {
    return static_cast<int>(withPrefix(linesSince(mark), line).size());
  }
};

TEST(FrameLooseItems, EveryWaitingItemUnderTheTouchIsTakenAtTheGroupsStep) {
  struct Case {
    const char* name;
    int step;
    std::vector<int> before;
    Pt touch;
    std::vector<int> after;
    int drawnOver;  // the item at the held order, -1 for none
  };
  const Case cases[] = {
      {"two lying on each other", kTakeAt, {0, 0, 0}, {610, 300}, {1, 1, 0}, 1},
      {"one alone", kTakeAt, {0, 0, 0}, {600, 600}, {0, 0, 1}, 2},
      {"a fitted one is not taken again", kTakeAt, {2, 0, 0}, {610, 300}, {2, 1, 0}, 1},
      {"at another step", kTakeAt - 1, {0, 0, 0}, {610, 300}, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeysRun run;
    FrameScene& s = run.scene();
    s.stepCounter = c.step;
    for (int k = 0; k < 3; ++k) s.items[k] = c.before[k];
    const std::size_t mark = run.mark();
    run.touch("down", c.touch);
    EXPECT_EQ(run.flags(), c.after);
    EXPECT_EQ(s.stepCounter, c.step);
    int taken = 0;
    for (int k = 0; k < 3; ++k) taken += c.after[k] == 1 ? 1 : 0;
    EXPECT_EQ(run.count(mark, "sound play button_touch123.mp3"), taken);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(run.keys.items[k]->getLocalZOrder(), c.drawnOver < 0 ? 0 : k == c.drawnOver ? 15 : 11) << k;
    }
  }
}

// Carried over another item's place it stays held at the finger; over its own it is fitted:
// the popup click and its burst at once, in place and hidden a second later, its place shown.
TEST(FrameLooseItems, AnItemIsFittedOnItsOwnPlaceOnly) {
  KeysRun run;
  FrameScene& s = run.scene();
  s.stepCounter = kTakeAt;
  run.touch("down", kHomes[2]);
  run.touch("move", kPlaces[1]);
  EXPECT_EQ(run.flags(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(run.keys.items[2]->getPosition(), (engine::Vec2{200, 500}));
  const std::size_t mark = run.mark();
  run.touch("move", kPlaces[2]);
  EXPECT_EQ(run.flags(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(run.count(mark, "sound play open_the_popup.mp3"), 1);
  EXPECT_EQ(run.count(mark, "sound play particles_sound.mp3"), 1);
  EXPECT_EQ(s.burst->getPosition(), (engine::Vec2{210, 700}));
  run.touch("move", {400, 400});  // a fitted item no longer follows
  run.touch("up", {400, 400});
  EXPECT_EQ(run.count(mark, "sound play general_tools_back_to_place123.mp3"), 0);
  run.wait(1.1);
  EXPECT_EQ(run.keys.items[2]->getPosition(), (engine::Vec2{205, 705}));
  EXPECT_FALSE(run.keys.items[2]->isVisible());
  EXPECT_EQ(run.keys.places[2]->getOpacity(), 255);
  EXPECT_EQ(run.keys.places[1]->getOpacity(), 100);
}

// Let go anywhere but on their places, the items held go home; one taken again on its way
// stops where it is and follows the finger from there.
TEST(FrameLooseItems, LetGoTheyGoHomeAndTakenAgainStayAtTheFinger) {
  KeysRun run;
  FrameScene& s = run.scene();
  s.stepCounter = kTakeAt;
  run.touch("down", {610, 300});
  run.touch("move", {400, 300});
  std::size_t mark = run.mark();
  run.touch("up", {400, 300});
  EXPECT_EQ(run.flags(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(run.count(mark, "sound play general_tools_back_to_place123.mp3"), 2);
  run.wait(0.6);
  EXPECT_EQ(run.keys.items[0]->getPosition(), (engine::Vec2{600, 300}));
  EXPECT_EQ(run.keys.items[1]->getPosition(), (engine::Vec2{620, 300}));

  run.touch("down", kHomes[2]);
  run.touch("move", {420, 600});
  run.touch("up", {420, 600});
  run.wait(0.25);
  const engine::Vec2 halfway = run.keys.items[2]->getPosition();
  EXPECT_GT(halfway.x, 420.0f);
  EXPECT_LT(halfway.x, 600.0f);
  run.touch("down", {halfway.x, halfway.y});
  EXPECT_EQ(run.flags(), (std::vector<int>{0, 0, 1}));
  run.wait(0.5);
  EXPECT_EQ(run.keys.items[2]->getPosition(), halfway);
  mark = run.mark();
  run.touch("move", {350, 650});
  EXPECT_EQ(run.keys.items[2]->getPosition(), (engine::Vec2{350, 650}));
  EXPECT_EQ(run.count(mark, "sound play"), 0);
}

}  // namespace
