// The simulator driving the game itself: the launch, the loading screen's timeline under the
// host's answers, the reward notices and the lifecycle.
#include <gtest/gtest.h>

#include <fstream>

#include "case_names.h"
#include "sim_helpers.h"

namespace {

using simtest::Line;
using simtest::runScript;

TEST(SimLaunch, TheGameStartsAsTheHostStartsIt) {
  const auto r = runScript("");
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> launch;
  for (const Line& l : r.launch) {
    EXPECT_EQ(l.time, "0.000") << l.text;
    launch.push_back(l.text);
  }
  EXPECT_EQ(launch, simtest::launchTrace());
  EXPECT_TRUE(r.lines.empty());
}

TEST(SimLaunch, TheWindowSizeIsReadInDevicePixels) {
  struct Case {
    const char* window;
    const char* expected;
  };
  for (const Case c : {Case{"1080x1920", "ResolutionSize=1080,1920 Device_Resosultion_Height=1920"},
                       Case{"720x1280", "ResolutionSize=720,1280 Device_Resosultion_Height=1280"},
                       Case{"1536x2048", "ResolutionSize=1536,2048 Device_Resosultion_Height=2048"}}) {
    std::string problem;
    auto o = sim::parseOptions({"--window", c.window}, problem);
    ASSERT_TRUE(o) << problem;
    const auto r = runScript("state\n", *o);
    const auto state = simtest::firstStartingWith(r.lines, "state ");
    ASSERT_TRUE(state);
    EXPECT_NE(state->text.find(c.expected), std::string::npos) << state->text;
  }
}

// The loading screen asks the ad service once a second whether an interstitial is ready; a
// "YES" makes the bar finish twelve times faster (8.55 s instead of 62.6 s).
struct LoadingCase {
  const char* setup;
  const char* sceneTime;  // when the title screen takes over
  const char* firstQuery;  // the end of the first interstitial query's trace line
};

std::ostream& operator<<(std::ostream& os, const LoadingCase& c) {
  return os << (*c.setup ? simtest::oneLine(c.setup) : std::string("no answer"));
}

class SimLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(SimLoading, HostAnswersSteerTheLoadingScreen) {
  const LoadingCase& c = GetParam();
  const auto r = runScript(std::string(c.setup) + "\nwait 70\n");
  ASSERT_EQ(r.status, 0);
  std::vector<Line> scenes = simtest::allStartingWith(r.lines, "scene ");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front().time, c.sceneTime) << scenes.front().text;
  EXPECT_NE(scenes.front().text, "scene loading_screen");

  const auto query = simtest::firstStartingWith(r.lines, "host org/toyshop/ads/AdBridge.isLoadinterstitialAd ");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->time, "3.600");  // the first check, 1 s after the bar starts
  const std::string& t = query->text;
  ASSERT_GE(t.size(), std::string(c.firstQuery).size());
  EXPECT_EQ(t.substr(t.size() - std::string(c.firstQuery).size()), c.firstQuery) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimLoading,
    ::testing::Values(LoadingCase{"", "62.600", R"(()Ljava/lang/String; -> "")"},
                      LoadingCase{"host-answer isLoadinterstitialAd YES", "8.550", R"(-> "YES")"},
                      LoadingCase{"host-answer isLoadinterstitialAd NO", "62.600", R"(-> "NO")"},
                      // The rest of the line is the answer, inner blanks and all.
                      LoadingCase{"host-answer isLoadinterstitialAd YES  please", "62.600", R"(-> "YES  please")"},
                      LoadingCase{"host-answer isLoadinterstitialAd", "62.600", R"(-> "")"},
                      LoadingCase{"host-missing isLoadinterstitialAd", "62.600", "()Ljava/lang/String; missing"},
                      // An answer makes a missing method found again.
                      LoadingCase{"host-missing isLoadinterstitialAd\nhost-answer isLoadinterstitialAd YES", "8.550",
                                  R"(-> "YES")"},
                      // Answers set later count from then on.
                      LoadingCase{"wait 5\nhost-answer isLoadinterstitialAd YES", "10.350", R"(-> "")"}),
    case_names::AsPrinted());

