// Touch and key dispatch by scene-graph priority, and the image button's touch handling.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "engine/engine.h"
#include "engine/image_button.h"
#include "engine/input.h"
#include "engine/node.h"
#include "scene_test_support.h"

namespace {

using engine::ImageButton;
using engine::Layer;
using engine::Node;
using engine::Scene;
using engine::TouchListener;
using engine::TouchPhase;
using engine::Vec2;

// Sends touches and keys into the engine's event dispatcher and checks which listeners hear them,
// and in what order. Each test starts with a running scene that holds one layer; nodes put under
// it get listeners that append short codes such as b1 or m2 to a shared log. A down offers the
// touch from the topmost node downwards, and only listeners that return true from onBegan hear its
// moves and its end. The button tests put a catch-all node below an ImageButton to see whether the
// button swallowed the press.
class InputTest : public scene_test::EngineTest {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    layer_ = Layer::create();
    scene_->addChild(layer_);
    engine_.director().runWithScene(scene_);
    ASSERT_EQ(engine_.director().getRunningScene(), scene_);
  }

  // A listener that logs "<phase><tag>" for every call it gets.
  TouchListener recorder(int tag, bool takes, bool swallow) {
    TouchListener l;
    l.swallow = swallow;
    l.onBegan = [this, tag, takes](engine::Touch&) {
      log_.push_back("b" + std::to_string(tag));
      return takes;
    };
    l.onMoved = [this, tag](engine::Touch&) { log_.push_back("m" + std::to_string(tag)); };
    l.onEnded = [this, tag](engine::Touch&) { log_.push_back("e" + std::to_string(tag)); };
    return l;
  }

  // With equal localZ a later node lies above the earlier ones, so the order of these calls sets
  // the touch order. The tag is what shows up in the log.
  Node* listeningNode(Node* parent, int tag, bool takes, bool swallow, int localZ = 0) {
    Node* n = Node::create();
    parent->addChild(n, localZ, tag);
    engine_.events().addTouchListener(n, recorder(tag, takes, swallow));
    return n;
  }

  // Empties the log as it returns it, so each check sees only the calls since the one before.
  std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

  Scene* scene_ = nullptr;
  Layer* layer_ = nullptr;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// --- priority -------------------------------------------------------------------------------

struct ListeningNode {
  int localZ;
  // Ranks before localZ: a node with globalZ 2 and localZ 0 comes ahead of one with globalZ 0 and
  // localZ 5. Nodes equal in both go latest first.
  float globalZ;
  bool takes;
  // Hides the touch from listeners further down once this one has taken it. Those above have had
  // their turn already, so a swallowing node at the bottom changes nothing.
  bool swallow;
};
struct PriorityCase {
  const char* name;
  std::vector<ListeningNode> nodes;  // siblings in order of arrival, tags 1, 2, ...
  Log began;                         // calls of the touch's began, in order
  // Lists only the listeners that took the touch, in the order of their began calls. The expected
  // end calls are built from this list: "m3" gives "e3".
  Log moved;                         // calls of a move after it
};

// GoogleTest prints a parameter through this; without it a failing case would show as raw bytes
// instead of its name.
void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

const PriorityCase kPriorityCases[] = {
    {"topmost first, nobody takes",
     {{0, 0, false, false}, {0, 0, false, false}, {0, 0, false, false}}, {"b3", "b2", "b1"}, {}},
    {"a swallowing taker hides the touch from those below",
     {{0, 0, true, false}, {0, 0, false, false}, {0, 0, true, true}}, {"b3"}, {"m3"}},
    {"a taker that does not swallow passes the touch on",
     {{0, 0, true, true}, {0, 0, false, false}, {0, 0, true, false}}, {"b3", "b2", "b1"}, {"m3", "m1"}},
    {"global order comes first",
     {{0, 1, false, false}, {0, 0, false, false}, {0, 0, false, false}}, {"b1", "b3", "b2"}, {}},
    {"local order before arrival",
     {{2, 0, false, false}, {0, 0, true, false}, {-1, 0, true, false}}, {"b1", "b2", "b3"}, {"m2", "m3"}},
    {"a swallowing taker on a raised node",
     {{0, 0, true, false}, {0, 2, true, true}, {5, 0, true, false}}, {"b2"}, {"m2"}},
};

class PriorityTest : public InputTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PriorityTest, TopmostFirst) {
  const PriorityCase& c = GetParam();
  int tag = 1;
  for (const ListeningNode& n : c.nodes) {
    Node* node = listeningNode(layer_, tag++, n.takes, n.swallow, n.localZ);
    // Set after the listener is registered, so the dispatcher has to use the order as it is at the
    // touch, not at registration.
    node->setGlobalZOrder(n.globalZ);
  }
  down({100, 100});
  EXPECT_EQ(takeLog(), c.began) << c.name;
  move({110, 100});
  EXPECT_EQ(takeLog(), c.moved) << c.name;
  up({110, 100});
  Log ended;
  for (const std::string& m : c.moved) ended.push_back("e" + m.substr(1));
  EXPECT_EQ(takeLog(), ended) << c.name;
  move({120, 100});
  EXPECT_EQ(takeLog(), Log{}) << "an ended touch goes nowhere";
}

