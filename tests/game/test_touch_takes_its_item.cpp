// A touch at an item's own place takes that item and no other, at every step that takes a touch
// on one of several items: each scene's tool table (a tool's icon among the other tools shown,
// the cells, the parts of a bell, the eyes of a teddy), and the groups and choices whose items any
// may be taken (lights, keys, chips, stickers, pieces, the choice panels and their DONE buttons).
// Each scene's own play is stepped to the step in question (its first touch there); then, from a
// fresh start each time, the middle of one item's box as it shows on the screen is touched, and
// what the touch took is read from the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/placement.h"
#include "repair/Camera_Repairing.h"
#include "repair/Car_Repairing.h"
#include "repair/Casio_View.h"
#include "repair/Cycle_Repair.h"
#include "repair/Doll_Repair.h"
#include "repair/Giraffe_View.h"
#include "repair/Laptop_Repair.h"
#include "repair/Mobile_View.h"
#include "repair/Teddy_View.h"
#include "repair/Telephone_View.h"
#include "repair/Tiger_View.h"
#include "screen_helpers.h"

namespace {

using plays::Gesture;
using screen_test::pointArgs;
using screen_test::worldBox;

// One item of a step: where it is, and what tells that a touch took it. An item the step does
// not take now has no reading: its place is touched all the same, and nothing may be taken there.
struct Item {
  std::string name;
  std::function<engine::Node*(RepairScene&)> node;
  std::function<int(RepairScene&)> reading = nullptr;
  // Undoes what an earlier choice left shown, so that the touch's own choice shows.
  std::function<void(RepairScene&)> clear = nullptr;
  int toolRow = -1;  // the row of the scene's tool table whose icon the item is
};

// A step whose touch takes one of several items; `counter` reads the step (the step counter, or a
// stage's own counter).
struct Group {
  std::string what;
  int step;
  std::vector<Item> items;
  std::function<int(RepairScene&)> counter = [](RepairScene& s) { return s.stepCounter; };
  int toolRow = -1;  // the row of the scene's tool table the group is, if it is one
};

template <class S>
S& as(RepairScene& s) {
  return static_cast<S&>(s);
}

// Items of a flag group: item k is taken when its flag turns 1, held (the first items of a
// longer array of sprites, where the group has fewer flags).
template <class S, std::size_t N, std::size_t M>
std::vector<Item> flagged(const char* what, engine::Sprite* (S::*nodes)[N], int (S::*flags)[M]) {
  std::vector<Item> items;
  for (std::size_t k = 0; k < std::min(N, M); ++k) {
    items.push_back({std::string(what) + " " + std::to_string(k + 1),
                     [nodes, k](RepairScene& s) { return (as<S>(s).*nodes)[k]; },
                     [flags, k](RepairScene& s) { return (as<S>(s).*flags)[k] == 1 ? 1 : 0; }});
  }
  return items;
}

// The `count` choices of a panel: choice k is taken when its look shows, all of them hidden
// before the touch.
std::vector<Item> choices(const char* what, std::size_t count,
                          std::function<std::span<engine::Sprite*>(RepairScene&)> icons,
                          std::function<std::span<engine::Sprite*>(RepairScene&)> looks) {
  std::vector<Item> items;
  for (std::size_t k = 0; k < count; ++k) {
    items.push_back({std::string(what) + " " + std::to_string(k + 1), [icons, k](RepairScene& s) { return icons(s)[k]; },
                     [looks, k](RepairScene& s) { return looks(s)[k]->isVisible() ? 1 : 0; },
                     [looks, k](RepairScene& s) { looks(s)[k]->setVisible(false); }});
  }
  return items;
}

// A button that takes the scene to `leadsTo`.
Item button(const char* what, std::function<engine::Node*(RepairScene&)> node, int leadsTo) {
  return {what, std::move(node), [leadsTo](RepairScene& s) { return s.stepCounter == leadsTo ? 1 : 0; }};
}
// A place to touch that the step does not take.
Item place(const char* what, std::function<engine::Node*(RepairScene&)> node) { return {what, std::move(node)}; }

template <class S, std::size_t N>
std::function<std::span<engine::Sprite*>(RepairScene&)> spanOf(engine::Sprite* (S::*member)[N]) {
  return [member](RepairScene& s) { return std::span<engine::Sprite*>(as<S>(s).*member); };
}

std::vector<Item> operator+(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SceneItems {
  int level;
  engine::Scene* (*create)();
  std::span<repair::ToolRow> (*tools)(RepairScene&);
  std::vector<Group> groups;
};

template <class S>
std::span<repair::ToolRow> toolsOf(RepairScene& s) {
  return as<S>(s).tools;
}

// The three pickers of the tiger's dressing-up stage: five icons and a DONE button each.
Group tigerPicker(const char* what, Tiger_View::Picker Tiger_View::*picker, int step) {
  auto pk = [picker](RepairScene& s) -> Tiger_View::Picker& { return as<Tiger_View>(s).*picker; };
  return {what, step,
          choices(what, 5, [pk](RepairScene& s) { return std::span<engine::Sprite*>(pk(s).icons); },
                  [pk](RepairScene& s) { return std::span<engine::Sprite*>(pk(s).overlays); }) +
              std::vector<Item>{button("DONE", [pk](RepairScene& s) { return pk(s).done; }, step + 1)}};
}

// A choice panel of the doll: five choices and its DONE button.
template <std::size_t N>
Group dollPanel(const char* what, engine::Sprite* (Doll_Repair::*icons)[5], engine::Sprite* (Doll_Repair::*looks)[N],
                engine::Sprite* Doll_Repair::*done, int step) {
  return {what, step,
          choices(what, 5, spanOf(icons),
                  [looks](RepairScene& s) { return std::span<engine::Sprite*>(as<Doll_Repair>(s).*looks); }) +
              std::vector<Item>{button("DONE", [done](RepairScene& s) { return as<Doll_Repair>(s).*done; }, step + 1)}};
}

std::vector<Item> dollPatches() {
  std::vector<Item> items;
  for (int k = 0; k < 6; ++k) {
    items.push_back({"patch design " + std::to_string(k + 1),
                     [k](RepairScene& s) { return as<Doll_Repair>(s).patchDesigns[k]; },
                     [k](RepairScene& s) { return as<Doll_Repair>(s).chosenPatchDesign == k + 1 ? 1 : 0; }});
  }
  return items;
}

// The laptop's customise panels: five font buttons, five colour buttons, the two tabs and DONE.
std::vector<Item> laptopCustomise() {
  std::vector<Item> items;
  for (int n = 0; n < 5; ++n) {
    items.push_back({"font " + std::to_string(n + 1), [n](RepairScene& s) { return as<Laptop_Repair>(s).fontButtons[n]; },
                     [n](RepairScene& s) { return as<Laptop_Repair>(s).letterSets[n + 1][0]->isVisible() ? 1 : 0; },
                     [n](RepairScene& s) { as<Laptop_Repair>(s).letterSets[n + 1][0]->setVisible(false); }});
    items.push_back({"colour " + std::to_string(n + 1),
                     [n](RepairScene& s) { return as<Laptop_Repair>(s).colourButtons[n]; },
                     [n](RepairScene& s) { return as<Laptop_Repair>(s).colourSets[n][0]->isVisible() ? 1 : 0; },
                     [n](RepairScene& s) { as<Laptop_Repair>(s).colourSets[n][0]->setVisible(false); }});
  }
  for (int t = 0; t < 2; ++t) {
    items.push_back(place(t == 0 ? "tab 1" : "tab 2", [t](RepairScene& s) { return as<Laptop_Repair>(s).tabs[t]; }));
  }
  items.push_back(button("DONE", [](RepairScene& s) { return as<Laptop_Repair>(s).doneButton; }, 36));
  return items;
}

std::vector<Item> tigerDecoration() {
  std::vector<Item> items =
      choices("colour", 4, spanOf(&Tiger_View::colourIcons), spanOf(&Tiger_View::colourOverlays));
  for (int t = 0; t < 3; ++t) {
    items.push_back(place(("tab " + std::to_string(t + 1)).c_str(), [t](RepairScene& s) { return as<Tiger_View>(s).tabs[t]; }));
  }
  items.push_back(place("forward arrow", [](RepairScene& s) { return as<Tiger_View>(s).forwardArrow; }));
  items.push_back(place("back arrow", [](RepairScene& s) { return as<Tiger_View>(s).backArrow; }));
  items.push_back(button("DONE", [](RepairScene& s) { return as<Tiger_View>(s).decorationDone; }, 45));
  return items;
}

std::vector<SceneItems> allScenes() {
  return {
      {1, &Tiger_View::createScene, &toolsOf<Tiger_View>,
       {{"bulbs", 116, flagged("bulb", &Tiger_View::bulbIcons, &Tiger_View::bulbFlags)},
        tigerPicker("wheel", &Tiger_View::wheelPicker, 32), tigerPicker("nose", &Tiger_View::nosePicker, 35),
        tigerPicker("scooter colour", &Tiger_View::colourPicker, 38), {"decoration", 42, tigerDecoration()}}},
      {2, &Cycle_Repair::createScene, &toolsOf<Cycle_Repair>, {}},
      {3, &Camera_Repairing::createScene, &toolsOf<Camera_Repairing>,
       {{"glass pieces", 152, flagged("piece", &Camera_Repairing::glassPieces, &Camera_Repairing::pieceFlags)}}},
      {4, &Giraffe_View::createScene, &toolsOf<Giraffe_View>,
       {{"eyes", 22,
         choices("eye", 5, spanOf(&Giraffe_View::eyeChoices), spanOf(&Giraffe_View::newEyes)) +
             std::vector<Item>{button("DONE", [](RepairScene& s) { return as<Giraffe_View>(s).eyeDone; }, 23)}}}},
      {5, &Teddy_View::createScene, &toolsOf<Teddy_View>, {}},
      {6, &Laptop_Repair::createScene, &toolsOf<Laptop_Repair>,
       {{"loose keys", 31, flagged("key", &Laptop_Repair::looseKeys, &Laptop_Repair::keyFlags)},
        {"customise panels", 35, laptopCustomise()}}},
      {7, &Telephone_View::createScene, &toolsOf<Telephone_View>,
       {{"new chips", 26, flagged("chip", &Telephone_View::chipPanelIcons, &Telephone_View::newChipStates)},
        {"missing keys", 40, flagged("key", &Telephone_View::missingKeys, &Telephone_View::missingKeyStates)},
        {"stickers", 45,
         flagged("sticker", &Telephone_View::stickers, &Telephone_View::stickerStates) +
             std::vector<Item>{button("DONE", [](RepairScene& s) { return as<Telephone_View>(s).doneButton; }, 55)}}}},
      {8, &Car_Repairing::createScene, &toolsOf<Car_Repairing>,
       {{"rims", 79,
         choices("rim", 5, spanOf(&Car_Repairing::rimPanels), spanOf(&Car_Repairing::wheelRims)) +
             std::vector<Item>{button("DONE", [](RepairScene& s) { return as<Car_Repairing>(s).doneButton; }, 80)}}}},
      {9, &Doll_Repair::createScene, &toolsOf<Doll_Repair>,
       {{"patch designs", 20, dollPatches()},
        dollPanel("eyes", &Doll_Repair::eyeChoices, &Doll_Repair::dollEyes, &Doll_Repair::eyeDone, 31),
        dollPanel("hair", &Doll_Repair::hairChoices, &Doll_Repair::hairFronts, &Doll_Repair::hairDone, 42),
        dollPanel("dress", &Doll_Repair::dressChoices, &Doll_Repair::dresses, &Doll_Repair::dressDone, 52)}},
      // Back in the basket the keys lie in a heap, two of them at one point, and the first of them
      // under the finger comes out: any key taken there goes to its own slot.
      {10, &Casio_View::createScene, &toolsOf<Casio_View>,
       {{"keys into the basket", 0, flagged("key", &Casio_View::keys, &Casio_View::keyFlags)}}},
      {11, &Mobile_View::createScene, &toolsOf<Mobile_View>,
       {{"switches", 6, flagged("switch", &Mobile_View::switchesByTest, &Mobile_View::switchFlags)},
        {"panel lights", 19, flagged("light", &Mobile_View::panelLights, &Mobile_View::lightFlags)}}},
  };
}

// Row r of the tool table as a group: the row's own icon, taken when the row's counter moves on,
// among the icons of the other rows, which the step does not take. Only the rows whose turn is
// still to come in the play count: a tool done with may lie anywhere.
Group toolGroup(std::span<repair::ToolRow> rows, std::size_t r, std::span<repair::ToolRow> (*tools)(RepairScene&)) {
  const auto counter = [r, tools](RepairScene& s) {
    const repair::ToolRow& row = tools(s)[r];
    return row.counter ? *row.counter : s.stepCounter;
  };
  Group g{"the tool taken at " + std::to_string(rows[r].steps.takeAt), rows[r].steps.takeAt, {}, counter,
          static_cast<int>(r)};
  const auto iconOf = [tools](std::size_t j) {
    return [tools, j](RepairScene& s) -> engine::Node* { return tools(s)[j].tool.icon; };
  };
  g.items.push_back({"its icon", iconOf(r), counter});
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (j == r) continue;
    Item other = place(("the icon of the tool taken at " + std::to_string(rows[j].steps.takeAt)).c_str(), iconOf(j));
    other.toolRow = static_cast<int>(j);
    g.items.push_back(std::move(other));
  }
  return g;
}

bool beginsATouch(const Gesture& g) {
  return g.kind == Gesture::Kind::Tap || g.kind == Gesture::Kind::Down || g.kind == Gesture::Kind::Drag;
}

// Where a child touches an item: the middle of its box as far as it lies on the screen; none for
// an item hidden (itself or under a hidden parent), faded out or off the screen.
std::optional<engine::Vec2> placeOf(const engine::Node* node) {
  if (node == nullptr || node->getOpacity() == 0) return std::nullopt;
  for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return std::nullopt;
  }
  const engine::Rect box = worldBox(node);
  const engine::Vec2 screen = designPoint(768, 1024);
  const float x0 = std::max(box.minX(), 0.0f);
  const float x1 = std::min(box.maxX(), screen.x);
  const float y0 = std::max(box.minY(), 0.0f);
  const float y1 = std::min(box.maxY(), screen.y);
  if (!(x0 < x1 && y0 < y1)) return std::nullopt;
  return engine::Vec2{(x0 + x1) / 2, (y0 + y1) / 2};
}

}  // namespace

