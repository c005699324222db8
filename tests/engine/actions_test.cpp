// Actions on game time: exact ends, relative moves, sequences and their leftover time, when
// an action takes its first step, and the composite actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "frame_test_support.h"

namespace frame_test {
namespace {

using engine::Action;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using Values = std::vector<float>;

// Base of the action tests: nodes go under the Recorder layer that runRecorder() returns. The
// FrameTest part is built first, so the constructor can already call it.
class ActionTest : public FrameTest {
 protected:
  ActionTest() { layer_ = runRecorder(); }
  // Returns the node in its own type, so a Sprite added here can still be asked for its file.
  template <class N = Node>
  N* add(N* node) {
    layer_->addChild(node);
    return node;
  }
  Node* node() { return add(Node::create()); }
  Recorder* layer_ = nullptr;
};

// --- exact ends ------------------------------------------------------------------------------

struct EndCase {
  const char* name;
  // May be null, in which case the test uses a plain Node.
  std::function<Node*()> makeNode;
  // Sets the state the action starts from; null leaves the node as it was created.
  std::function<void(Node*)> prepare;
  std::function<Action*()> make;
  std::function<Values(Node*)> read;
  // Must be below lastFrame, since the test runs lastFrame - 1 - midFrame frames after it.
  int midFrame;
  Values mid;  // read after midFrame frames (within 0.01)
  int lastFrame;  // the frame in which the action ends
  Values end;     // read exactly after the last frame
};

class ExactEnd : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

// Looks at the node four times: on the way, one frame before the end, at the end and five frames
// later. The count of running actions must drop from 1 to 0 in just the frame the case names.
TEST_P(ExactEnd, InterpolatesAndEndsExactlyOnTheTarget) {
  const EndCase& c = GetParam();
  Node* n = add(c.makeNode ? c.makeNode() : Node::create());
  if (c.prepare) c.prepare(n);
  n->runAction(c.make());
  frames(c.midFrame);
  const Values mid = c.read(n);
  ASSERT_EQ(mid.size(), c.mid.size());
  for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.mid[i], 0.01f) << "value " << i;
  // For ScaleToUniform this runs 18 - 1 - 9 = 8 frames, which stops after frame 17, one short of
  // the end.
  frames(c.lastFrame - 1 - c.midFrame);
  EXPECT_NE(c.read(n), c.end) << "already at the end one frame early";
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  frames(1);
  // Compared without tolerance: the last step has to land on the target itself, not on a sum that
  // rounding left close to it.
  EXPECT_EQ(c.read(n), c.end);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // Further frames show that the ended action no longer writes to the node.
  frames(5);
  EXPECT_EQ(c.read(n), c.end);
}

// These readers turn a property into a list of floats, so one table can hold values of one, two or
// three parts.
Values position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Values scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Values rotation3D(Node* n) {
  const Vec3 r = n->getRotation3D();
  return {r.x, r.y, r.z};
}
// Opacity is read as a whole number, so the table holds rounded values: half of a fade from 255 to
// 0 is 127.5 and is expected as 128.
Values opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
Node* progressBar() { return engine::ProgressBar::create(engine::Sprite::create("bar.png")); }
// The cast holds only for nodes made by progressBar(), so a row that reads this must also name
// that maker.
Values percentage(Node* n) { return {static_cast<engine::ProgressBar*>(n)->getPercentage()}; }
void at(Node* n, float x, float y) { n->setPosition(x, y); }

// A frame is 1/60 s and lastFrame is the duration in frames, rounded up: 0.31 s is 18.6 frames, so
// that scale ends in frame 19, and its value at frame 6 is 6/18.6 of the way. To-actions start
// from the prepared state: 30 to 180 degrees about y is at 105 halfway, while the 5 about z has
// shrunk to 2.5. By-actions add to it, so 10 turned by 90 ends at 100. The move from 10 to 384 has
// covered a third of 374 after 7 of its 21 frames.
INSTANTIATE_TEST_SUITE_P(
    Actions, ExactEnd,
    ::testing::Values(
        EndCase{"ScaleToUniform", nullptr, nullptr, [] { return engine::ScaleTo::create(0.3f, 1.7f); }, scale,
                9, {1.35f, 1.35f}, 18, {1.7f, 1.7f}},
        EndCase{"ScaleToPerAxis", nullptr, nullptr, [] { return engine::ScaleTo::create(0.31f, 0.6f, 2.2f); },
                scale, 6, {1.0f - 0.4f * 6 / 18.6f, 1.0f + 1.2f * 6 / 18.6f}, 19, {0.6f, 2.2f}},
        EndCase{"RotateToThreeSixty", nullptr, nullptr, [] { return engine::RotateTo::create(0.7f, 360.0f); },
                rotation3D, 21, {0, 0, 180}, 42, {0, 0, 360}},
        EndCase{"RotateToAboutY", nullptr, [](Node* n) { n->setRotation3D({0, 30, 5}); },
                [] { return engine::RotateTo::create(0.5f, Vec3{0, 180, 0}); }, rotation3D, 15, {0, 105, 2.5f},
                30, {0, 180, 0}},
        EndCase{"RotateByThreeAxes", nullptr, [](Node* n) { n->setRotation3D({10, 0, 0}); },
                [] { return engine::RotateBy::create(0.5f, Vec3{90, 0, 180}); }, rotation3D, 15, {55, 0, 90}, 30,
                {100, 0, 180}},
        EndCase{"MoveToCentreFromWhereItStands", nullptr, [](Node* n) { at(n, 10, 20); },
                [] { return engine::MoveTo::create(0.35f, Vec2{384, 512}); }, position, 7,
                {10 + 374 / 3.0f, 20 + 492 / 3.0f}, 21, {384, 512}},
        EndCase{"JumpToTwoHops", nullptr, nullptr,
                [] { return engine::JumpTo::create(1.0f, Vec2{200, 50}, 80, 2); }, position,
                // t = 0.25: a quarter of the way and at the top of the first hop.
                15, {50, 12.5f + 80}, 60, {200, 50}},
        EndCase{"FadeToFromCurrentOpacity", nullptr, [](Node* n) { n->setOpacity(100); },
                [] { return engine::FadeTo::create(0.45f, 200); }, opacity, 9, {133}, 27, {200}},
        EndCase{"FadeOut", nullptr, nullptr, [] { return engine::FadeOut::create(0.2f); }, opacity, 6, {128},
                12, {0}},
        EndCase{"FadeInFromHalf", nullptr, [](Node* n) { n->setOpacity(128); },
                [] { return engine::FadeIn::create(0.1f); }, opacity, 3, {192}, 6, {255}},
        EndCase{"EaseBackOutScale", nullptr, nullptr,
                [] { return engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0.8f)); }, scale,
                // back out at t = 0.5 is 1.0876975: past the end on the way.
                15, {1 - 0.2f * 1.0876975f, 1 - 0.2f * 1.0876975f}, 30, {0.8f, 0.8f}},
        EndCase{"EaseBackInMove", nullptr, [](Node* n) { at(n, 7, 3); },
                [] { return engine::EaseBackIn::create(engine::MoveTo::create(0.4f, Vec2{300, 100})); },
                position, 12, {7 + 293 * -0.0876975f, 3 + 97 * -0.0876975f}, 24, {300, 100}},
        EndCase{"EaseBackInOutRotate", nullptr, nullptr,
                [] { return engine::EaseBackInOut::create(engine::RotateTo::create(0.6f, 90.0f)); }, rotation3D,
                18, {0, 0, 45}, 36, {0, 0, 90}},
        EndCase{"ProgressToHundred", progressBar, nullptr, [] { return engine::ProgressTo::create(0.55f, 100); },
                percentage, 11, {100 / 3.0f}, 33, {100}}),
    CaseName());