INSTANTIATE_TEST_SUITE_P(Cases, PriorityTest, ::testing::ValuesIn(kPriorityCases), case_names::AsPrinted());

// A child with local order 0 is above its parent, one with -1 is below it. The touch goes from top
// to bottom, so 2 comes first, then the parent 1, then 3.
TEST_F(InputTest, ChildrenAreAboveTheirParentUnlessBelowZero) {
  Node* parent = listeningNode(layer_, 1, false, false);
  listeningNode(parent, 2, false, false);
  listeningNode(parent, 3, false, false, -1);
  down({1, 1});
  EXPECT_EQ(takeLog(), (Log{"b2", "b1", "b3"}));
}

// The dispatcher keeps the scene's order from one touch to the next; what changed in between
// counts at the next touch.
TEST_F(InputTest, PriorityFollowsChangesBetweenTouches) {
  Node* n[3] = {listeningNode(layer_, 1, false, false), listeningNode(layer_, 2, false, false),
                listeningNode(layer_, 3, false, false)};
  struct Step {
    const char* change;
    std::function<void()> apply;
    Log began;
  };
  // The changes add up, so the order of the steps matters. Node 1 stays first once it has global
  // order 1, and node 3 stays last at -1, so the new node 4 comes between them.
  const Step steps[] = {
      {"nothing", [] {}, {"b3", "b2", "b1"}},
      {"a global order", [&] { n[0]->setGlobalZOrder(1); }, {"b1", "b3", "b2"}},
      {"a local order below the parent", [&] { n[2]->setLocalZOrder(-1); }, {"b1", "b2", "b3"}},
      {"a node removed", [&] { n[1]->removeFromParent(); }, {"b1", "b3"}},
      {"a node added", [&] { listeningNode(layer_, 4, false, false); }, {"b1", "b4", "b3"}},
  };
  for (const Step& step : steps) {
    step.apply();
    down({5, 5});
    up({5, 5});
    EXPECT_EQ(takeLog(), step.began) << step.change;
  }
}

// One node takes both touches. Lifting touch 2 leaves touch 1 able to move and end, and the second
// up of touch 1 is dropped because that touch is already over.
TEST_F(InputTest, TouchesAreTrackedById) {
  listeningNode(layer_, 1, true, false);
  down({10, 10}, 1);
  down({20, 20}, 2);
  EXPECT_EQ(takeLog(), (Log{"b1", "b1"}));
  up({20, 20}, 2);
  move({15, 15}, 1);
  up({15, 15}, 1);
  up({15, 15}, 1);
  EXPECT_EQ(takeLog(), (Log{"e1", "m1", "e1"}));
}

TEST_F(InputTest, CancelReachesTakersAndEndsTheTouch) {
  listeningNode(layer_, 1, true, false);
  Node* two = listeningNode(layer_, 2, false, false);
  TouchListener cancellable = recorder(3, true, false);
  cancellable.onCancelled = [this](engine::Touch&) { log_.push_back("c3"); };
  engine_.events().addTouchListener(two, cancellable);  // a second listener on node 2
  down({5, 5});
  engine_.events().touchCancelled(1, toView({5, 5}));
  // Neither taker hears this: the cancel ended the touch for node 1 as well, though it had no
  // callback for it.
  move({6, 6});
  // Node 2's own listeners go in the order they were added; node 1 has no cancel callback.
  EXPECT_EQ(takeLog(), (Log{"b2", "b3", "b1", "c3"}));
}

