// The first loading screen: its pace with and without an interstitial, the percent label, the
// title flip, the dots, and the hand-over to the title screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "screens/loading_screen.h"

namespace {

using game_test::GameRun;
using game_test::TraceLine;

bool isPoll(const TraceLine& l) {
  return l.text.rfind("host ", 0) == 0 && l.text.find(".isLoadinterstitialAd ") != std::string::npos;
}

struct PaceCase {
  const char* name;
  std::vector<std::string> script;  // run before the bar can fill
  const char* handOver;             // when the title screen takes over
  int polls;                        // questions to the ad service before that
  friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }
};

// Ticks come at 3.2 + 0.6 k s and polls at 3.6 + k s; after a "YES" the remaining ticks come
// every 0.05 s from that poll on.
const PaceCase kPace[] = {
    // 100 slow ticks: 2.6 + 100 x 0.6. The poll due at 62.6 is cancelled by the last tick.
    {"noInterstitial", {}, "62.600", 59},
    {"lowerCaseYes", {"host-answer isLoadinterstitialAd yes"}, "62.600", 59},
    {"methodMissing", {"host-missing isLoadinterstitialAd"}, "62.600", 59},
    // One tick at 3.2, then 99 fast ticks from 3.6: 3.6 + 99 x 0.05.
    {"yesAtFirstPoll", {"host-answer isLoadinterstitialAd YES"}, "8.550", 1},
    // 13 ticks by the poll at 10.6 (3.2 .. 10.4), then 87 fast ticks: 10.6 + 87 x 0.05.
    {"yesFromTenSeconds", {"wait 10", "host-answer isLoadinterstitialAd YES"}, "14.950", 8},
};

class LoadingPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(LoadingPace, HandsOverWhenTheBarIsFull) {
  const PaceCase& c = GetParam();
  GameRun run;
  for (const std::string& line : c.script) run.run({line});
  run.wait(70);
  ASSERT_EQ(run.errors(), 0);
  const std::vector<TraceLine> lines = run.lines();

  const auto scenes = game_test::withPrefix(lines, "scene Main_Screen2");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].time, c.handOver);

  int polls = 0;
  for (const TraceLine& l : lines) polls += isPoll(l) ? 1 : 0;
  EXPECT_EQ(polls, c.polls);

  // The app-open notice goes once, in the hand-over's frame, before the replace.
  std::vector<std::size_t> notices;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.find(".AppOpenMethod ()V") != std::string::npos) notices.push_back(i);
  }
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(lines[notices[0]].time, c.handOver);
  EXPECT_LT(static_cast<long>(notices[0]), game_test::indexOf(lines, "scene Main_Screen2"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingPace, ::testing::ValuesIn(kPace),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LoadingScreen, AYesWhenTheBarStandsAt99FinishesOneFastTickLater) {
  GameRun run;
  run.wait(62.0);  // the 99th tick has just come
  loading_screen* screen = run.screen<loading_screen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->ticks(), 99);
  run.host().setAnswer("isLoadinterstitialAd", "YES");
  screen->AdLoad(0.0f);
  run.wait(0.2);
  const auto scenes = game_test::withPrefix(run.lines(), "scene Main_Screen2");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].time, "62.050");
}

struct LabelCase {
  int frame;  // since the start
  const char* text;
  bool labelVisible;
  int ticks;
};

TEST(LoadingScreen, PercentLabelAndBarFollowTheTicks) {
  const LabelCase cases[] = {
      {0, "0%", false, 0},
      {149, "0%", false, 0},      // 2.483 s
      {150, "0%", true, 0},       // 2.5 s: the label appears
      {191, "0%", true, 0},
      {192, "  1%", true, 1},     // 3.2 s: the first tick
      {228, "  2%", true, 2},     // 3.8 s
      {552, " 11%", true, 11},    // 9.2 s
      {3720, " 99%", true, 99},   // 62.0 s
  };
  GameRun run;
  int at = 0;
  for (const LabelCase& c : cases) {
    run.run({"frames " + std::to_string(c.frame - at)});
    at = c.frame;
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame);
    loading_screen* screen = run.screen<loading_screen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->label()->getString(), c.text);
    EXPECT_EQ(screen->label()->isVisible(), c.labelVisible);
    EXPECT_EQ(screen->dotsSprite()->isVisible(), c.labelVisible);
    EXPECT_EQ(screen->ticks(), c.ticks);
    EXPECT_EQ(screen->loadingBar()->getPercentage(), static_cast<float>(c.ticks));
  }
  // The hundredth tick replaces the screen: "100%" is never on show.
  run.run({"frames 36"});
  EXPECT_EQ(run.screen<loading_screen>(), nullptr);
}

struct FlipCase {
  double at;
  float minScaleX, maxScaleX;
};

TEST(LoadingScreen, TitleNarrowsToALineAndBack) {
  const FlipCase cases[] = {
      {1.0, 1.0f, 1.0f},  {1.5, 1.0f, 1.0f}, {1.75, 0.01f, 0.99f}, {2.0, 0.0f, 0.0f},
      {2.25, 0.01f, 0.99f}, {2.5, 1.0f, 1.0f}, {10.0, 1.0f, 1.0f},
  };
  GameRun run;
  double at = 0;
  for (const FlipCase& c : cases) {
    run.wait(c.at - at);
    at = c.at;
    SCOPED_TRACE(::testing::Message() << c.at << " s");
    engine::Sprite* title = run.screen<loading_screen>()->titleSprite();
    EXPECT_GE(title->getScaleX(), c.minScaleX);
    EXPECT_LE(title->getScaleX(), c.maxScaleX);
    EXPECT_EQ(title->getScaleY(), 1.0f);
  }
}

TEST(LoadingScreen, DotsCycleThroughTheirThreeImages) {
  const char* frames[] = {"L_loading_ani_1.png", "L_loading_ani_2.png", "L_loading_ani_3.png",
                          "L_loading_ani_1.png", "L_loading_ani_2.png"};
  GameRun run;
  run.run({"frames 1"});
  for (const char* expected : frames) {
    EXPECT_EQ(run.screen<loading_screen>()->dotsSprite()->file(), expected);
    run.wait(0.2);
  }
}

TEST(LoadingScreen, TouchesAndKeysChangeNothing) {
  // The same timeline twice, the second with fingers and keys on it throughout. One game at a
  // time: the game's state is process-wide.
  auto timeline = [](bool withInput) {
    GameRun run;
    for (int second = 0; second < 70; ++second) {
      // Until the hand-over at 62.6 s: the title screen does answer taps.
      if (withInput && second < 62) {
        run.run({"down 384 512", "move 100 900", "up 100 900", "down 384 236", "up 384 236",
                 "key", "key menu"});
      }
      run.wait(1);
    }
    EXPECT_EQ(run.errors(), 0);
    return run.lines();
  };
  const auto quiet = timeline(false);
  const auto busy = timeline(true);
  ASSERT_EQ(quiet.size(), busy.size());
  for (std::size_t i = 0; i < quiet.size(); ++i) {
    EXPECT_EQ(quiet[i].time, busy[i].time);
    EXPECT_EQ(quiet[i].text, busy[i].text);
  }
  EXPECT_EQ(game_test::withPrefix(busy, "scene Main_Screen2").size(), 1u);
}

}  // namespace