// --- eases -----------------------------------------------------------------------------------

struct EaseCase {
  const char* name;
  std::function<engine::EaseAction*()> make;
  std::vector<std::pair<float, float>> points;  // (t, value), hand-computed from the curves
};

class Ease : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

// Asks the curve directly, without running an action. The value at 1 must be exact, or an eased
// action could miss its target; at 0 a rounding error is allowed.
TEST_P(Ease, FollowsTheBackCurveAndIsExactlyOneAtTheEnd) {
  const EaseCase& c = GetParam();
  engine::EaseAction* e = c.make();
  EXPECT_EQ(e->ease(1.0f), 1.0f);
  EXPECT_NEAR(e->ease(0.0f), 0.0f, 1e-6f);
  for (auto [t, v] : c.points) EXPECT_NEAR(e->ease(t), v, 1e-5f) << "t = " << t;
}

// The makers need an inner action to wrap. Only ease() is called on the result, so the length of
// this delay does not matter.
engine::IntervalAction* wait() { return engine::DelayTime::create(1.0f); }

INSTANTIATE_TEST_SUITE_P(
    Actions, Ease,
    ::testing::Values(
        EaseCase{"BackIn", [] { return engine::EaseBackIn::create(wait()); },
                 {{0.5f, -0.0876975f}, {0.25f, -0.0641366f}, {0.9f, 0.5911720f}}},
        EaseCase{"BackOut", [] { return engine::EaseBackOut::create(wait()); },
                 {{0.5f, 1.0876975f}, {0.75f, 1.0641366f}, {0.1f, 0.4088280f}}},
        EaseCase{"BackInOut", [] { return engine::EaseBackInOut::create(wait()); },
                 {{0.25f, -0.0996818f}, {0.5f, 0.5f}, {0.75f, 1.0996818f}}}),
    CaseName());

