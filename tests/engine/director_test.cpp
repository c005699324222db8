// The director and the engine context: scene replacement inside and outside callbacks, the
// frame's order, the hand-over queue, the director's trace, the view, and the engine's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions.h"
#include "engine/engine.h"
#include "frame_test_support.h"

namespace frame_test {
namespace {

using Lines = std::vector<std::string>;

// --- replacing the running scene -------------------------------------------------------------

struct AskCase {
  const char* name;
  // Arranges for `ask` to be called from one kind of game callback of the running scene's
  // layer, and makes it happen (runs frames or delivers input).
  std::function<void(FrameTest&, FirstLayer*, const std::function<void()>& ask)> trigger;
  // True when the ask comes from timer c of the old layer, whose hook logs "A c" before asking.
  // The other triggers fire no timer on that layer, so the log starts with the new scene.
  bool askedFromTimer;
};

class DeferredReplace : public FrameTest, public ::testing::WithParamInterface<AskCase> {};

// Scene A runs, the case's trigger calls ask from inside a callback, and ask replaces the scene
// twice, with B and then C. The test then checks three moments: inside the callback A must still
// be whole, right after the trigger A must be gone, and in the frames that follow C alone may run
// timers.
TEST_P(DeferredReplace, TakesEffectWhenTheCallbackReturnsAndTheLastWins) {
  const AskCase& c = GetParam();
  FirstLayer* la = nullptr;
  engine::Scene* sceneA = sceneWith(&la);
  director().runWithScene(sceneA);
  bool aGone = false;
  // The layer's destructor sets this flag, so it tells exactly when the old scene was released.
  la->destroyed = &aGone;
  Lines log;
  auto logTo = [&log](Recorder* layer, const std::string& who) {
    // who is copied because the hook outlives this call, while log is shared by the three layers
    // so that their lines stay in one order.
    layer->hook = [&log, who](const std::string& name) { log.push_back(who + " " + name); };
  };
  logTo(la, "A");
  la->scheduleOnce(&Recorder::b, 0.5f);  // must never run: its scene is gone by then
  frames(2);

  bool stillOnA = false, continued = false;
  auto ask = [&] {
    // Two replaces in one callback: the first scene's timers must die with it.
    SecondLayer* lb = nullptr;
    engine::Scene* sceneB = sceneWith(&lb);
    logTo(lb, "B");
    // Due in the first frame B would run, so a "B a" line in the log would show that the dropped
    // scene still had a live timer.
    lb->scheduleOnce(&Recorder::a, 0.0f);
    director().replaceScene(sceneB);
    ThirdLayer* lc = nullptr;
    engine::Scene* sceneC = sceneWith(&lc);
    logTo(lc, "C");
    lc->scheduleOnce(&Recorder::a, 0.1f);
    director().replaceScene(sceneC);
    // The caller goes on with its own scene still running and its layer still alive.
    stillOnA = director().getRunningScene() == sceneA && !aGone;
    // The limit is far above what a few frames can record, so the result is true for a living
    // layer. The read touches la after both replaces, which needs the layer's memory to be intact.
    continued = la->calls.size() < 1000;
  };
  c.trigger(*this, la, ask);

  // Both flags start false and are set inside ask, so these checks also fail if the trigger did
  // not call it.
  EXPECT_TRUE(stillOnA);
  EXPECT_TRUE(continued);
  EXPECT_TRUE(aGone) << "the old scene is released once the callback has returned";
  ASSERT_NE(director().getRunningScene(), nullptr);
  // A scene is traced when it becomes running, so the missing SecondLayer line shows that B was
  // skipped and not run briefly.
  EXPECT_EQ(linesStartingWith("scene "), (Lines{"scene FirstLayer", "scene ThirdLayer"}));
  // About a second of game time: enough for C's timer at 0.1 s, and for A's timer at 0.5 s to show
  // itself if it had survived.
  frames(60);
  const Lines expected = c.askedFromTimer ? Lines{"A c", "C a"} : Lines{"C a"};
  EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Director, DeferredReplace,
    ::testing::Values(
        AskCase{"FromATimer",
                [](FrameTest& fx, FirstLayer* la, const std::function<void()>& ask) {
                  // c and d fall due in the same frame; d, behind c, must not run after the replace.
                  la->scheduleOnce(&Recorder::c, 0.05f);
                  la->scheduleOnce(&Recorder::d, 0.05f);
                  // The logging hook is copied and called first by the new one; without that the
                  // expected "A c" line would be lost.
                  auto log = la->hook;
                  la->hook = [log, ask](const std::string& name) {
                    log(name);
                    // Just c asks. If d ran as well, it would add "A d" to the log and fail the
                    // comparison.
                    if (name == "c") ask();
                  };
                  fx.frames(3);  // due in frame 5
                },
                true},
        AskCase{"FromACallFunc",
                [](FrameTest& fx, FirstLayer* la, const std::function<void()>& ask) {
                  // The delay of 0.02 s is longer than one frame of about 0.0167 s, so the call
                  // needs the second of the two frames.
                  la->runAction(engine::Sequence::create(engine::DelayTime::create(0.02f), engine::CallFunc::create(ask)));
                  fx.frames(2);
                },
                false},
        AskCase{"FromATouchListener",
                [](FrameTest& fx, FirstLayer* la, const std::function<void()>& ask) {
                  engine::TouchListener l;
                  l.onBegan = [ask](engine::Touch&) {
                    ask();
                    return true;
                  };
                  fx.engine_.events().addTouchListener(la, l);
                  // No frame runs in this case. The test looks for the new scene straight after
                  // the trigger, so the replace has to take effect when the touch delivery ends,
                  // not at the next frame.
                  fx.engine_.events().touchBegan(1, {100, 100});
                },
                false},
        AskCase{"FromAKeyListener",
                [](FrameTest& fx, FirstLayer* la, const std::function<void()>& ask) {
                  fx.engine_.events().addKeyListener(la, engine::KeyListener{[ask](engine::KeyCode) { ask(); }});
                  // The listener fires on release, and again without a frame, so the end of the
                  // key delivery must carry out the replace.
                  fx.engine_.events().keyReleased(engine::KeyCode::Back);
                },
                false},
        AskCase{"FromAHandOverNotice",
                [](FrameTest& fx, FirstLayer*, const std::function<void()>& ask) {
                  // post just queues the ask; the one frame below runs it, and the replace is
                  // complete before that frame returns.
                  fx.director().post(ask);
                  fx.frames(1);
                },
                false}),
    CaseName());

TEST_F(FrameTest, ReplaceOutsideAnyCallbackTakesEffectAtOnce) {
  FirstLayer* la = nullptr;
  director().runWithScene(sceneWith(&la));
  bool aGone = false;
  la->destroyed = &aGone;
  // The timer at 0.1 s and the move of 1 s are both unfinished after the single frame below, so
  // the old scene still has work pending when it is replaced.
  la->scheduleOnce(&Recorder::a, 0.1f);
  la->runAction(engine::MoveBy::create(1.0f, {10, 0}));
  frames(1);

  SecondLayer* lb = nullptr;
  engine::Scene* sceneB = sceneWith(&lb);
  director().replaceScene(sceneB);
  // No frame runs between the replace and these checks, so the switch and the release must happen
  // inside replaceScene.
  EXPECT_EQ(director().getRunningScene(), sceneB);
  EXPECT_TRUE(aGone);
  // The new scene has scheduled nothing, so a zero count means that the old scene's timer and
  // action went with it.
  EXPECT_EQ(engine_.scheduler().pendingCount(), 0u);
  EXPECT_EQ(engine_.actions().size(), 0u);
  // A scene without a layer has no class to name, and the trace prints a dash for it.
  director().replaceScene(engine::Scene::create());
  EXPECT_EQ(linesStartingWith("scene "), (Lines{"scene FirstLayer", "scene SecondLayer", "scene -"}));
}

TEST_F(FrameTest, SceneObserverHearsEverySceneThatBecomesRunning) {
  std::vector<engine::Scene*> seen;
  // Set before the first scene runs, so the observer hears runWithScene as well as the later
  // replace.
  director().setSceneObserver([&](engine::Scene* s) { seen.push_back(s); });
  engine::Scene* first = sceneWith<FirstLayer>(nullptr);
  director().runWithScene(first);
  engine::Scene* second = sceneWith<SecondLayer>(nullptr);
  // Replacing from inside a notice takes the deferred path, so the observer is tested on both ways
  // a scene can become running.
  director().post([&] { director().replaceScene(second); });
  frames(1);
  // Compares addresses without reading through them, since the first scene has been released by
  // now.
  EXPECT_EQ(seen, (std::vector<engine::Scene*>{first, second}));
}

// --- one frame -------------------------------------------------------------------------------

TEST_F(FrameTest, AFrameRunsNoticesThenTimersThenActionsThenDraws) {
  Recorder* layer = runRecorder();
  Lines order;
  layer->hook = [&](const std::string&) { order.push_back("timer"); };
  layer->scheduleOnce(&Recorder::a, 0.0f);
  layer->runAction(engine::CallFunc::create([&] { order.push_back("action"); }));
  director().setDrawHook([&](engine::Scene&) { order.push_back("draw"); });
  // Queued last but expected first: the order comes from the frame's phases and not from the order
  // of these calls.
  director().post([&] { order.push_back("notice"); });
  frames(1);
  EXPECT_EQ(order, (Lines{"notice", "timer", "action", "draw"}));
}

TEST_F(FrameTest, PausedFramesDrawAndTakeNoticesButStandStill) {
  Recorder* layer = runRecorder();
  int draws = 0, notices = 0;
  director().setDrawHook([&](engine::Scene&) { ++draws; });
  // With no delay this would fire in the next frame, so an empty call list shows that pausing
  // holds timers back.
  layer->scheduleOnce(&Recorder::a, 0.0f);
  director().pause();
  director().post([&] { ++notices; });
  frames(3);
  EXPECT_EQ(draws, 3);
  // One notice over three frames: a paused frame takes it from the queue, and it does not run
  // again.
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(layer->calls.empty());
  EXPECT_EQ(director().gameTime(), 0);
  director().stopAnimation();
  // Stays in the queue, because a stopped loop takes no notices; the count is still 1 afterwards.
  director().post([&] { ++notices; });
  frames(3);
  EXPECT_EQ(draws, 3) << "a stopped loop does nothing";
  EXPECT_EQ(notices, 1);
  // The count rises with each mainLoop call, whatever the loop's state: three paused frames plus
  // three stopped ones make 6.
  EXPECT_EQ(director().frameCount(), 6u);
}

// --- hand-over queue -------------------------------------------------------------------------

TEST_F(FrameTest, HandOverQueueFedFromSeveralThreads) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  const std::thread::id frameThread = std::this_thread::get_id();
  std::vector<std::pair<int, int>> arrived;  // touched only on the frame thread
  // A plain bool is enough while the rule holds, because then nothing writes it; a notice on the
  // wrong thread would set it.
  bool offThread = false;
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value since the loop changes it while the threads start. The rest is shared
    // by reference, which is valid because the threads are joined before those locals go.
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        director().post([&, t, i] {
          if (std::this_thread::get_id() != frameThread) offThread = true;
          arrived.emplace_back(t, i);
        });
      // Raised after the thread's last post, so once the counter reaches 4 the whole 8000 notices
      // are queued or have run, and the one frame after the joins takes what is left.
      ++finished;
    });
  }
  // Frames run while the posters are still at it.
  while (finished.load() < kThreads) frames(1);
  for (auto& p : posters) p.join();
  frames(1);

  ASSERT_EQ(arrived.size(), static_cast<std::size_t>(kThreads * kPerThread));
  EXPECT_FALSE(offThread);
  std::map<int, int> next;
  // Order is promised per thread, not between threads. Arrivals (0,0), (1,0), (0,1) pass, while
  // (0,0), (0,2) fail because next[0] is 1. A missing map entry starts at 0, the first number a
  // thread posts.
  for (auto [t, i] : arrived) {
    ASSERT_EQ(i, next[t]) << "thread " << t << " out of order";
    ++next[t];
  }
}

