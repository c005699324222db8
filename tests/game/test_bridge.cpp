// The host bridges: the "YES" test, the banner-height reading, the icon-ad rectangle, the
// call table, missing host methods, and the reward notices handed to the frame loop.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AdSponsor.h"
#include "bridge/Brightlane.h"
#include "bridge/host_classes.h"
#include "common/globals.h"
#include "game_fixture.h"

namespace {

using game_test::GameRun;
using headless::HostCall;

// The calls made since the host record was last cleared.
std::vector<HostCall> callsOf(GameRun& run) { return run.host().calls(); }

// One answer string from the host and whether it should count as a loaded ad.
struct LoadedCase {
  const char* answer;
  bool loaded;
};

// The match is exact: case, a stray space or newline, a missing letter and an extra letter each
// turn the answer into "not loaded". Both queries run on each row, so neither can drift to a
// looser comparison.
TEST(BrightlaneQueries, OnlyExactYesMeansLoaded) {
  const LoadedCase cases[] = {
      {"YES", true},  {"yes", false}, {"Yes", false}, {"YES ", false}, {" YES", false},
      {"YES\n", false}, {"", false},  {"NO", false},  {"YESS", false}, {"YE", false},
  };
  GameRun run;
  for (const LoadedCase& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    // The two queries ask different host methods, so the answer is planted under both names before
    // either is called.
    run.host().setAnswer("isIconLoaded", c.answer);
    run.host().setAnswer("isLoadinterstitialAd", c.answer);
    EXPECT_EQ(Brightlane::isIconADLoaded(), c.loaded);
    EXPECT_EQ(Brightlane::isInterstitalADLoaded(), c.loaded);
  }
}

struct HeightCase {
  const char* answer;
  int height;
};

// The rows fix the rules of reading an int from a stream: leading whitespace is skipped, an
// optional sign and digits are taken, and reading stops at the first other character. So "90.5"
// gives 90 and "12abc" gives 12, while text with no leading number gives 0. A value beyond int
// range is clamped to the nearer limit rather than wrapped: "2147483648" gives INT_MAX.
TEST(BrightlaneQueries, BannerHeightReadsLikeATextStream) {
  const HeightCase cases[] = {
      {"120", 120},
      {"   120", 120},
      {"\t\n 120", 120},
      {"90.5", 90},
      {"12abc", 12},
      {"+7", 7},
      {"-5", -5},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"x120", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"123456789012", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-123456789012", INT_MIN},
      {"000000000000000000042", 42},
  };
  GameRun run;
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    run.host().setAnswer("bannerHeight", c.answer);
    EXPECT_EQ(Brightlane::getBannerHeight(), c.height);
  }
}

// With the methods missing, the planted answers must not leak through: both loaded queries give
// false and the height gives 0, the same results as for an empty answer.
TEST(BrightlaneQueries, AMissingHostMethodAnswersEmpty) {
  GameRun run;
  // Answers that would count, were the methods there.
  run.host().setAnswer("isIconLoaded", "YES");
  run.host().setAnswer("isLoadinterstitialAd", "YES");
  run.host().setAnswer("bannerHeight", "120");
  for (const char* method : {"isIconLoaded", "isLoadinterstitialAd", "bannerHeight"}) {
    run.host().setMissing(method);
  }
  run.host().clearCalls();
  EXPECT_FALSE(Brightlane::isIconADLoaded());
  EXPECT_FALSE(Brightlane::isInterstitalADLoaded());
  EXPECT_EQ(Brightlane::getBannerHeight(), 0);
  const auto calls = callsOf(run);
  // Each query still leaves one record of its attempt, marked Missing, which shows that the host
  // was asked and the result did not come from an early return.
  ASSERT_EQ(calls.size(), 3u);
  for (const HostCall& c : calls) EXPECT_EQ(c.kind, HostCall::Kind::Missing) << c.method;
}

