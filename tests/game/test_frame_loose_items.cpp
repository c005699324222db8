// Loose items on a small scene of their own: every waiting item under a touch taken at the
// group's step, the one taken last drawn over the rest; an item carried over another's place
// left held, over its own fitted; let go, it goes home, and taken again on its way it stops
// where it is. Then the row's options, a case each: panel icons, one item a touch, the moves a
// pick-up stops, orders left alone, marks, hit boxes, a single place, the hooks and a fit that
// ends the move.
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
constexpr Pt kSlotAt{400, 900};

struct Keys {
  engine::Sprite* items[3] = {};
  engine::Sprite* places[3] = {};
  // What the rows with options use: panel icons where the items lie, a mark and a small hit box
  // per item, one slot that takes any item.
  engine::Sprite* icons[3] = {};
  engine::Sprite* marks[3] = {};
  engine::Sprite* boxes[3] = {};
  engine::Sprite* slot = nullptr;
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
            keys.items[k] = repair::addSprite(&s, "loose_key.png", kHomes[k]);
            keys.places[k] = repair::addSprite(&s, "key_place.png", kPlaces[k]);
            keys.places[k]->setOpacity(100);
            keys.icons[k] = repair::addSprite(&s, "key_icon.png", kHomes[k]);
            keys.marks[k] = repair::addSprite(&s, "key_mark.png", kPlaces[k]);
            keys.marks[k]->setVisible(false);
            keys.boxes[k] = repair::addBox(&s, kHomes[k], 0.1, 0.1);
          }
          keys.slot = repair::addSprite(&s, "key_slot.png", kSlotAt);
          keys.group = {.takeAt = kTakeAt, .flags = s.items, .items = keys.items, .heldZ = 15, .restZ = 11,
                        .places = keys.places, .fitAt = kFitAt, .bursts = kBursts, .homes = kHomes};
        }) {
    FrameScene& s = scene();
    s.began = [this, &s](engine::Vec2 p) { repair::takeItems(s, keys.group, p); };
    s.moved = [this, &s](engine::Vec2 p) { repair::carryItems(s, keys.group, p); };
    s.ended = [this, &s](engine::Vec2) { repair::returnItems(s, keys.group); };
    // The hooks, where a row names them, say which item each heard, in order.
    s.onItemTaken = [this](repair::LooseItems&, int k) { hooked.taken.push_back(k); };
    s.onItemFitted = [this](repair::LooseItems&, int k) { hooked.fitted.push_back(k); };
    s.onItemReturned = [this](repair::LooseItems&, int k) { hooked.returned.push_back(k); };
  }
  struct {
    std::vector<int> taken, fitted, returned;
  } hooked;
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

std::vector<bool> shown(engine::Sprite* const (&sprites)[3]) {
  return {sprites[0]->isVisible(), sprites[1]->isVisible(), sprites[2]->isVisible()};
}
std::vector<int> orders(engine::Sprite* const (&sprites)[3]) {
  return {sprites[0]->getLocalZOrder(), sprites[1]->getLocalZOrder(), sprites[2]->getLocalZOrder()};
}

