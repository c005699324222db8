// Timers on game time: when calls come, in which order, and what callbacks may do to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "frame_test_support.h"

namespace frame_test {
namespace {

using Frames = std::vector<std::uint64_t>;

// --- when calls come -------------------------------------------------------------------------

enum class Form { Once, Every, Counted };
struct FiringCase {
  const char* name;
  Form form;
  float interval;
  unsigned repeat;
  float delay;
  int runFrames;
  Frames expectedFrames;
  std::vector<float> expectedElapsed;
};

class TimerFiring : public FrameTest, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(TimerFiring, CallsComeInTheFramesTheyAreDue) {
  const FiringCase& c = GetParam();
  Recorder* layer = runRecorder();
  switch (c.form) {
    case Form::Once: layer->scheduleOnce(&Recorder::a, c.delay); break;
    case Form::Every: layer->schedule(&Recorder::a, c.interval); break;
    case Form::Counted: layer->schedule(&Recorder::a, c.interval, c.repeat, c.delay); break;
  }
  frames(c.runFrames);
  EXPECT_EQ(layer->framesOf("a"), c.expectedFrames);
  std::vector<float> elapsed;
  for (const Call& call : layer->calls) elapsed.push_back(call.elapsed);
  EXPECT_EQ(elapsed, c.expectedElapsed);
  const bool ends = c.form != Form::Every;
  if (ends) {
    EXPECT_FALSE(layer->isScheduled(&Recorder::a));
  }
}

// A call due at time D falls in the first frame whose end is at or after D (frame n ends at n/60 s).
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerFiring,
    ::testing::Values(
        FiringCase{"OnceAtItsDelay", Form::Once, 0, 0, 0.6f, 100, {36}, {0.6f}},
        FiringCase{"OnceBetweenFrames", Form::Once, 0, 0, 0.01f, 10, {1}, {0.01f}},
        FiringCase{"EveryIntervalFirstAfterOneInterval", Form::Every, 0.5f, 0, 0, 180,
                   {30, 60, 90, 120, 150, 180}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        // Interval 1.0, one repeat, first delay 0.01: two calls in all, at 0.01 and 1.01.
        FiringCase{"RepeatOneWithFirstDelay", Form::Counted, 1.0f, 1, 0.01f, 200, {1, 61}, {0.01f, 1.0f}},
        FiringCase{"RepeatThreeNoDelay", Form::Counted, 0.25f, 3, 0.0f, 200, {1, 15, 30, 45},
                   {0.0f, 0.25f, 0.25f, 0.25f}},
        FiringCase{"RepeatZeroIsOneCall", Form::Counted, 0.3f, 0, 0.2f, 100, {12}, {0.2f}}),
    CaseName());

TEST_F(FrameTest, RepeatingTimerDoesNotDriftOverAMinute) {
  Recorder* layer = runRecorder();
  layer->schedule(&Recorder::a, 1.0f);
  frames(3600);
  Frames expected;
  for (std::uint64_t f = 60; f <= 3600; f += 60) expected.push_back(f);
  EXPECT_EQ(layer->framesOf("a"), expected);
}

TEST_F(FrameTest, SubFrameIntervalFiresAsOftenAsDueEachFrame) {
  Recorder* layer = runRecorder();
  layer->schedule(&Recorder::a, 0.0135f);
  const engine::Ticks interval = engine::secondsToTicks(0.0135f);
  ASSERT_EQ(interval, 40'500);
  for (std::uint64_t f = 1; f <= 120; ++f) {
    const std::size_t before = layer->calls.size();
    frames(1);
    // Calls due by the end of frame f: k * interval <= f * frame for k = 1, 2, ...
    const auto dueBy = [&](std::uint64_t n) { return static_cast<std::size_t>(frameTime(n) / interval); };
    ASSERT_EQ(layer->calls.size() - before, dueBy(f) - dueBy(f - 1)) << "frame " << f;
  }
  EXPECT_EQ(layer->calls.size(), 148u);  // 2 s / 0.0135 s
  for (const Call& c : layer->calls) EXPECT_EQ(c.elapsed, 0.0135f);
}

// --- restarting ------------------------------------------------------------------------------

struct RestartCase {
  const char* name;
  Form first;
  float firstInterval, firstDelay;
  unsigned firstRepeat;
  int restartAtFrame;
  Form second;
  float secondInterval, secondDelay;
  unsigned secondRepeat;
  Frames expected;
};

class TimerRestart : public FrameTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  static void arm(Recorder* l, Form f, float interval, float delay, unsigned repeat) {
    switch (f) {
      case Form::Once: l->scheduleOnce(&Recorder::a, delay); break;
      case Form::Every: l->schedule(&Recorder::a, interval); break;
      case Form::Counted: l->schedule(&Recorder::a, interval, repeat, delay); break;
    }
  }
};

TEST_P(TimerRestart, SchedulingAgainReArmsFromNow) {
  const RestartCase& c = GetParam();
  Recorder* layer = runRecorder();
  arm(layer, c.first, c.firstInterval, c.firstDelay, c.firstRepeat);
  frames(c.restartAtFrame);
  arm(layer, c.second, c.secondInterval, c.secondDelay, c.secondRepeat);
  frames(400);
  EXPECT_EQ(layer->framesOf("a"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerRestart,
    ::testing::Values(
        // Pending one-shot asked again at 0.5 s with 1.0 s: one call, at 1.5 s.
        RestartCase{"PendingOnceRestarts", Form::Once, 0, 1.0f, 0, 30, Form::Once, 0, 1.0f, 0, {90}},
        // A shorter new delay brings it forward.
        RestartCase{"PendingOnceShortened", Form::Once, 0, 2.0f, 0, 30, Form::Once, 0, 0.25f, 0, {45}},
        // After it has run, asking again arms a fresh call.
        RestartCase{"SpentOnceArmsAgain", Form::Once, 0, 0.1f, 0, 30, Form::Once, 0, 0.1f, 0, {6, 36}},
        // A repeating timer re-armed with a count: the old grid is gone.
        RestartCase{"RepeatingReArmedWithCount", Form::Every, 1.0f, 0, 0, 30, Form::Counted, 0.25f, 0.1f, 1,
                    {36, 51}},
        // A counted timer turned into a one-shot.
        RestartCase{"CountedTurnedIntoOnce", Form::Counted, 0.1f, 0.1f, 5, 7, Form::Once, 0, 0.5f, 0, {6, 37}}),
    CaseName());

TEST_F(FrameTest, TimersAreKeyedPerNodeAndCallback) {
  Recorder* one = runRecorder();
  Recorder* two = Recorder::create();
  one->addChild(two);
  one->scheduleOnce(&Recorder::a, 0.5f);
  two->scheduleOnce(&Recorder::a, 0.25f);  // same callback, other node: its own timer
  one->scheduleOnce(&Recorder::b, 0.1f);   // same node, other callback: its own timer
  frames(60);
  EXPECT_EQ(one->framesOf("a"), Frames{30});
  EXPECT_EQ(one->framesOf("b"), Frames{6});
  EXPECT_EQ(two->framesOf("a"), Frames{15});
}

// Closure timers are never merged: each request runs once, at its own time, in the timer phase
// among the keyed timers by due time and scheduling order; a keyed callback asked for twice
// in the same way runs once.
TEST_F(FrameTest, ClosureTimersEachRunOnceWhileKeyedOnesMerge) {
  Recorder* node = runRecorder();
  std::vector<std::string> log;
  node->hook = [&](const std::string& name) { log.push_back(name); };
  node->scheduleOnceEach([&] { log.push_back("award 1"); }, 0.5f);
  node->scheduleOnce(&Recorder::a, 0.5f);
  frames(15);  // 0.25 s
  node->scheduleOnceEach([&] { log.push_back("award 2"); }, 0.25f);  // due at 0.5 s too
  node->scheduleOnce(&Recorder::a, 0.25f);                            // re-arms a for 0.5 s
  frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"award 1", "award 2", "a"}));
  EXPECT_EQ(engine_.scheduler().pendingCount(), 0u);
}

// A closure timer goes with its node like any other.
TEST_F(FrameTest, ClosureTimersOfARemovedNodeNeverRun) {
  Recorder* parent = runRecorder();
  Recorder* child = Recorder::create();
  parent->addChild(child);
  bool ran = false;
  child->scheduleOnceEach([&] { ran = true; }, 0.1f);
  child->removeFromParent();
  frames(30);
  EXPECT_FALSE(ran);
}

// --- order -----------------------------------------------------------------------------------

struct Arm {
  void (Recorder::*cb)(float);
  float interval;  // 0: one-shot
  float delay;
};
struct OrderCase {
  const char* name;
  std::vector<Arm> arms;  // in scheduling order
  int runFrames;
  std::vector<std::string> expected;
};

class TimerOrder : public FrameTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TimerOrder, DueOrderThenSchedulingOrder) {
  const OrderCase& c = GetParam();
  Recorder* layer = runRecorder();
  for (const Arm& arm : c.arms) {
    if (arm.interval == 0)
      layer->scheduleOnce(arm.cb, arm.delay);
    else
      layer->schedule(arm.cb, arm.interval, engine::kRepeatForever, arm.delay);
  }
  frames(c.runFrames);
  EXPECT_EQ(layer->names(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerOrder,
    ::testing::Values(
        // All three fall in frame 30; 0.49 is due before the two ties at 0.5, which keep the
        // order they were scheduled in.
        OrderCase{"TiesInSchedulingOrder",
                  {{&Recorder::c, 0, 0.5f}, {&Recorder::a, 0, 0.5f}, {&Recorder::b, 0, 0.49f}},
                  30,
                  {"b", "c", "a"}},
        // The same with the earlier call scheduled first: taking it out of the frame's list
        // must not upset the order of the two ties left.
        OrderCase{"TiesAfterAnEarlierCall",
                  {{&Recorder::b, 0, 0.49f}, {&Recorder::c, 0, 0.5f}, {&Recorder::a, 0, 0.5f}},
                  30,
                  {"b", "c", "a"}},
        // A 0.0135 s timer and one-shots inside the same frames: calls interleave by due time
        // (frame 1: a 0.0135; frame 2: b 0.02, a 0.027, c 0.03; frame 3: a 0.0405).
        OrderCase{"SubFrameCallsInterleave",
                  {{&Recorder::a, 0.0135f, 0.0135f}, {&Recorder::c, 0, 0.03f}, {&Recorder::b, 0, 0.02f}},
                  3,
                  {"a", "b", "a", "c", "a"}},
        // Repeating timers that meet on the same due time keep scheduling order every time.
        OrderCase{"RepeatingTiesStayInOrder",
                  {{&Recorder::b, 0.5f, 0.5f}, {&Recorder::a, 0.25f, 0.25f}},
                  60,
                  {"a", "b", "a", "a", "b", "a"}}),
    CaseName());

// --- what callbacks may do -------------------------------------------------------------------

TEST_F(FrameTest, TimersCancellingEachOtherInOneFrame) {
  Recorder* layer = runRecorder();
  // Both due in frame 6; whichever runs first cancels the other, which then never runs.
  layer->scheduleOnce(&Recorder::a, 0.1f);
  layer->scheduleOnce(&Recorder::b, 0.1f);
  layer->hook = [layer](const std::string& name) {
    if (name == "a") layer->unschedule(&Recorder::b);
    if (name == "b") layer->unschedule(&Recorder::a);
  };
  frames(60);
  EXPECT_EQ(layer->names(), std::vector<std::string>{"a"});
  EXPECT_FALSE(layer->isScheduled(&Recorder::b));
}

struct InsideCase {
  const char* name;
  std::function<void(Recorder*)> onA;  // what the first call of `a` does
  std::vector<std::string> expectedFrame1;
  std::vector<std::string> expectedFrame2;
};

class InsideCallback : public FrameTest, public ::testing::WithParamInterface<InsideCase> {};

// `a` repeats every 0.005 s (several calls a frame), `b` is a one-shot due late in frame 1.
TEST_P(InsideCallback, WhatACallbackDoesTakesHoldAtOnce) {
  const InsideCase& c = GetParam();
  Recorder* layer = runRecorder();
  layer->schedule(&Recorder::a, 0.005f, engine::kRepeatForever, 0.005f);
  layer->scheduleOnce(&Recorder::b, 0.016f);
  bool acted = false;
  layer->hook = [&](const std::string& name) {
    if (name == "a" && !acted) {
      acted = true;
      c.onA(layer);
    }
  };
  frames(1);
  EXPECT_EQ(layer->names(), c.expectedFrame1);
  layer->calls.clear();
  frames(1);
  EXPECT_EQ(layer->names(), c.expectedFrame2);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, InsideCallback,
    ::testing::Values(
        // Calls of a at 0.005, 0.010, 0.015; b at 0.016. Frame 2 (to 0.0333): a at 0.02, 0.025, 0.03.
        InsideCase{"Nothing", [](Recorder*) {}, {"a", "a", "a", "b"}, {"a", "a", "a"}},
        InsideCase{"UnscheduleSelf", [](Recorder* l) { l->unschedule(&Recorder::a); }, {"a", "b"}, {}},
        InsideCase{"UnscheduleOther", [](Recorder* l) { l->unschedule(&Recorder::b); }, {"a", "a", "a"},
                   {"a", "a", "a"}},
        InsideCase{"UnscheduleAll", [](Recorder* l) { l->unscheduleAllCallbacks(); }, {"a"}, {}},
        // A timer armed inside a callback waits for the next frame even when already due.
        InsideCase{"NewTimerDueNowWaits", [](Recorder* l) { l->scheduleOnce(&Recorder::c, 0.0f); },
                   {"a", "a", "a", "b"}, {"c", "a", "a", "a"}},
        // Re-arming itself: the old grid is dropped, the new one counts from this frame's time.
        InsideCase{"ReArmSelf", [](Recorder* l) { l->schedule(&Recorder::a, 0.01f, engine::kRepeatForever, 0.01f); },
                   {"a", "b"}, {"a"}}),
    CaseName());

TEST_F(FrameTest, RemovedNodeTimersNeverFire) {
  Recorder* parent = runRecorder();
  Recorder* child = Recorder::create();
  bool childGone = false;
  child->destroyed = &childGone;
  parent->addChild(child);
  std::vector<std::string> log;
  // Both are due in frame 3; the parent's, scheduled first, runs first and removes the child.
  parent->scheduleOnce(&Recorder::a, 0.05f);
  child->scheduleOnce(&Recorder::b, 0.05f);
  child->schedule(&Recorder::c, 0.01f);
  child->hook = [&](const std::string& name) { log.push_back("child " + name); };
  parent->hook = [&](const std::string& name) {
    log.push_back("parent " + name);
    child->removeFromParent();
  };
  frames(10);
  // c is due at 0.01, 0.02, 0.03, 0.04 and 0.05 s; at 0.05 it comes after the parent's call,
  // which has taken the child away.
  EXPECT_EQ(log, (std::vector<std::string>{"child c", "child c", "child c", "child c", "parent a"}));
  EXPECT_TRUE(childGone);
  EXPECT_EQ(engine_.scheduler().pendingCount(), 0u);
}

// --- pause and background --------------------------------------------------------------------

struct StandStillCase {
  const char* name;
  void (*stop)(engine::Director&);
  void (*go)(engine::Director&);
};

class StandStill : public FrameTest, public ::testing::WithParamInterface<StandStillCase> {};

TEST_P(StandStill, TimersKeepTheirRemainingTime) {
  const StandStillCase& c = GetParam();
  Recorder* layer = runRecorder();
  layer->scheduleOnce(&Recorder::a, 1.0f);
  layer->schedule(&Recorder::b, 0.5f);
  frames(40);  // b at 30; a has 20 frames left
  const engine::Ticks before = director().gameTime();
  c.stop(director());
  frames(200);
  EXPECT_EQ(director().gameTime(), before);
  EXPECT_EQ(director().frameCount(), 240u);
  EXPECT_EQ(layer->framesOf("a"), Frames{});
  c.go(director());
  frames(60);
  // Nothing caught up: both had 20 frames left, and b keeps its 30-frame grid from there.
  EXPECT_EQ(layer->framesOf("a"), Frames{260});
  EXPECT_EQ(layer->framesOf("b"), (Frames{30, 260, 290}));
}

INSTANTIATE_TEST_SUITE_P(
    Timers, StandStill,
    ::testing::Values(StandStillCase{"Pause", [](engine::Director& d) { d.pause(); },
                                     [](engine::Director& d) { d.resume(); }},
                      StandStillCase{"Background", [](engine::Director& d) { d.stopAnimation(); },
                                     [](engine::Director& d) { d.startAnimation(); }}),
    CaseName());

}  // namespace
}  // namespace frame_test
