// Start-up, the launch sequence, background and foreground.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../sim/sim_helpers.h"
#include "app/Game_App.h"
#include "case_names.h"
#include "common/globals.h"
#include "common/placement.h"
#include "engine/audio.h"
#include "game_fixture.h"
#include "screens/loading_screen.h"

namespace {

using game_test::GameRun;

TEST(StartUp, TheHookLogsItsNameAndOwnsOneApplication) {
  GameRun run;
  const auto entries = run.recorders().log->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].priority, engine::LogPriority::Debug);
  EXPECT_EQ(entries[0].tag, "main");
  EXPECT_EQ(entries[0].text, "engine_app_init");

  Game_App* first = g_gameApp.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::Application::getInstance(), first);

  // A second start-up call replaces the object: the new one is made before the old goes.
  engine::engine_app_init();
  ASSERT_NE(g_gameApp.get(), nullptr);
  EXPECT_NE(g_gameApp.get(), first);
  EXPECT_EQ(engine::Application::getInstance(), g_gameApp.get());
  EXPECT_EQ(run.recorders().log->entries().size(), 2u);
}

TEST(StartUp, WindowAttributes) {
  GameRun run;
  engine::ContextAttributes scrambled;
  scrambled.red = scrambled.green = scrambled.blue = scrambled.alpha = 1;
  scrambled.depth = 2;
  scrambled.stencil = 3;
  scrambled.multisampling = 4;
  engine::View::setContextAttributes(scrambled);
  g_gameApp->initGLContextAttrs();
  const engine::ContextAttributes& a = engine::View::contextAttributes();
  EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling}),
            std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
}

// The whole launch sequence, in its order: the trace of the frame before the first one.
TEST(Launch, RunsItsStepsInOrder) {
  GameRun run;
  EXPECT_EQ(run.textsSince(0), simtest::launchTrace());
  for (const auto& line : run.lines()) EXPECT_EQ(line.time, "0.000") << line.text;

  // The analytics app object is made from the host's own handles and initialised once.
  const auto* analytics = run.recorders().analytics;
  EXPECT_EQ(analytics->initializeCount(), 1);
  EXPECT_EQ(analytics->app().environment, run.host().environment());
  EXPECT_EQ(analytics->app().activity, run.host().activity());
  EXPECT_FALSE(engine::Director::getInstance()->isDisplayStats());
  EXPECT_EQ(engine::Director::getInstance()->getAnimationInterval(), 0.016666668f);
  EXPECT_EQ(engine::audio().backgroundMusicVolume(), 0.6f);
  EXPECT_EQ(engine::audio().effectsVolume(), 1.0f);
  EXPECT_NE(run.screen<loading_screen>(), nullptr);
}

struct WindowCase {
  engine::Size window;
  friend void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.window.width << "x" << c.window.height;
  }
};

class LaunchWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LaunchWindow, StoresTheDevicePixelsThenStretchesTheDesignSpace) {
  const engine::Size window = GetParam().window;
  GameRun run(window);
  EXPECT_EQ(ResolutionSize, window);
  EXPECT_EQ(Device_Resosultion_Height, window.height);
  EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(768, 1024));
  EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), window);
  EXPECT_EQ(designFactorX(), 1.0f);
  EXPECT_EQ(designFactorY(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LaunchWindow,
                         ::testing::Values(WindowCase{{1080, 1920}}, WindowCase{{720, 1280}},
                                           WindowCase{{1536, 2048}}, WindowCase{{1920, 1080}}),
                         case_names::AsPrinted());

TEST(Lifecycle, BackgroundStopsEverythingAndTouchesNoAudio) {
  GameRun run;
  run.wait(1.0);
  const std::size_t before = run.mark();
  run.run({"background"});
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  const engine::Ticks frozenAt = engine::Director::getInstance()->gameTime();
  run.wait(100.0);
  EXPECT_EQ(engine::Director::getInstance()->gameTime(), frozenAt);
  run.run({"foreground"});
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
  // Neither step says anything to the platform, and nothing ran in between.
  EXPECT_TRUE(run.textsSince(before).empty());
  EXPECT_TRUE(engine::audio().isBackgroundMusicPlaying());
  EXPECT_EQ(engine::audio().backgroundMusicVolume(), 0.6f);

  // Game time picked up where it stopped: the loading screen hands over 62.6 s of game time
  // after the start, which is 100 s later on the simulator's clock.
  run.wait(70.0);
  const auto scenes = game_test::withPrefix(run.lines(), "scene Main_Screen2");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].time, "162.600");
}

}  // namespace