// An overshooting ease must not be cut off at the target on the way.
TEST_F(ActionTest, EasedMoveOvershootsOnTheWayAndEndsOnTheTarget) {
  Node* n = node();
  n->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1.0f, Vec2{100, 0})));
  float highest = 0;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    // Sampled after each frame, because the position at the end alone would not show the
    // overshoot.
    highest = std::max(highest, n->getPositionX());
  }
  // Halfway, at frame 30, the curve is at 1.0876975, which puts x near 108.8, so a move clamped to
  // 100 fails here.
  EXPECT_GT(highest, 105.0f);
  EXPECT_EQ(n->getPosition(), (Vec2{100, 0}));
}

// --- relative moves --------------------------------------------------------------------------

TEST_F(ActionTest, RelativeMovesAddUpAndKeepADragInBetween) {
  // Three relative actions run at once and must each add their own share per frame. If a step
  // wrote start plus progress instead, the drag to 200 would be lost and x would end at 160.
  Node* n = node();
  at(n, 100, 100);
  n->runAction(engine::MoveBy::create(1.0f, Vec2{60, 0}));
  n->runAction(engine::MoveBy::create(0.5f, Vec2{0, 30}));
  n->runAction(engine::JumpBy::create(0.5f, Vec2{0, 10}, 40, 1));
  frames(15);  // t = 0.25 and 0.5: 15 of 60, 15 of 30, 5 of 10 plus the top of the hop
  EXPECT_NEAR(n->getPositionX(), 115, 1e-3f);
  EXPECT_NEAR(n->getPositionY(), 100 + 15 + 5 + 40, 1e-3f);
  at(n, 200, 200);  // a drag moves the node between frames
  // The first move needs all 45 frames; the other two are over after 15 of them.
  frames(45);
  // What was left of each move is added to where the drag put it; the hop is back down.
  EXPECT_NEAR(n->getPositionX(), 200 + 45, 1e-3f);
  // The hop had raised the node by 40 when the drag came, so coming down takes 40 off the dragged
  // height: 200 + 15 + 5 - 40 = 180.
  EXPECT_NEAR(n->getPositionY(), 200 + 15 + 5 - 40, 1e-3f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- sequences -------------------------------------------------------------------------------

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  Node* n = node();
  std::vector<std::pair<std::string, std::uint64_t>> marks;
  auto mark = [&](const char* what) {
    // Copies `what`, a parameter that is gone by the time the action runs; `marks` is taken by
    // reference and outlives the frames.
    return engine::CallFunc::create([&, what] { marks.emplace_back(what, director().frameCount()); });
  };
  // Frame 1 lasts 1/60 s: the 0.01 s delay leaves 1/150 s, a third of the move.
  n->runAction(engine::Sequence::create(engine::DelayTime::create(0.01f), mark("after delay"),
                                        engine::MoveBy::create(0.02f, Vec2{30, 0}), mark("after move")));
  frames(1);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);
  // The move still needs 1/75 s, less than a frame, so it ends in frame 2 and the mark behind it
  // runs in that same frame.
  frames(1);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
  using M = std::vector<std::pair<std::string, std::uint64_t>>;
  EXPECT_EQ(marks, (M{{"after delay", 1}, {"after move", 2}}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Steps without duration must not cost a frame each, and each must see the effect of the one
// before.
TEST_F(ActionTest, InstantStepsInARowRunInOneFrameInOrder) {
  Node* n = node();
  std::vector<std::string> seen;
  auto look = [&](const char* tag) {
    // Notes the visibility at the moment of the call: "b-" proves that Hide had already worked
    // when b ran.
    return engine::CallFunc::create([&, tag] { seen.push_back(std::string(tag) + (n->isVisible() ? "+" : "-")); });
  };
  n->runAction(engine::Sequence::create(look("a"), engine::Hide::create(), look("b"), engine::Show::create(),
                                        look("c"), engine::Hide::create()));
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a+", "b-", "c+"}));
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The move is over after 12 frames and the scaling after 30. The callback behind the spawn must
// wait for the longer one.
TEST_F(ActionTest, SpawnEndsWithItsLongestPart) {
  Node* n = node();
  std::uint64_t doneAt = 0;
  n->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.2f, Vec2{10, 0}), engine::ScaleTo::create(0.5f, 2.0f)),
      engine::CallFunc::create([&] { doneAt = director().frameCount(); })));
  frames(12);
  EXPECT_EQ(n->getPosition(), (Vec2{10, 0}));
  EXPECT_LT(n->getScale(), 2.0f);
  frames(30);
  EXPECT_EQ(n->getScale(), 2.0f);
  // The test ran to frame 42, so the recorded number, not the final state, shows that the callback
  // came in frame 30, the very frame in which the scaling ended.
  EXPECT_EQ(doneAt, 30u);
}

