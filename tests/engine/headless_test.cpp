// The headless backends: the in-process host's answers, missing methods, record and trace;
// the recorders' lines; makeConfig's wiring; and the trace text helpers they share.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "headless/headless.h"

namespace {

using headless::HostCall;
using headless::InProcessHost;

// Calls the headless backends directly and checks the exact lines they send to a trace sink as
// well as the calls they keep in memory. A host call needs the handle from a successful lookup,
// and the answers and missing names set beforehand decide what lookup and call give back. The
// recorders write to one shared sink, so the order of lines across them can be checked too. The
// last tests cover the text helpers for numbers, quotes and priority names.
constexpr const char* kActivity = "org/toyshop/app/ToyshopActivity";
constexpr const char* kAds = "org/toyshop/ads/AdBridge";
constexpr const char* kStringSig = "()Ljava/lang/String;";

// Collects trace lines in the order they arrive. The sink holds a pointer to this object, so a
// Traced must stay where it is and outlive whatever was given its sink; the tests declare it
// first, so it is destroyed last.
struct Traced {
  std::vector<std::string> lines;
  engine::TraceSink sink() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
};

// An answer belongs to a method name, not to a class: getAdId gives ca-456 through both classes. A
// name that was never set answers with an empty string, just like one set to empty.
TEST(InProcessHost, StringMethodsAnswerPerMethodName) {
  Traced t;
  InProcessHost host(t.sink());
  host.setAnswer("getAdId", "ca-123");
  host.setAnswer("getQuote", "say \"hi\"");
  host.setAnswer("getEmpty", "");
  host.setAnswer("getAdId", "ca-456");  // a later answer replaces the earlier one
  const struct {
    const char* cls;
    const char* method;
    // The arguments need not match the signature: 2 is passed to a method declared without
    // parameters, and it still shows up between the signature and the arrow.
    std::vector<int> args;
    const char* answer;
    const char* line;
  } cases[] = {
      {kActivity, "getAdId", {}, "ca-456", "host org/toyshop/app/ToyshopActivity.getAdId ()Ljava/lang/String; -> \"ca-456\""},
      {kAds, "getAdId", {2}, "ca-456", "host org/toyshop/ads/AdBridge.getAdId ()Ljava/lang/String; 2 -> \"ca-456\""},
      {kAds, "getQuote", {}, "say \"hi\"", "host org/toyshop/ads/AdBridge.getQuote ()Ljava/lang/String; -> \"say \\\"hi\\\"\""},
      {kAds, "getEmpty", {}, "", "host org/toyshop/ads/AdBridge.getEmpty ()Ljava/lang/String; -> \"\""},
      {kAds, "neverSet", {}, "", "host org/toyshop/ads/AdBridge.neverSet ()Ljava/lang/String; -> \"\""},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the single expected line also shows that a successful lookup
    // traces nothing.
    t.lines.clear();
    const auto m = host.findStaticMethod(c.cls, c.method, kStringSig);
    ASSERT_TRUE(m.has_value()) << c.method;
    EXPECT_EQ(host.callStaticString(*m, c.args), c.answer) << c.method;
    EXPECT_EQ(t.lines, std::vector<std::string>{c.line}) << c.method;
  }
}

// Void calls trace their arguments in order, separated by spaces, with no arrow because there is
// no answer. With none given, the line ends at the signature.
TEST(InProcessHost, VoidCallsTraceTheirArguments) {
  Traced t;
  InProcessHost host(t.sink());
  const struct {
    std::vector<int> args;
    const char* line;
  } cases[] = {
      {{}, "host org/toyshop/ads/AdBridge.showBanner (II)V"},
      {{3, -7}, "host org/toyshop/ads/AdBridge.showBanner (II)V 3 -7"},
  };
  for (const auto& c : cases) {
    t.lines.clear();
    const auto m = host.findStaticMethod(kAds, "showBanner", "(II)V");
    ASSERT_TRUE(m.has_value());
    host.callStaticVoid(*m, c.args);
    EXPECT_EQ(t.lines, std::vector<std::string>{c.line});
  }
}

TEST(InProcessHost, MissingMethodsFailTheirLookupUntilAnsweredOrRestored) {
  Traced t;
  InProcessHost host(t.sink());
  host.setMissing("showAd");
  host.setMissing("getName");
  EXPECT_FALSE(host.findStaticMethod(kAds, "showAd", "(I)V").has_value());
  EXPECT_FALSE(host.findStaticMethod(kActivity, "getName", kStringSig).has_value());
  EXPECT_TRUE(host.findStaticMethod(kAds, "other", "()V").has_value());  // only the named ones
  EXPECT_EQ(t.lines, (std::vector<std::string>{"host org/toyshop/ads/AdBridge.showAd (I)V missing",
                                               "host org/toyshop/app/ToyshopActivity.getName "
                                               "()Ljava/lang/String; missing"}));
  host.setMissing("showAd", false);
  // Setting an answer is enough to bring a method back: getName is found again without a call of
  // setMissing with false.
  host.setAnswer("getName", "Bo");
  EXPECT_TRUE(host.findStaticMethod(kAds, "showAd", "(I)V").has_value());
  const auto m = host.findStaticMethod(kActivity, "getName", kStringSig);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(host.callStaticString(*m, {}), "Bo");
}

// Only calls and failed lookups are recorded. Here three lookups and two calls leave three
// records, because the two lookups that succeed add none.
TEST(InProcessHost, RecordsEveryCallAndFailedLookupInOrder) {
  InProcessHost host(nullptr);  // no sink: recording still works
  host.setAnswer("getId", "x1");
  host.setMissing("gone");
  const auto v = host.findStaticMethod(kAds, "show", "(II)V");
  const auto s = host.findStaticMethod(kActivity, "getId", kStringSig);
  ASSERT_TRUE(v && s);
  host.callStaticVoid(*v, {4, 5});
  EXPECT_FALSE(host.findStaticMethod(kAds, "gone", "()V"));
  host.callStaticString(*s, {9});

  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 3u);
  const struct {
    HostCall::Kind kind;
    const char* cls;
    const char* method;
    const char* sig;
    std::vector<int> args;
    // Stays empty for void calls and failed lookups, which have no answer.
    const char* answer;
  } expected[] = {
      {HostCall::Kind::Void, kAds, "show", "(II)V", {4, 5}, ""},
      {HostCall::Kind::Missing, kAds, "gone", "()V", {}, ""},
      {HostCall::Kind::String, kActivity, "getId", kStringSig, {9}, "x1"},
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, expected[i].kind) << i;
    EXPECT_EQ(calls[i].className, expected[i].cls) << i;
    EXPECT_EQ(calls[i].method, expected[i].method) << i;
    EXPECT_EQ(calls[i].signature, expected[i].sig) << i;
    EXPECT_EQ(calls[i].args, expected[i].args) << i;
    EXPECT_EQ(calls[i].answer, expected[i].answer) << i;
  }
  EXPECT_EQ(host.callCount(HostCall::Kind::Void), 1u);
  EXPECT_EQ(host.callCount(HostCall::Kind::Missing), 1u);
  EXPECT_EQ(host.callCount(HostCall::Kind::String), 1u);
  // Clearing resets the counters too, not just the kept records.
  host.clearCalls();
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(host.callCount(HostCall::Kind::Void), 0u);
}