TEST_F(FrameTest, NoticePostedByANoticeWaitsForTheNextFrame) {
  Lines log;
  // If the inner notice ran in the same frame, a notice that posts itself again could keep that
  // frame from ending.
  director().post([&] {
    log.push_back("first");
    director().post([&] { log.push_back("second"); });
  });
  frames(1);
  EXPECT_EQ(log, Lines{"first"});
  frames(1);
  EXPECT_EQ(log, (Lines{"first", "second"}));
}

// --- the director's own trace ----------------------------------------------------------------

struct TraceCase {
  const char* name;
  std::function<void(engine::Director&)> call;
  Lines expected;
};

class DirectorTrace : public FrameTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(DirectorTrace, PrintsWhatTheGameAsked) {
  const TraceCase& c = GetParam();
  // Drops whatever the fixture's set-up wrote, so the comparison covers the tested call alone.
  trace_.clear();
  c.call(director());
  EXPECT_EQ(trace_, c.expected);
}

// 1.0f / 60 prints as 0.016666668, the shortest decimal that reads back as the same float. An
// empty expected list, as in the last case, means that the calls must leave no line at all.
INSTANTIATE_TEST_SUITE_P(
    Director, DirectorTrace,
    ::testing::Values(
        TraceCase{"Pause", [](engine::Director& d) { d.pause(); }, {"director pause"}},
        TraceCase{"Resume", [](engine::Director& d) { d.resume(); }, {"director resume"}},
        TraceCase{"IntervalSixtieth", [](engine::Director& d) { d.setAnimationInterval(1.0f / 60); },
                  {"director interval 0.016666668"}},
        TraceCase{"IntervalHalf", [](engine::Director& d) { d.setAnimationInterval(0.5f); }, {"director interval 0.5"}},
        TraceCase{"StatsOff", [](engine::Director& d) { d.setDisplayStats(false); }, {"director stats off"}},
        TraceCase{"StatsOn", [](engine::Director& d) { d.setDisplayStats(true); }, {"director stats on"}},
        TraceCase{"BackgroundIsSilent",
                  [](engine::Director& d) {
                    d.stopAnimation();
                    d.startAnimation();
                  },
                  {}}),
    CaseName());