// --- repeats ---------------------------------------------------------------------------------

struct RepeatCase {
  const char* name;
  std::function<Action*(int* count)> make;
  int runFrames;
  int expectedCount;
  // 1 for a repeat that goes on for ever, 0 for a counted one that must be over by runFrames.
  std::size_t runningAfter;
};

class Repeats : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(Repeats, RunTheRightNumberOfRounds) {
  const RepeatCase& c = GetParam();
  Node* n = node();
  int count = 0;
  n->runAction(c.make(&count));
  frames(c.runFrames);
  EXPECT_EQ(count, c.expectedCount);
  EXPECT_EQ(n->getNumberOfRunningActions(), c.runningAfter);
}

// Keeps a pointer to the test's local count, so no frame may run the action once the test body has
// returned.
engine::CallFunc* counter(int* count) {
  return engine::CallFunc::create([count] { ++*count; });
}

// Six frames are 0.1 s, which holds ten rounds of 0.01 s; that works only if time left over in a
// frame goes into the next round. Three rounds of 0.1 s take 18 frames, and running 60 shows that
// no fourth follows. A counted repeat of an instant does all four rounds in one frame, unlike the
// endless one.
INSTANTIATE_TEST_SUITE_P(
    Actions, Repeats,
    ::testing::Values(
        // A round that takes no time runs once a frame rather than for ever within one.
        RepeatCase{"ForeverOfNoDuration",
                   [](int* k) { return engine::RepeatForever::create(engine::Sequence::create(counter(k))); }, 5, 5,
                   1},
        // Rounds shorter than a frame run as often as they fall due.
        RepeatCase{"ForeverOfShortRounds",
                   [](int* k) {
                     return engine::RepeatForever::create(
                         engine::Sequence::create(engine::DelayTime::create(0.01f), counter(k)));
                   },
                   6, 10, 1},
        RepeatCase{"CountedRounds",
                   [](int* k) {
                     return engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(0.1f), counter(k)),
                                                   3);
                   },
                   60, 3, 0},
        RepeatCase{"CountedInstants", [](int* k) { return engine::Repeat::create(counter(k), 4); }, 1, 4, 0}),
    CaseName());