// A long run makes millions of host calls: only the last few are kept, every one is counted.
TEST(InProcessHost, KeepsTheLastCallsAndCountsThemAll) {
  InProcessHost host(nullptr);
  const auto v = host.findStaticMethod(kAds, "show", "(I)V");
  ASSERT_TRUE(v.has_value());
  // Must not be smaller than kKeptCalls, or the size check fails; only a larger number shows old
  // calls being dropped.
  constexpr int kCalls = 10'000;
  for (int i = 0; i < kCalls; ++i) host.callStaticVoid(*v, {i});
  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), InProcessHost::kKeptCalls);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Each call carried its own index, so the kept ones run oldest first and end at 9999. If 100
    // were kept, entry 0 would hold 10000 - 100 = 9900 and entry 99 would hold 9999.
    EXPECT_EQ(calls[i].args, std::vector<int>{kCalls - static_cast<int>(calls.size() - i)}) << i;
  }
  EXPECT_EQ(host.callCount(HostCall::Kind::Void), static_cast<std::uint64_t>(kCalls));
}

TEST(InProcessHost, HandlesAreDistinctAndNonNull) {
  InProcessHost host(nullptr);
  EXPECT_NE(host.environment(), nullptr);
  EXPECT_NE(host.activity(), nullptr);
  EXPECT_NE(host.environment(), host.activity());
}