// One row per operation that makes a call: the class, method, signature and arguments.
struct CallCase {
  // Serves both as the printed value and as the source of the test's name, so it has to differ
  // between rows even where two rows reach the same host method.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; every argument is
  // written out inside them.
  void (*call)();
  const char* className;
  const char* method;
  // In JNI notation: "(IIII)V" takes four ints and returns nothing, "()V" takes no arguments.
  const char* signature;
  std::vector<int> args;
  friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

// The icon rows hold results for the 1080 x 1920 window, where a design unit is 1080 / 768 =
// 1.40625 pixels wide and 1920 / 1024 = 1.875 high. Hiding the icon has no host method of its own:
// it calls "showIconAd" with an empty rectangle at the window's bottom edge.
const CallCase kCalls[] = {
    {"showBannerAdsTop", [] { Brightlane::showBannerAdsTop(); }, host_classes::kAdBridge,
     "bannerAdTop", "()V", {}},
    {"hideBannerAds", [] { Brightlane::hideBannerAds(); }, host_classes::kAdBridge, "hideBanner",
     "()V", {}},
    {"showRectangleBanner",
     [] { Brightlane::showRectangleBanner(Brightlane::kRectangleBannerDefault); },
     host_classes::kAdBridge, "showRectangleBanner", "(I)V", {1}},
    {"hideRectangleBanner", [] { Brightlane::hideRectangleBanner(); }, host_classes::kAdBridge,
     "rectangleBannerHide", "()V", {}},
    {"showInterstitialAds", [] { Brightlane::showInterstitialAds(); }, host_classes::kAdBridge,
     "interstitialAd", "()V", {}},
    {"showRewardAds", [] { Brightlane::showRewardAds(); }, host_classes::kAdBridge,
     "RewardVideoAD", "()V", {}},
    {"showMoreApps", [] { Brightlane::showMoreApps(); }, host_classes::kAdBridge, "moreApps",
     "()V", {}},
    {"showIconAd low", [] { Brightlane::showIconAd(100, 111, 100, 100); },
     host_classes::kAdBridge, "showIconAd", "(IIII)V", {70, 1618, 140, 187}},
    {"showIconAd high", [] { Brightlane::showIconAd(100, 811, 100, 100); },
     host_classes::kAdBridge, "showIconAd", "(IIII)V", {70, 305, 140, 187}},
    {"hideIconAd", [] { Brightlane::hideIconAd(); }, host_classes::kAdBridge, "showIconAd",
     "(IIII)V", {0, 1920, 0, 0}},
    {"AppOpenMethod", [] { AdSponsor::AppOpenMethod(); }, host_classes::kMainActivity,
     "AppOpenMethod", "()V", {}},
    {"showVideoSponsorAds", [] { AdSponsor::showVideoSponsorAds(); },
     host_classes::kMainActivity, "showVideoSponsorAdsMethod", "()V", {}},
};

class HostCallTable : public ::testing::TestWithParam<CallCase> {};

TEST_P(HostCallTable, CallsTheHostMethodWithItsArguments) {
  const CallCase& c = GetParam();
  GameRun run;  // a 1080 x 1920 window
  // Drops whatever start-up recorded, so that the count of one below belongs to the call under
  // test.
  run.host().clearCalls();
  c.call();
  const auto calls = callsOf(run);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, HostCall::Kind::Void);
  EXPECT_EQ(calls[0].className, c.className);
  EXPECT_EQ(calls[0].method, c.method);
  EXPECT_EQ(calls[0].signature, c.signature);
  EXPECT_EQ(calls[0].args, c.args);
}

TEST_P(HostCallTable, IsSkippedWhenTheHostLacksTheMethod) {
  const CallCase& c = GetParam();
  GameRun run;
  // Keyed by the host's method name, not the row's name: the hideIconAd row has to take away
  // "showIconAd".
  run.host().setMissing(c.method);
  run.host().clearCalls();
  c.call();
  const auto calls = callsOf(run);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, HostCall::Kind::Missing);
  EXPECT_TRUE(calls[0].args.empty());
}

// GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so the
// space in names such as "showIconAd low" is replaced.
INSTANTIATE_TEST_SUITE_P(Bridges, HostCallTable, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<CallCase>& p) {
                           std::string n = p.param.name;
                           for (char& ch : n) {
                             if (ch == ' ') ch = '_';
                           }
                           return n;
                         });

// The input is a centre point and size in design units with y pointing up; the expected rectangle
// is left, top, width and height in window pixels with y pointing down.
struct RectCase {
  float x, y, w, h, windowW, windowH;
  Brightlane::PixelRect expected;
};

// For (100, 111, 100, 100) on 1080 x 1920, left is (100 - 50) * 1.40625 = 70.3, so 70, and top is
// (1024 - 111 - 50) * 1.875 = 1618.1, so 1618. The size, 140.6 by 187.5, is cut to 140 by 187. In
// the last row left is (10.5 - 50) * 1.40625 = -55.5, which becomes -55 where rounding down would
// give -56.
TEST(IconAdRectangle, ConvertsADesignRectangleToWindowPixels) {
  const RectCase cases[] = {
      {100, 111, 100, 100, 1080, 1920, {70, 1618, 140, 187}},
      {100, 811, 100, 100, 1080, 1920, {70, 305, 140, 187}},
      {0, 0, 0, 0, 1080, 1920, {0, 1920, 0, 0}},
      {100, 111, 100, 100, 768, 1024, {50, 863, 100, 100}},
      {100, 111, 100, 100, 720, 1280, {46, 1078, 93, 125}},
      {384, 512, 768, 1024, 1080, 1920, {0, 0, 1080, 1920}},
      // Partly off the left edge: truncation goes toward zero, not down.
      {10, 512, 100, 100, 768, 1024, {-40, 462, 100, 100}},
      {10.5f, 512, 100, 100, 1080, 1920, {-55, 866, 140, 187}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ", " << c.w << ", " << c.h
                                      << ") on " << c.windowW << "x" << c.windowH);
    EXPECT_EQ(Brightlane::iconRect(c.x, c.y, c.w, c.h, c.windowW, c.windowH), c.expected);
  }
}