// The pick-up's options, each on a touch over the two items lying on each other; the row's
// `taken` hook hears every item taken, in order.
TEST(FrameLooseItems, APickUpAsTheRowSays) {
  struct Case {
    const char* name;
    void (*shape)(Keys&);
    std::vector<int> after;
    std::vector<int> z;
    std::vector<bool> itemShown;
    std::vector<bool> iconShown;
    std::vector<bool> markShown;
  };
  const Case cases[] = {
      {"every item under the touch", [](Keys&) {}, {1, 1, 0}, {11, 15, 11}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
      {"by its panel icon, which hides while the item shows",
       [](Keys& k) {
         k.group.icons = k.icons;
         for (engine::Sprite* item : k.items) item->setVisible(false);
       },
       {1, 1, 0}, {11, 15, 11}, {1, 1, 0}, {0, 0, 1}, {0, 0, 0}},
      {"orders left as they are where the row sets none",
       [](Keys& k) {
         k.group.heldZ = {};
         k.group.restZ = {};
       },
       {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
      {"a mark shown for each item held", [](Keys& k) { k.group.marks = k.marks; }, {1, 1, 0}, {11, 15, 11},
       {1, 1, 1}, {1, 1, 1}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeysRun run;
    FrameScene& s = run.scene();
    s.stepCounter = kTakeAt;
    int count = -1;
    s.began = [&](engine::Vec2 p) { count = repair::takeItems(s, run.keys.group, p); };
    run.keys.group.taken = RepairScene::hook(&FrameScene::itemTaken);
    c.shape(run.keys);
    const std::size_t mark = run.mark();
    run.touch("down", {610, 300});
    EXPECT_EQ(run.flags(), c.after);
    EXPECT_EQ(orders(run.keys.items), c.z);
    EXPECT_EQ(shown(run.keys.items), c.itemShown);
    EXPECT_EQ(shown(run.keys.icons), c.iconShown);
    EXPECT_EQ(shown(run.keys.marks), c.markShown);
    std::vector<int> taken;
    for (int k = 0; k < 3; ++k) {
      if (c.after[k] == 1) taken.push_back(k);
    }
    EXPECT_EQ(run.hooked.taken, taken);
    EXPECT_EQ(count, static_cast<int>(taken.size()));
    EXPECT_EQ(run.count(mark, "sound play button_touch123.mp3"), count);
  }
}

// What meets a place and what a fit does, as the row says: each case takes its items, then
// makes its moves, the flags checked after each.
TEST(FrameLooseItems, AFitAsTheRowSays) {
  struct Case {
    const char* name;
    void (*shape)(Keys&);
    Pt take;
    std::vector<Pt> moves;
    std::vector<std::vector<int>> flags;  // after each move
    int popups;                           // the frame's own fits
    std::vector<int> fittedHooks;
  };
  const Case cases[] = {
      {"the item itself meets its place", [](Keys&) {}, kHomes[2], {{290, 700}}, {{0, 0, 2}}, 1, {}},
      {"its hit box, not the item, meets it", [](Keys& k) { k.group.hitBoxes = k.boxes; }, kHomes[2],
       {{290, 700}, kPlaces[2]}, {{0, 0, 1}, {0, 0, 2}}, 1, {}},
      {"another's place takes none", [](Keys&) {}, kHomes[2], {kPlaces[0]}, {{0, 0, 1}}, 0, {}},
      {"a single place takes any item", [](Keys& k) { k.group.places = std::span(&k.slot, 1); }, kHomes[2],
       {kPlaces[2], kSlotAt}, {{0, 0, 1}, {0, 0, 2}}, 1, {}},
      {"the scene's own fit in place of the frame's",
       [](Keys& k) { k.group.fitted = RepairScene::hook(&FrameScene::itemFitted); }, kHomes[2], {kPlaces[2]},
       {{0, 0, 2}}, 0, {2}},
      {"two held, both fitted in one move", [](Keys& k) { k.group.places = std::span(&k.slot, 1); }, {610, 300},
       {kSlotAt}, {{2, 2, 0}}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeysRun run;
    FrameScene& s = run.scene();
    s.stepCounter = kTakeAt;
    c.shape(run.keys);
    run.keys.group.marks = run.keys.marks;
    run.touch("down", c.take);
    const std::size_t mark = run.mark();
    for (std::size_t m = 0; m < c.moves.size(); ++m) {
      run.touch("move", c.moves[m]);
      EXPECT_EQ(run.flags(), c.flags[m]) << "move " << m;
    }
    EXPECT_EQ(run.count(mark, "sound play open_the_popup.mp3"), c.popups);
    EXPECT_EQ(run.hooked.fitted, c.fittedHooks);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(run.keys.marks[k]->isVisible(), run.flags()[static_cast<std::size_t>(k)] == 1) << k;
    }
  }
}

// A pick-up stops the moves an item was making, a slide in with its panel among them, or,
// where the row says so, only its way home: the slide then goes on under the finger.
TEST(FrameLooseItems, APickUpStopsAllItsMovesOrOnlyItsWayHome) {
  for (const bool stopsAll : {true, false}) {
    SCOPED_TRACE(stopsAll ? "all its moves" : "its way home only");
    KeysRun run;
    FrameScene& s = run.scene();
    s.stepCounter = kTakeAt;
    run.keys.group.stopsAll = stopsAll;
    repair::run(run.keys.items[2], {engine::MoveBy::create(2.0f, {-100, 0})});
    run.touch("down", kHomes[2]);
    const engine::Vec2 taken = run.keys.items[2]->getPosition();
    run.wait(0.5);
    EXPECT_EQ(run.keys.items[2]->getPosition() == taken, stopsAll);
    // Let go and taken again halfway home: its way home stops either way.
    run.touch("move", {420, 600});
    run.touch("up", {420, 600});
    run.wait(0.25);
    const engine::Vec2 halfway = run.keys.items[2]->getPosition();
    run.touch("down", {halfway.x, halfway.y});
    EXPECT_EQ(run.flags(), (std::vector<int>{0, 0, 1}));
    run.wait(0.5);
    if (!stopsAll) continue;  // the slide still runs
    EXPECT_EQ(run.keys.items[2]->getPosition(), halfway);
  }
}

// Let go, at whatever step, an item with a panel icon goes home and hides there, and its icon
// shows again after it; its mark hides at once, and the row's `returned` hook hears each item
// sent home.
TEST(FrameLooseItems, LetGoAnIconsItemHidesAtHomeAndItsIconShowsAfter) {
  KeysRun run;
  FrameScene& s = run.scene();
  s.stepCounter = kTakeAt;
  Keys& keys = run.keys;
  keys.group.icons = keys.icons;
  keys.group.marks = keys.marks;
  for (engine::Sprite* item : keys.items) item->setVisible(false);
  keys.group.returned = RepairScene::hook(&FrameScene::itemReturned);
  run.touch("down", {610, 300});
  run.touch("move", {400, 400});
  s.stepCounter = kTakeAt + 2;
  const std::size_t mark = run.mark();
  run.touch("up", {400, 400});
  EXPECT_EQ(run.flags(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(run.hooked.returned, (std::vector<int>{0, 1}));
  EXPECT_EQ(run.count(mark, "sound play general_tools_back_to_place123.mp3"), 2);
  EXPECT_EQ(shown(keys.marks), (std::vector<bool>{0, 0, 0}));
  run.wait(0.25);
  EXPECT_EQ(shown(keys.items), (std::vector<bool>{1, 1, 0}));
  EXPECT_EQ(shown(keys.icons), (std::vector<bool>{0, 0, 1}));
  run.wait(0.35);
  EXPECT_EQ(shown(keys.items), (std::vector<bool>{0, 0, 0}));
  EXPECT_EQ(shown(keys.icons), (std::vector<bool>{1, 1, 1}));
  EXPECT_EQ(keys.items[1]->getPosition(), (engine::Vec2{620, 300}));
}

}  // namespace