// A test thread changes the answer while the frame thread calls: every call sees one whole
// answer, and none is lost from the count (the sanitizer build also checks for races).
TEST(InProcessHost, AnswersMayChangeWhileCallsRun) {
  InProcessHost host(nullptr);
  // The lengths differ so that a mix of two answers would match none of them. The 40 letters
  // exceed the inline buffer of common std::string implementations. The empty one also covers
  // calls made before the writer's first setAnswer.
  const std::vector<std::string> answers = {std::string(40, 'a'), std::string(3, 'b'), ""};
  std::atomic<bool> done{false};
  // Changes both the answer and the missing names until told to stop. getText itself is never
  // marked missing, so its lookup below succeeds at any moment.
  std::thread writer([&] {
    for (std::size_t i = 0; !done; ++i) {
      host.setAnswer("getText", answers[i % answers.size()]);
      host.setMissing("flaky", i % 2 == 0);
    }
  });
  const auto m = host.findStaticMethod(kAds, "getText", kStringSig);
  ASSERT_TRUE(m.has_value());
  constexpr int kCalls = 2000;
  for (int i = 0; i < kCalls; ++i) {
    const std::string a = host.callStaticString(*m, {});
    EXPECT_TRUE(a == answers[0] || a == answers[1] || a == answers[2]) << a;
    // The result depends on timing and is ignored; the lookup is here to read the missing names
    // while the writer changes them.
    host.findStaticMethod(kAds, "flaky", "()V");
  }
  // The flag must be set before the join, or the writer would never leave its loop. The join must
  // come before the locals it captured by reference go away.
  done = true;
  writer.join();
  EXPECT_EQ(host.callCount(HostCall::Kind::String), static_cast<std::uint64_t>(kCalls));
}

// Message box text is quoted and escaped in the trace, while event names and log text are written
// as they are.
TEST(Recorders, WriteTheirLinesAndKeepWhatTheyGot) {
  Traced t;
  headless::RecordingAnalytics analytics(t.sink());
  headless::RecordingLog log(t.sink());
  headless::RecordingMessageBox box(t.sink());
  analytics.logEvent("level_1_start");
  log.write(engine::LogPriority::Debug, "toyshop", "ad loaded");
  log.write(engine::LogPriority::Error, "ads", "no fill");
  box.show("No internet \"connection\"", "Oops");
  analytics.logEvent("exit");
  EXPECT_EQ(t.lines, (std::vector<std::string>{"event level_1_start", "log debug toyshop ad loaded",
                                               "log error ads no fill",
                                               "messagebox \"No internet \\\"connection\\\"\" \"Oops\"",
                                               "event exit"}));
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"level_1_start", "exit"}));
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[1].priority, engine::LogPriority::Error);
  EXPECT_EQ(log.entries()[1].tag, "ads");
  ASSERT_EQ(box.shown().size(), 1u);
  EXPECT_EQ(box.shown()[0].title, "Oops");
}