TEST_F(ActionTest, RepeatForeverKeepsTurning) {
  Node* n = node();
  n->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 90.0f)));
  frames(75);  // two and a half rounds
  // 2.5 rounds of 90 degrees make 225: a new round goes on from the angle the last one reached
  // instead of starting over.
  EXPECT_NEAR(n->getRotation(), 225.0f, 1e-3f);
}

// --- frame animation -------------------------------------------------------------------------

struct AnimateCase {
  const char* name;
  // True brings back the image the sprite had before the animation; false leaves the last one
  // shown.
  bool restore;
  std::vector<std::pair<int, std::string>> shown;  // (frame, image after it)
};

class Animation : public ActionTest, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(Animation, SwapsImagesOnTime) {
  const AnimateCase& c = GetParam();
  engine::Sprite* s = add(engine::Sprite::create("start.png"));
  // 0.1 s an image is 6 frames; two loops of three images take 36 frames.
  s->runAction(engine::Animate::create({"f1.png", "f2.png", "f3.png"}, 0.1f, 2, c.restore));
  int done = 0;
  for (const auto& [frame, file] : c.shown) {
    // The table gives frames counted from the start, so only the difference is run, and the
    // entries must be in rising order.
    frames(frame - done);
    done = frame;
    EXPECT_EQ(s->file(), file) << "after frame " << frame;
  }
  // Holds only because both lists reach frame 36, where the second loop ends; a list that stopped
  // earlier would leave the action running.
  EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

// An image changes in the frame its time is up: f2 from frame 6, f3 from 12, and f1 again from 18
// as the second loop begins. Frame 24 is 6 into that loop, hence f2. The two cases part at frame
// 36 alone.
INSTANTIATE_TEST_SUITE_P(
    Actions, Animation,
    ::testing::Values(AnimateCase{"RestoresTheFirstImage",
                                  true,
                                  {{1, "f1.png"}, {5, "f1.png"}, {6, "f2.png"}, {12, "f3.png"}, {18, "f1.png"},
                                   {35, "f3.png"}, {36, "start.png"}}},
                      AnimateCase{"StaysOnTheLastImage", false, {{17, "f3.png"}, {24, "f2.png"}, {36, "f3.png"}}}),
    CaseName());

// --- when actions step -----------------------------------------------------------------------

struct StartCase {
  const char* name;
  // Arranges for `start` to run the action, and runs whatever frames that takes.
  std::function<void(ActionTest&, Recorder* layer, const std::function<void()>& start)> arrange;
};

class FirstStep : public ActionTest, public ::testing::WithParamInterface<StartCase> {};

// A move shorter than a frame, run at any point, stands still until the next action phase
// and completes there; an instant run with it waits just as long.
TEST_P(FirstStep, ComesAtTheNextActionPhase) {
  const StartCase& c = GetParam();
  Node* n = node();
  at(n, 1, 2);
  bool started = false, called = false;
  // The callback holds the test's locals by reference, so an arrangement has to use it before the
  // test ends.
  c.arrange(*this, layer_, [&] {
    n->runAction(engine::MoveTo::create(0.01f, Vec2{50, 60}));
    n->runAction(engine::CallFunc::create([&] { called = true; }));
    started = true;
  });
  // Without this, an arrangement that failed to call `start` would pass the next two checks for
  // nothing.
  ASSERT_TRUE(started);
  // The move lasts 0.01 s, less than a frame, so a single early step would already have put the
  // node on its target.
  EXPECT_EQ(n->getPosition(), (Vec2{1, 2}));
  EXPECT_FALSE(called);
  frames(1);
  EXPECT_EQ(n->getPosition(), (Vec2{50, 60}));
  EXPECT_TRUE(called);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The four moments at which game code may start an action: outside a frame, in a touch handler, in
// a timer and in the step of another action.
INSTANTIATE_TEST_SUITE_P(
    Actions, FirstStep,
    ::testing::Values(
        StartCase{"BetweenFrames", [](ActionTest& fx, Recorder*, const std::function<void()>& start) {
                    fx.frames(3);
                    start();
                  }},
        StartCase{"DuringTouchDispatch",
                  [](ActionTest& fx, Recorder* layer, const std::function<void()>& start) {
                    fx.frames(3);
                    engine::TouchListener l;
                    l.onBegan = [start](engine::Touch&) {
                      start();
                      return true;
                    };
                    fx.engine_.events().addTouchListener(layer, l);
                    // Dispatches the touch at once, between frames, so `start` has run inside the
                    // handler when this returns.
                    fx.engine_.events().touchBegan(1, {500, 500});
                  }},
        StartCase{"InsideATimer",
                  [](ActionTest& fx, Recorder* layer, const std::function<void()>& start) {
                    layer->scheduleOnce(&Recorder::a, 0.0f);
                    // Set before the frame runs, so it is in place when the timer calls the
                    // Recorder.
                    layer->hook = [start](const std::string&) { start(); };
                    fx.frames(1);  // the timer phase of this frame runs it, the action phase waits
                  }},
        StartCase{"InsideAnotherActionsStep",
                  [](ActionTest& fx, Recorder* layer, const std::function<void()>& start) {
                    // `start` runs while actions are being stepped, and what it adds must not be
                    // picked up by that same pass.
                    layer->runAction(engine::CallFunc::create(start));
                    fx.frames(1);
                  }}),
    CaseName());

struct OrderCase {
  const char* name;
  Vec2 first, second;
};

class StartOrder : public ActionTest, public ::testing::WithParamInterface<OrderCase> {};

// Two to-actions on one node: each frame the later-started one is applied last and wins.
TEST_P(StartOrder, ActionsOnANodeStepInTheOrderTheyStarted) {
  const OrderCase& c = GetParam();
  Node* n = node();
  n->runAction(engine::MoveTo::create(0.5f, c.first));
  n->runAction(engine::MoveTo::create(0.5f, c.second));
  // Halfway, the first move of RightThenUp writes (50, 0) and the second then overwrites it with
  // (0, 50). The positions do not add up, since both are absolute.
  frames(15);
  EXPECT_NEAR(n->getPositionX(), c.second.x / 2, 1e-3f);
  EXPECT_NEAR(n->getPositionY(), c.second.y / 2, 1e-3f);
  frames(15);
  EXPECT_EQ(n->getPosition(), c.second);
}

// Both orders are tried, so the result cannot come from the direction of the moves.
INSTANTIATE_TEST_SUITE_P(Actions, StartOrder,
                         ::testing::Values(OrderCase{"RightThenUp", {100, 0}, {0, 100}},
                                           OrderCase{"UpThenRight", {0, 100}, {100, 0}}),
                         CaseName());

TEST_F(ActionTest, StoppingAllInsideAStepHaltsTheRestAtOnce) {
  Node* n = node();
  bool after = false;
  // 0.1 s is six frames. The stop ends the very sequence it runs in, so the callback after it must
  // not be reached.
  n->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                        engine::CallFunc::create([n] { n->stopAllActions(); }),
                                        engine::CallFunc::create([&] { after = true; })));
  // Started after the sequence, so in frame 6 its turn comes after the stop. It moves 1 a frame
  // and stays at 5.
  n->runAction(engine::MoveBy::create(1.0f, Vec2{60, 0}));
  frames(5);
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3f);
  frames(1);  // the stop comes before the move's sixth step
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3f);
  // Ten more frames show that the stopped move does not pick up again.
  frames(10);
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3f);
  EXPECT_FALSE(after);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// An action started inside a step waits for the next frame; stopping its tag in the same step