TEST_F(InputTest, TouchLocationIsInSceneCoordinates) {
  Vec2 seen{-1, -1};
  Vec2 start{-1, -1};
  TouchListener l;
  l.onBegan = [&](engine::Touch& t) {
    start = t.startLocation;
    return true;
  };
  l.onMoved = [&](engine::Touch& t) { seen = t.getLocation(); };
  engine_.events().addTouchListener(layer_, l);
  down({100, 900});
  move({384, 512});
  EXPECT_NEAR(start.x, 100, 1e-3f);
  EXPECT_NEAR(start.y, 900, 1e-3f);
  EXPECT_NEAR(seen.x, 384, 1e-3f);
  EXPECT_NEAR(seen.y, 512, 1e-3f);
}

// --- listeners changing during a dispatch ---------------------------------------------------

TEST_F(InputTest, ListenerAddedDuringADispatchWaitsForTheNextTouch) {
  listeningNode(layer_, 1, true, false);
  bool added = false;
  TouchListener adder = recorder(2, true, false);
  // A copy of the recorder's callback, taken before it is replaced below. Calling adder.onBegan
  // from inside the new one would recurse without end.
  auto logBegan = adder.onBegan;
  adder.onBegan = [&, logBegan](engine::Touch& t) {
    if (!added) {
      added = true;
      listeningNode(layer_, 3, true, false);  // on top of everything
    }
    return logBegan(t);
  };
  Node* two = Node::create();
  layer_->addChild(two, 0, 2);
  engine_.events().addTouchListener(two, adder);

  down({5, 5});
  // Node 3 already lies on top of the others, yet it gets neither this began nor the move after
  // it; it first counts at the next down.
  EXPECT_EQ(takeLog(), (Log{"b2", "b1"}));
  move({6, 6});
  EXPECT_EQ(takeLog(), (Log{"m2", "m1"}));
  up({6, 6});
  takeLog();
  down({5, 5});
  EXPECT_EQ(takeLog(), (Log{"b3", "b2", "b1"}));
}

TEST_F(InputTest, ListenerRemovedDuringADispatchHearsNothingMore) {
  listeningNode(layer_, 1, true, false);
  Node* two = listeningNode(layer_, 2, true, false);
  TouchListener remover;
  remover.onBegan = [&](engine::Touch&) {
    log_.push_back("b3");
    // Node 2 is next in line when this runs, so the dispatcher must check that a listener still
    // exists before calling it. Node 1 still gets its turn, since node 3 does not take the touch.
    engine_.events().removeListenersOf(two);
    return false;
  };
  Node* three = Node::create();
  layer_->addChild(three, 0, 3);
  engine_.events().addTouchListener(three, remover);
  down({5, 5});
  EXPECT_EQ(takeLog(), (Log{"b3", "b1"}));
  EXPECT_EQ(engine_.events().listenerCount(), 2u);
}

TEST_F(InputTest, NodeRemovedInsideItsOwnCallbackIsSafe) {
  listeningNode(layer_, 1, false, false);
  Node* top = Node::create();
  layer_->addChild(top, 0, 2);
  TouchListener l;
  // The callback claims the touch although its node is gone by then. The dispatcher must keep the
  // callback alive until it returns, then carry on to node 1 and through the following move
  // without using the removed node.
  l.onBegan = [&, top](engine::Touch&) {
    log_.push_back("b2");
    top->removeFromParent();
    engine_.releasePool().drain();  // the node is gone while its listener still runs
    return true;
  };
  engine_.events().addTouchListener(top, l);
  down({5, 5});
  move({6, 6});
  EXPECT_EQ(takeLog(), (Log{"b2", "b1"}));
  EXPECT_EQ(engine_.events().listenerCount(), 1u);
}

// --- scenes ---------------------------------------------------------------------------------

TEST_F(InputTest, OnlyTheRunningSceneHearsAnything) {
  listeningNode(layer_, 1, true, false);
  Scene* other = Scene::create();
  listeningNode(other, 2, true, false);  // a scene that is not running
  Node* loose = Node::create();
  engine_.events().addTouchListener(loose, recorder(3, true, false));  // in no scene at all
  engine_.events().addKeyListener(other, {[this](engine::KeyCode) { log_.push_back("k2"); }});
  down({5, 5});
  engine_.events().keyReleased(engine::KeyCode::Back);
  EXPECT_EQ(takeLog(), (Log{"b1"}));
}