TEST_F(FrameTest, DirectorStateFollowsTheCalls) {
  director().pause();
  EXPECT_TRUE(director().isPaused());
  director().resume();
  EXPECT_FALSE(director().isPaused());
  director().stopAnimation();
  EXPECT_FALSE(director().isAnimating());
  director().setAnimationInterval(0.25f);
  EXPECT_EQ(director().getAnimationInterval(), 0.25f);
  director().setDisplayStats(false);
  EXPECT_FALSE(director().isDisplayStats());
}

// --- the view --------------------------------------------------------------------------------

struct ViewCase {
  engine::Vec2 pixels;
  engine::Vec2 scene;
};

// x scales by 768/1080, and y scales by 1024/1920 and is then flipped. For {270, 1440} that gives
// 270 * 768 / 1080 = 192 and 1024 - 1440 * 1024 / 1920 = 256. sceneToView must lead back to the
// same pixels.
TEST_F(FrameTest, TouchPixelsMapToTheDesignSpaceByExactFit) {
  // 1080 x 1920 device pixels, origin top left, onto 768 x 1024 design units, origin bottom left.
  const ViewCase cases[] = {
      {{0, 0}, {0, 1024}}, {{1080, 1920}, {768, 0}}, {{540, 960}, {384, 512}}, {{270, 1440}, {192, 256}}};
  for (const ViewCase& c : cases) {
    EXPECT_EQ(director().convertToGL(c.pixels), c.scene) << c.pixels.x << "," << c.pixels.y;
    EXPECT_EQ(engine_.view().sceneToView(c.scene), c.pixels);
  }
  EXPECT_EQ(director().getWinSize(), (engine::Size{768, 1024}));
  EXPECT_EQ(director().getFrameSize(), (engine::Size{1080, 1920}));
}