TEST(SimLifecycle, TheBackgroundDelaysTheLoadingScreenByItsLength) {
  const auto r = runScript("wait 5\nbackground\nwait 10\nforeground\nwait 60\n");
  ASSERT_EQ(r.status, 0);
  const auto scene = simtest::firstStartingWith(r.lines, "scene ");
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->time, "72.600");
  // No interstitial query while the game sleeps (between 5 s and 15 s); they come on either
  // side of it: at 3.6 s and 4.6 s before, and again after.
  int before = 0;
  int after = 0;
  for (const Line& l : simtest::allStartingWith(r.lines, "host ")) {
    const double t = std::stod(l.time);
    EXPECT_TRUE(t <= 5.0 || t > 15.0) << l.time << " " << l.text;
    before += t <= 5.0 ? 1 : 0;
    after += t > 15.0 ? 1 : 0;
  }
  EXPECT_EQ(before, 2);
  EXPECT_GT(after, 0);
}

TEST(SimNotices, ALoadedNoticeRunsAtTheNextFrame) {
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  auto lockManage = [&](int line) {
    EXPECT_TRUE(s.execute("state", line));
    const std::string state = simtest::parseOutput(out.str()).back().text;
    return state.find("LockManage=1") != std::string::npos;
  };
  ASSERT_TRUE(s.execute("wait 1", 1));
  EXPECT_FALSE(lockManage(2));
  ASSERT_TRUE(s.execute("notice loaded", 3));
  EXPECT_FALSE(lockManage(4)) << "the notice waits for the frame loop";
  ASSERT_TRUE(s.execute("frames 1", 5));
  EXPECT_TRUE(lockManage(6));
  // The other two notices have no listener on the loading screen; they must pass harmlessly.
  ASSERT_TRUE(s.execute("notice failed", 7));
  ASSERT_TRUE(s.execute("notice earned", 8));
  ASSERT_TRUE(s.execute("frames 1", 9));
  EXPECT_EQ(s.errorCount(), 0);
}

TEST(SimDemo, TheDemoScriptRunsCleanly) {
  std::ifstream in(std::string(TOYSHOP_SOURCE_DIR) + "/tools/sim/demo.sim");
  ASSERT_TRUE(in);
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  EXPECT_EQ(s.run(in), 0);
  const auto lines = simtest::parseOutput(out.str());
  EXPECT_TRUE(simtest::firstStartingWith(lines, "node 0 Scene "));
  EXPECT_TRUE(simtest::firstStartingWith(lines, "state "));
  EXPECT_GE(s.frame(), 3756u) << "the demo waits through the loading screen";
}

// The README's rewarded video: the not-connected box while no video was reported loaded, the
// video asked for after `notice loaded`, 100 coins after `notice earned`, spent on the giraffe.
TEST(SimDemo, TheRewardedVideoScriptPaysOnlyAfterTheLoadedNotice) {
  std::ifstream in(std::string(TOYSHOP_SOURCE_DIR) + "/tools/sim/rewarded-video.sim");
  ASSERT_TRUE(in);
  std::ostringstream out, diag;
  sim::Simulator s({}, out, diag);
  EXPECT_EQ(s.run(in), 0);
  const std::vector<simtest::Line> lines = simtest::parseOutput(out.str());
  const auto at = [&lines](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text == text) return static_cast<long>(i);
    }
    return -1L;
  };
  const long notConnected = at("messagebox \"Not Connected to the Internet\" \"\"");
  const long asked = at("host org/toyshop/ads/AdBridge.RewardVideoAD ()V");
  const long paid = at("store set-int CoinScore 100");
  const long bought = at("store set-bool LevelNumber4 true");
  ASSERT_GE(notConnected, 0) << out.str();
  EXPECT_GT(asked, notConnected);
  EXPECT_GT(paid, asked);
  EXPECT_GT(bought, paid);
  EXPECT_GT(at("scene Customer_View"), bought);
}

}  // namespace