TEST_F(InputTest, ListenersOfADroppedSceneAreGone) {
  listeningNode(layer_, 1, true, false);
  down({5, 5});
  EXPECT_EQ(takeLog(), (Log{"b1"}));

  Scene* next = Scene::create();
  listeningNode(next, 2, true, false);
  engine_.director().replaceScene(next);
  ASSERT_EQ(engine_.director().getRunningScene(), next);
  EXPECT_EQ(engine_.events().listenerCount(), 1u);

  move({6, 6});  // the old scene took this touch; it is gone with it
  up({6, 6});
  EXPECT_EQ(takeLog(), Log{});
  down({5, 5});
  EXPECT_EQ(takeLog(), (Log{"b2"}));
}

TEST_F(InputTest, ReplaceInsideACallbackStopsTheTouch) {
  listeningNode(layer_, 1, true, false);
  Scene* next = Scene::create();
  listeningNode(next, 3, true, false);
  TouchListener replacer;
  replacer.onBegan = [&](engine::Touch&) {
    log_.push_back("b2");
    engine_.director().replaceScene(next);
    // The replace waits for this callback to return.
    log_.push_back(engine_.director().getRunningScene() == scene_ ? "still" : "replaced");
    return false;
  };
  Node* two = Node::create();
  layer_->addChild(two, 0, 2);
  engine_.events().addTouchListener(two, replacer);

  // The scene changes before down() comes back. Node 1 gets nothing although node 2 declined the
  // touch, and node 3 in the new scene hears only the next down, not the one that was under way.
  down({5, 5});
  EXPECT_EQ(takeLog(), (Log{"b2", "still"}));
  EXPECT_EQ(engine_.director().getRunningScene(), next);
  up({5, 5});
  down({5, 5});
  EXPECT_EQ(takeLog(), (Log{"b3"}));
}

// --- keys -----------------------------------------------------------------------------------

TEST_F(InputTest, EveryKeyListenerGetsTheReleaseTopmostFirst) {
  for (int tag = 1; tag <= 3; ++tag) {
    Node* n = Node::create();
    // Node 1 is raised so that the expected order, 1, 3, 2, differs from plain latest-first. Key
    // listeners return nothing, so none can keep the key from the others.
    layer_->addChild(n, tag == 1 ? 5 : 0, tag);
    engine_.events().addKeyListener(n, {[this, tag](engine::KeyCode code) {
      log_.push_back("k" + std::to_string(tag) + "=" + std::to_string(static_cast<int>(code)));
    }});
  }
  engine_.events().keyReleased(engine::KeyCode::Back);
  EXPECT_EQ(takeLog(), (Log{"k1=6", "k3=6", "k2=6"}));
}

// Without a node a listener has no place in the order; the call returns 0 and registers nothing.
TEST_F(InputTest, ListenerNeedsANode) {
  EXPECT_EQ(engine_.events().addTouchListener(nullptr, recorder(1, true, true)), 0u);
  EXPECT_EQ(engine_.events().listenerCount(), 0u);
}

// --- image button ---------------------------------------------------------------------------