// The window differs from the table's, so a fixed 1920 would show up here: hiding must use 1280 as
// its top, and the shown icon is scaled by 0.9375 and 1.25.
TEST(IconAdRectangle, HidingUsesTheWindowHeightOfThisDevice) {
  GameRun run(engine::Size{720, 1280});
  run.host().clearCalls();
  Brightlane::hideIconAd();
  Brightlane::showIconAd(100, 111, 100, 100);
  const auto calls = callsOf(run);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<int>{0, 1280, 0, 0}));
  EXPECT_EQ(calls[1].args, (std::vector<int>{46, 1078, 93, 125}));
}

// Records which notices reached it, and on which thread.
class RecordingListener : public BrightlaneRewardListener {
 public:
  virtual ~RecordingListener() = default;
  void onRewardAdLoaded() override { note("loaded"); }
  void onRewardAdFailedToLoad() override { note("failed"); }
  void onUserEarnedReward() override { note("earned"); }
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;

 private:
  // Both vectors grow together, so entry i of each describes the same notice. They have no lock;
  // the tests below read them only after the host threads are joined.
  void note(const char* what) {
    heard.emplace_back(what);
    threads.push_back(std::this_thread::get_id());
  }
};

TEST(RewardListener, TheSecondRegistrationReplacesTheFirst) {
  GameRun run;
  RecordingListener first, second;
  Brightlane::setBrightlaneRewardListener(&first);
  Brightlane::setBrightlaneRewardListener(&second);
  EXPECT_EQ(brightlaneRewardListener, &second);
  run.run({"notice earned", "frames 1"});
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard, std::vector<std::string>{"earned"});
  // The bridge keeps a bare pointer to a listener living on this test's stack, so it is taken out
  // before the listener is destroyed.
  Brightlane::removeBrightlaneRewardListener();
  EXPECT_EQ(brightlaneRewardListener, nullptr);
}

TEST(RewardNotices, ArriveOnTheFrameThreadInArrivalOrderAndOnlyAtTheNextFrame) {
  GameRun run;
  RecordingListener listener;
  Brightlane::setBrightlaneRewardListener(&listener);
  // The order sent differs from the order of the listener's methods, so a delivery sorted by kind
  // instead of by arrival would fail.
  std::thread host([] {
    BrightlaneOnRewardAdFailedToLoad();
    BrightlaneOnRewardADLoaded();
    BrightlaneOnUserEarnedReward();
  });
  host.join();
  // Nothing is touched on the host's thread.
  EXPECT_TRUE(listener.heard.empty());
  // The loaded notice also sets this flag, and that too has to wait for the frame.
  EXPECT_FALSE(LockManage);

  run.run({"frames 1"});
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed", "loaded", "earned"}));
  for (std::thread::id id : listener.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(LockManage);
  Brightlane::removeBrightlaneRewardListener();
}

// Eight threads sending 50 notices each must give exactly 400 deliveries in a single frame, so
// none may be lost when sends overlap. Order is not checked, since the threads interleave freely.
TEST(RewardNotices, ManyHostThreadsAtOnceAllArrive) {
  GameRun run;
  RecordingListener listener;
  Brightlane::setBrightlaneRewardListener(&listener);
  constexpr int kThreads = 8;
  constexpr int kEach = 50;
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([] {
      for (int i = 0; i < kEach; ++i) BrightlaneOnUserEarnedReward();
    });
  }
  for (std::thread& t : hosts) t.join();
  EXPECT_TRUE(listener.heard.empty());
  run.run({"frames 1"});
  EXPECT_EQ(listener.heard.size(), static_cast<std::size_t>(kThreads * kEach));
  // ASSERT stops at the first wrong thread instead of reporting up to 400 failures.
  for (std::thread::id id : listener.threads) ASSERT_EQ(id, std::this_thread::get_id());
  Brightlane::removeBrightlaneRewardListener();
}

TEST(RewardNotices, WithoutAListenerOnlyTheLoadedNoticeLeavesATrace) {
  GameRun run;
  // The first half depends on no listener being left registered, which is why the other tests
  // remove theirs.
  ASSERT_EQ(brightlaneRewardListener, nullptr);
  run.run({"notice failed", "notice earned", "frames 1"});
  EXPECT_FALSE(LockManage);
  run.run({"notice loaded", "frames 1"});
  EXPECT_TRUE(LockManage);

  // A listener that registers after a notice was sent hears it only if the notice is still
  // waiting for its frame: the listener of that moment counts.
  RecordingListener late;
  // No frame is run here, so the notice is still queued when the listener registers on the next
  // line.
  run.run({"notice earned"});
  Brightlane::setBrightlaneRewardListener(&late);
  run.run({"frames 1"});
  EXPECT_EQ(late.heard, std::vector<std::string>{"earned"});
  Brightlane::removeBrightlaneRewardListener();
  // After removal the notice is dropped at its frame: the count stays at 1, and the flag set by
  // the earlier loaded notice stays true.
  run.run({"notice earned", "frames 1"});
  EXPECT_EQ(late.heard.size(), 1u);
  EXPECT_TRUE(LockManage);
}

}  // namespace