// must catch it there, or it would run on after its stop.
TEST_F(ActionTest, StoppingByTagInsideAStepEndsATaggedActionStartedInIt) {
  Node* n = node();
  n->runAction(engine::CallFunc::create([n] {
    Action* move = engine::MoveBy::create(1.0f, Vec2{60, 0});
    // The tag has to be set before the stop below looks for it.
    move->setTag(7);
    n->runAction(move);
    n->stopActionsByTag(7);
  }));
  frames(10);
  // Had the move survived, ten frames would have brought it to 10.
  EXPECT_NEAR(n->getPositionX(), 0, 1e-3f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Stopping by tag ends the tagged actions of that node only, a running one and one that has not
// taken its first step alike; another node's action with the same tag and the untagged ones run on.
TEST_F(ActionTest, StoppingByTagLeavesTheOtherActionsRunning) {
  Node* n = node();
  Node* other = node();
  auto tagged = [](Action* a) {
    a->setTag(7);
    return a;
  };
  n->runAction(tagged(engine::MoveBy::create(1.0f, Vec2{60, 0})));
  n->runAction(engine::MoveBy::create(1.0f, Vec2{0, 60}));
  other->runAction(tagged(engine::MoveBy::create(1.0f, Vec2{60, 0})));
  frames(10);
  // An instant that has not run yet: if the stop missed it, the node would be hidden in the next
  // frame.
  n->runAction(tagged(engine::Hide::create()));  // waits for its first step
  n->stopActionsByTag(7);
  // After 10 + 20 frames the stopped move is still at 10, while the untagged one and the one on
  // the other node have reached 30.
  frames(20);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);
  EXPECT_NEAR(n->getPositionY(), 30, 1e-3f);
  EXPECT_TRUE(n->isVisible());
  EXPECT_NEAR(other->getPositionX(), 30, 1e-3f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->stopActionsByTag(-1);  // the untagged carry the default
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Frames still go by during a pause, but no game time passes for the action.
TEST_F(ActionTest, StandsStillWhilePausedAndKeepsItsRemainingTime) {
  Node* n = node();
  n->runAction(engine::MoveTo::create(1.0f, Vec2{60, 0}));
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
  director().pause();
  frames(100);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
  director().resume();
  // 30 + 29 frames of running time give 59. Had the 100 paused frames counted, the move would be
  // over already.
  frames(29);
  EXPECT_NEAR(n->getPositionX(), 59, 1e-3f);
  frames(1);
  EXPECT_EQ(n->getPositionX(), 60);
}

// An action holds the state of one run, so handing it to a node again while it runs is ignored,
// whether that is another node or its own.
TEST_F(ActionTest, AnActionStillRunningIsNotStartedTwice) {
  Node* n = node();
  Node* other = node();
  engine::Action* move = n->runAction(engine::MoveBy::create(0.5f, Vec2{30, 0}));
  other->runAction(move);
  n->runAction(move);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
  EXPECT_EQ(other->getPositionX(), 0);
}

// An action that says when it is freed.
class ProbeDelay : public engine::DelayTime {
 public:
  static ProbeDelay* create(float s, bool* gone) {
    ProbeDelay* p = engine::makeAutoreleased<ProbeDelay>(s);
    // The flag is set after creation, and only if creation gave an object.
    if (p) p->gone_ = gone;
    return p;
  }

 protected:
  // Runs when the last reference is dropped, so the flag it points to must still exist then.
  ~ProbeDelay() override {
    if (gone_) *gone_ = true;
  }

 private:
  bool* gone_ = nullptr;
};

TEST_F(ActionTest, FinishedAndStoppedActionsAreReleased) {
  Node* n = node();
  bool finishedGone = false, stoppedGone = false;
  n->runAction(ProbeDelay::create(0.1f, &finishedGone));
  // At 5 s it cannot finish by itself within the six frames of this test.
  engine::Action* stopped = n->runAction(ProbeDelay::create(5.0f, &stoppedGone));
  frames(5);
  EXPECT_FALSE(finishedGone);
  // Drops the last reference, so `stopped` points to a freed action from here on and must not be
  // used.
  n->stopAction(stopped);
  EXPECT_TRUE(stoppedGone);
  // The sixth frame completes the 0.1 s, and the finished action must be freed within that frame.
  frames(1);
  EXPECT_TRUE(finishedGone);
  // Counts across the whole engine, so it would also show an entry left behind for another node.
  EXPECT_EQ(engine_.actions().size(), 0u);
}

}  // namespace
}  // namespace frame_test