enum class Step { Down, Move, Up };
struct TouchStep {
  Step step;
  Vec2 at;
};
struct ButtonCase {
  const char* name;
  // The point of the layer that scaling leaves in place. With {0.5, 0} and a vertical scale of
  // 0.921875 the bottom edge stays, so the button's 250..350 is drawn at about 230.5..322.7: a
  // touch at 235 hits and one at 340 misses, the reverse of the unscaled layer.
  Vec2 layerAnchor;
  Vec2 layerScale;
  bool hideButton;
  bool hideLayer;
  std::vector<TouchStep> touch;
  // A press that ends off the button closes with Cancelled instead of Ended. The list stays empty
  // when the touch began elsewhere, even if the finger slides onto the button later.
  std::vector<TouchPhase> phases;  // what the button's callback hears
  // False just when the button took the press, because it swallows what it takes.
  bool belowHearsBegan;            // the catch-all listener under the button
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// The button is 100 x 100, centred at (200, 300) in its layer: (150..250, 250..350).
const ButtonCase kButtonCases[] = {
    {"press inside", {0.5f, 0.5f}, {1, 1}, false, false,
     {{Step::Down, {200, 300}}, {Step::Up, {200, 300}}}, {TouchPhase::Began, TouchPhase::Ended}, false},
    {"the edge counts", {0.5f, 0.5f}, {1, 1}, false, false,
     {{Step::Down, {250, 350}}}, {TouchPhase::Began}, false},
    {"just outside", {0.5f, 0.5f}, {1, 1}, false, false,
     {{Step::Down, {250.5f, 300}}}, {}, true},
    {"sliding onto it does not press it", {0.5f, 0.5f}, {1, 1}, false, false,
     {{Step::Down, {100, 100}}, {Step::Move, {200, 300}}, {Step::Up, {200, 300}}}, {}, true},
    {"sliding off after the press", {0.5f, 0.5f}, {1, 1}, false, false,
     {{Step::Down, {200, 300}}, {Step::Move, {600, 600}}, {Step::Up, {600, 600}}},
     {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled}, false},
    {"hidden button", {0.5f, 0.5f}, {1, 1}, true, false, {{Step::Down, {200, 300}}}, {}, true},
    {"hidden parent", {0.5f, 0.5f}, {1, 1}, false, true, {{Step::Down, {200, 300}}}, {}, true},
    {"scaled parent: hit where drawn", {0.5f, 0.5f}, {0.5f, 0.5f}, false, false,
     {{Step::Down, {300, 400}}}, {TouchPhase::Began}, false},
    {"scaled parent: miss where it would be unscaled", {0.5f, 0.5f}, {0.5f, 0.5f}, false, false,
     {{Step::Down, {200, 300}}}, {}, true},
    {"squeezed popup: lower part hits", {0.5f, 0}, {1, 0.921875f}, false, false,
     {{Step::Down, {200, 235}}}, {TouchPhase::Began}, false},
    {"squeezed popup: top strip no longer hits", {0.5f, 0}, {1, 0.921875f}, false, false,
     {{Step::Down, {200, 340}}}, {}, true},
};

class ImageButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ImageButtonTest, Touch) {
  const ButtonCase& c = GetParam();
  layer_->setAnchorPoint(c.layerAnchor);
  layer_->setScale(c.layerScale.x, c.layerScale.y);
  layer_->setVisible(!c.hideLayer);
  // Added before the button at the same local order, so it lies below it. The recorder never looks
  // at the position, so it takes a touch anywhere.
  listeningNode(layer_, 1, true, false);  // under the button, takes everything

  ImageButton* button = ImageButton::create("button.png");
  ASSERT_NE(button, nullptr);
  button->setContentSize({100, 100});
  button->setPosition(200, 300);
  button->setVisible(!c.hideButton);
  layer_->addChild(button);
  std::vector<TouchPhase> heard;
  button->addTouchEventListener([&](ImageButton* sender, TouchPhase phase) {
    EXPECT_EQ(sender, button);
    heard.push_back(phase);
  });

  for (const TouchStep& s : c.touch) {
    switch (s.step) {
      case Step::Down: down(s.at); break;
      case Step::Move: move(s.at); break;
      case Step::Up: up(s.at); break;
    }
  }
  EXPECT_EQ(heard, c.phases) << c.name;
  const Log log = takeLog();
  // The button does not write to this log, so a first entry of b1 means the press got past it.
  // Later moves and ends of node 1 play no part in the check.
  const bool belowHeard = !log.empty() && log.front() == "b1";
  EXPECT_EQ(belowHeard, c.belowHearsBegan) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageButtonTest, ::testing::ValuesIn(kButtonCases), case_names::AsPrinted());

// The button keeps the touch it took even while the finger is off it: leaving only clears the
// pressed state, and coming back sets it again. Lifting the finger ends both.
TEST_F(InputTest, ButtonPressedStateFollowsTheFinger) {
  ImageButton* button = ImageButton::create("b.png", "b_pressed.png");
  button->setContentSize({100, 100});
  button->setPosition(200, 300);
  layer_->addChild(button);
  EXPECT_EQ(button->pressedImage(), "b_pressed.png");
  down({200, 300});
  EXPECT_TRUE(button->isPressed());
  move({600, 600});
  EXPECT_FALSE(button->isPressed());
  move({210, 310});
  EXPECT_TRUE(button->isPressed());
  up({210, 310});
  EXPECT_FALSE(button->isPressed());
}

TEST_F(InputTest, ButtonMayRemoveItselfAtThePress) {
  ImageButton* button = ImageButton::create("b.png");
  button->setContentSize({100, 100});
  button->setPosition(200, 300);
  layer_->addChild(button);
  int presses = 0;
  button->addTouchEventListener([&](ImageButton* sender, TouchPhase phase) {
    if (phase != TouchPhase::Began) return;
    ++presses;
    // The drain can destroy the button while it is still calling this callback, so neither the
    // lambda nor the code that called it may use the button afterwards.
    sender->removeFromParent();
    engine_.releasePool().drain();
  });
  down({200, 300});
  up({200, 300});
  down({200, 300});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

}  // namespace