TEST(EngineLife, WindowSizeIsTheFrameUntilADesignResolutionIsSet) {
  engine::EngineConfig config;
  config.framePixels = {720, 1280};
  engine::Engine e(std::move(config));
  EXPECT_EQ(e.director().getWinSize(), (engine::Size{720, 1280}));
  // Without a design resolution nothing is scaled, but y is still flipped, so the top left pixel
  // maps to the full height of 1280.
  EXPECT_EQ(e.director().convertToGL({0, 0}), (engine::Vec2{0, 1280}));
  e.view().setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
  EXPECT_EQ(e.director().getWinSize(), (engine::Size{768, 1024}));
}

// --- the engine's life -----------------------------------------------------------------------

TEST(EngineLife, OneLiveEngineAtATime) {
  EXPECT_EQ(engine::Engine::current(), nullptr);
  {
    engine::Engine e(engine::EngineConfig{});
    EXPECT_EQ(engine::Engine::current(), &e);
    EXPECT_EQ(engine::Director::getInstance(), &e.director());
    // The death test runs its statement in a child process, so the abort leaves this engine alive
    // for the checks that follow.
    EXPECT_DEATH({ engine::Engine second(engine::EngineConfig{}); }, "second Engine");
  }
  EXPECT_EQ(engine::Engine::current(), nullptr);
  EXPECT_EQ(engine::Director::getInstance(), nullptr);
}