// A long run keeps only the last few of what each recorder was given; every one is traced.
TEST(Recorders, KeepTheLastFewOfALongRun) {
  Traced t;
  headless::RecordingAnalytics analytics(t.sink());
  headless::RecordingLog log(t.sink());
  headless::RecordingMessageBox box(t.sink());
  constexpr int kTimes = 5'000;
  for (int i = 0; i < kTimes; ++i) {
    analytics.logEvent("e" + std::to_string(i));
    log.write(engine::LogPriority::Info, "t", std::to_string(i));
    box.show(std::to_string(i), "");
  }
  EXPECT_EQ(t.lines.size(), 3u * kTimes);
  const auto events = analytics.events();
  ASSERT_EQ(events.size(), headless::RecentRecord<std::string>::kKept);
  // The kept part is the tail: if 100 were kept, the first would be e4900 and the last e4999.
  EXPECT_EQ(events.front(), "e" + std::to_string(kTimes - events.size()));
  EXPECT_EQ(events.back(), "e" + std::to_string(kTimes - 1));
  ASSERT_EQ(log.entries().size(), events.size());
  EXPECT_EQ(log.entries().back().text, std::to_string(kTimes - 1));
  ASSERT_EQ(box.shown().size(), events.size());
  EXPECT_EQ(box.shown().back().message, std::to_string(kTimes - 1));
}

// makeConfig puts the backends into the caller's config, which owns them. The Recorders it returns
// holds plain pointers to the same objects, so they are usable only while the config keeps them.
TEST(MakeConfig, InstallsRecordersThatShareTheSink) {
  Traced t;
  engine::EngineConfig config;
  config.seed = 77;
  const headless::Recorders r = headless::makeConfig(t.sink(), config);
  EXPECT_EQ(static_cast<engine::AudioBackend*>(r.audio), config.audio.get());
  EXPECT_EQ(static_cast<engine::HostBridge*>(r.host), config.host.get());
  EXPECT_EQ(static_cast<engine::Analytics*>(r.analytics), config.analytics.get());
  EXPECT_EQ(static_cast<engine::HostLog*>(r.log), config.log.get());
  EXPECT_EQ(static_cast<engine::MessageBoxService*>(r.messageBox), config.messageBox.get());
  EXPECT_EQ(config.seed, 77u);  // other settings are the caller's
  ASSERT_TRUE(config.trace);
  config.trace("scene Foo");
  config.audio->effectsStopAll();
  config.analytics->logEvent("e");
  config.log->write(engine::LogPriority::Info, "t", "x");
  config.messageBox->show("m", "t");
  EXPECT_EQ(t.lines, (std::vector<std::string>{"scene Foo", "sound stop-all", "event e", "log info t x",
                                               "messagebox \"m\" \"t\""}));
}

// The text has as few digits as still read back as the same float. For 1/3 that is 0.33333334: the
// shorter 0.3333333 would read back as the neighbouring float just below.
TEST(TraceText, FormatFloatIsShortestRoundTrip) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.6f, "0.6"}, {0.016666668f, "0.016666668"}, {1.0f, "1"},   {100.0f, "100"},
               {0.0f, "0"},   {-2.5f, "-2.5"},               {768.0f, "768"}, {1.0f / 3.0f, "0.33333334"}};
  for (const auto& c : cases) {
    const std::string s = engine::formatFloat(c.value);
    EXPECT_EQ(s, c.text) << c.text;
    EXPECT_EQ(std::strtof(s.c_str(), nullptr), c.value) << s;
  }
}

// Quotes and backslashes get a backslash, and line feed and carriage return become \n and \r, so a
// quoted text stays on one trace line and its end can be found.
TEST(TraceText, QuotedEscapesWhatWouldBreakALine) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", "\"\""},
               {"plain text", "\"plain text\""},
               {"a \"b\"", "\"a \\\"b\\\"\""},
               {"back\\slash", "\"back\\\\slash\""},
               {"two\nlines\r", "\"two\\nlines\\r\""}};
  for (const auto& c : cases) EXPECT_EQ(engine::quoted(c.in), c.out) << c.in;
}

TEST(TraceText, LogPriorityNames) {
  const struct {
    engine::LogPriority p;
    const char* name;
  } cases[] = {{engine::LogPriority::Verbose, "verbose"},
               {engine::LogPriority::Debug, "debug"},
               {engine::LogPriority::Info, "info"},
               {engine::LogPriority::Warn, "warn"},
               {engine::LogPriority::Error, "error"}};
  for (const auto& c : cases) EXPECT_STREQ(engine::logPriorityName(c.p), c.name);
}

}  // namespace