namespace {

class TouchTakesItsItem : public ::testing::TestWithParam<SceneItems> {};

void PrintTo(const SceneItems& s, std::ostream* os) { *os << "shelf level " << s.level; }

// The moment of a group in the play: the gesture before which it stands, and the items shown then.
struct Moment {
  const Group* group;
  std::size_t gesture;
  std::vector<std::size_t> shown;
};

// One pass through the play: each group's first touch, with what it shows then. A tool row's
// fellow icons count only where that row's own turn comes at the same touch or later.
std::vector<Moment> momentsOf(const SceneItems& scene, const std::vector<Group>& groups,
                              const std::vector<Gesture>& gestures) {
  std::vector<Moment> moments;
  std::map<int, std::size_t> toolTurn;  // tool row -> the gesture of its first touch
  std::map<std::pair<std::size_t, std::size_t>, const engine::Node*> nodes;  // (moment, item) -> node
  screen_test::OpenedScene run(scene.create);
  std::set<std::size_t> found;
  for (std::size_t i = 0; i < gestures.size(); ++i) {
    if (beginsATouch(gestures[i])) {
      for (std::size_t g = 0; g < groups.size(); ++g) {
        if (found.count(g) != 0u || groups[g].counter(*run.scene) != groups[g].step) continue;
        found.insert(g);
        if (groups[g].toolRow >= 0) toolTurn[groups[g].toolRow] = i;
        Moment m{&groups[g], i, {}};
        for (std::size_t k = 0; k < groups[g].items.size(); ++k) {
          const engine::Node* node = groups[g].items[k].node(*run.scene);
          if (placeOf(node)) m.shown.push_back(k);
          nodes[{moments.size(), k}] = node;  // compared, never followed: all live at this moment
        }
        moments.push_back(std::move(m));
      }
    }
    run.perform(gestures[i]);
  }
  // An icon that several rows share counts once.
  for (std::size_t n = 0; n < moments.size(); ++n) {
    Moment& m = moments[n];
    std::erase_if(m.shown, [&](std::size_t k) {
      const int row = m.group->items[k].toolRow;
      return row >= 0 && (toolTurn.count(row) == 0u || toolTurn[row] < m.gesture);
    });
    std::set<const engine::Node*> seen;
    std::erase_if(m.shown, [&](std::size_t k) { return !seen.insert(nodes[{n, k}]).second; });
  }
  return moments;
}

TEST_P(TouchTakesItsItem, AtEveryStepOfSeveralItems) {
  const SceneItems& scene = GetParam();
  const plays::ScenePlay play = plays::playOfLevel(scene.level)->play();
  std::vector<Group> groups = scene.groups;
  {
    screen_test::OpenedScene run(scene.create);
    ASSERT_NE(run.scene, nullptr);
    const std::span<repair::ToolRow> rows = scene.tools(*run.scene);
    for (std::size_t r = 0; r < rows.size(); ++r) groups.push_back(toolGroup(rows, r, scene.tools));
  }
  const std::vector<Moment> moments = momentsOf(scene, groups, play.gestures);
  for (const Group& g : scene.groups) {
    const auto m = std::find_if(moments.begin(), moments.end(), [&g](const Moment& each) { return each.group->what == g.what; });
    if (m == moments.end()) {
      ADD_FAILURE() << "the play never touches at step " << g.step << " (" << g.what << ")";
    } else {
      EXPECT_GE(m->shown.size(), 2u) << g.what << " at step " << g.step << " shows " << m->shown.size() << " items";
    }
  }
  for (const Moment& m : moments) {
    const Group& g = *m.group;
    for (const std::size_t k : m.shown) {
      const Item& item = g.items[k];
      SCOPED_TRACE(g.what + " at step " + std::to_string(g.step) + ": " + item.name);
      screen_test::OpenedScene run(scene.create);
      for (std::size_t i = 0; i < m.gesture; ++i) run.perform(play.gestures[i]);
      RepairScene& s = *run.scene;
      const std::optional<engine::Vec2> at = placeOf(item.node(s));
      ASSERT_TRUE(at.has_value());
      for (const Item& i : g.items) {
        if (i.clear) i.clear(s);
      }
      std::vector<int> before;
      for (const Item& i : g.items) before.push_back(i.reading ? i.reading(s) : 0);
      run.run({"down " + pointArgs(*at)});
      std::vector<std::string> taken;
      for (std::size_t j = 0; j < g.items.size(); ++j) {
        if (g.items[j].reading && g.items[j].reading(s) != before[j]) taken.push_back(g.items[j].name);
      }
      const std::vector<std::string> expected =
          item.reading ? std::vector<std::string>{item.name} : std::vector<std::string>{};
      EXPECT_EQ(taken, expected) << "a touch at " << pointArgs(*at) << " on " << item.name << " ("
                                 << item.node(s)->describe() << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEleven, TouchTakesItsItem, ::testing::ValuesIn(allScenes()),
                         [](const ::testing::TestParamInfo<SceneItems>& param) {
                           return std::string(plays::playOfLevel(param.param.level)->play().sceneClass);
                         });

}  // namespace