TEST(EngineLife, ServicesNeedALiveEngine) {
  // No Engine exists in this test, so each service must stop the process with this message rather
  // than return something unusable.
  EXPECT_DEATH(engine::audio(), "no engine");
  EXPECT_DEATH(engine::random32(), "no engine");
  EXPECT_DEATH(engine::hostLog(engine::LogPriority::Debug, "tag", "text"), "no engine");
}

TEST(EngineLife, DestroyingTheEngineDropsTheRunningScene) {
  // Declared outside the block because the layer's destructor writes to it while the engine is
  // being torn down.
  bool gone = false;
  {
    engine::Engine e(engine::EngineConfig{});
    Recorder* layer = nullptr;
    e.director().runWithScene(sceneWith(&layer));
    layer->destroyed = &gone;
    // Leaves a repeating timer in place, so the engine is destroyed while its scheduler still
    // holds a callback into the layer.
    layer->schedule(&Recorder::a, 0.1f);
    e.director().mainLoop();
    EXPECT_FALSE(gone);
  }
  EXPECT_TRUE(gone);
}

// Builds an engine for the given seed and takes five numbers from it. The engine dies on return,
// which lets a test call this repeatedly in spite of the rule of one live engine.
std::vector<std::uint32_t> draws(std::uint32_t seed) {
  engine::EngineConfig config;
  config.seed = seed;
  engine::Engine e(std::move(config));
  std::vector<std::uint32_t> out;
  for (int i = 0; i < 5; ++i) out.push_back(engine::random32());
  return out;
}

TEST(EngineLife, RandomNumbersRepeatForASeed) {
  EXPECT_EQ(draws(7), draws(7));
  // Whole sequences are compared, so one differing number among the five is enough.
  EXPECT_NE(draws(7), draws(8));
}

TEST(EngineLife, MissingBackendsAreSilentDefaults) {
  Lines trace;
  engine::EngineConfig config;
  config.trace = [&](const std::string& l) { trace.push_back(l); };
  engine::Engine e(std::move(config));
  EXPECT_FALSE(engine::host().findStaticMethod("org/toyshop/app/ToyshopActivity", "m", "()V").has_value());
  EXPECT_EQ(engine::host().environment(), nullptr);
  // Ids still count from 1 with no audio backend given, so game code can keep using them.
  EXPECT_EQ(engine::audio().playEffect("click.mp3"), 1u);
  engine::analytics().logEvent("start");
  engine::hostLog(engine::LogPriority::Info, "tag", "text");
  engine::messageBox("message", "title");
  ASSERT_NE(engine::store(), nullptr);
  engine::store()->setIntegerForKey("coins", 5);
  EXPECT_EQ(engine::store()->getIntegerForKey("coins", 0), 5);
  // The store writes to the engine's trace; the silent backends write nothing.
  ASSERT_FALSE(trace.empty());
  // rfind with position 0 can match at the start alone, so this tests for a prefix. The check
  // above keeps the loop from passing on an empty trace.
  for (const auto& l : trace) EXPECT_EQ(l.rfind("store ", 0), 0u) << l;
}

class TestApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The constructor sets the instance and the destructor clears it, with no Engine involved.
TEST(EngineLife, ApplicationRegistersItself) {
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  {
    TestApp app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
  }
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace frame_test
