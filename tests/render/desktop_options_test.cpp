// The desktop runner's command line, its store location and its input recording.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "recorder.h"

namespace {

using Args = std::vector<std::string>;

TEST(DesktopOptions, Defaults) {
  std::string error;
  const auto o = play::parseOptions({}, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 1920);
  // An absent --scale stays an empty optional, which keeps it distinct from every number that can
  // be typed.
  EXPECT_FALSE(o->scale.has_value());
  EXPECT_FALSE(o->trace);
  EXPECT_TRUE(o->screenshot.empty());
  EXPECT_TRUE(o->store.empty());
  EXPECT_EQ(o->seed, 1u);
}

TEST(DesktopOptions, EveryOptionRead) {
  constexpr const char* kArt = TOYSHOP_SOURCE_DIR "/Resources";  // the asset root must exist
  std::string error;
  // Each element is one argument as a shell would hand it over, without the program's name, so
  // "note=a=b c" keeps its blank. --after comes with --screenshot here because it is refused on
  // its own.
  const auto o = play::parseOptions({"--window", "540x960", "--scale", "0.5", "--assets", kArt, "--store", "s.txt",
                                     "--seed", "7", "--host-answer", "isIconLoaded=YES", "--host-answer",
                                     "getBannerHeight=", "--host-answer", "note=a=b c", "--trace", "--record",
                                     "play.sim", "--screenshot", "shot.png", "--after", "4.5"},
                                    error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_EQ(o->width, 540);
  EXPECT_EQ(o->height, 960);
  // 0.5, like 4.5 below, has an exact binary form, so comparing with == is sound.
  EXPECT_EQ(o->scale, 0.5);
  EXPECT_EQ(o->assets, kArt);
  EXPECT_EQ(o->store, "s.txt");
  EXPECT_EQ(o->seed, 7u);
  // Answers keep their order; the text is everything after the first '=' and may be empty.
  const std::vector<std::pair<std::string, std::string>> answers{
      {"isIconLoaded", "YES"}, {"getBannerHeight", ""}, {"note", "a=b c"}};
  // Comparing whole vectors checks order and count together, so a repeated --host-answer has to
  // add to the list and not replace the one before it.
  EXPECT_EQ(o->hostAnswers, answers);
  EXPECT_TRUE(o->trace);
  EXPECT_EQ(o->record, "play.sim");
  EXPECT_EQ(o->screenshot, "shot.png");
  EXPECT_EQ(o->after, 4.5);
}

TEST(DesktopOptions, MistakesAreRefusedWithAReason) {
  struct Row {
    Args args;
    const char* mentions;  // a word the reason must contain
  };
  // Each row should fail for one reason only: the row with --after -1 names a screenshot, so that
  // the negative number is all that is left to refuse. "0x100" reads as width 0 and height 100,
  // not as a hexadecimal number.
  const std::vector<Row> rows{
      {{"--window"}, "needs a value"},
      {{"--window", "1080"}, "WIDTHxHEIGHT"},
      {{"--window", "0x100"}, "WIDTHxHEIGHT"},
      {{"--window", "10x-5"}, "WIDTHxHEIGHT"},
      {{"--window", "axb"}, "WIDTHxHEIGHT"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "nan"}, "--scale"},
      {{"--scale", "1.5x"}, "--scale"},
      {{"--seed", "-1"}, "--seed"},
      {{"--host-answer", "NoEquals"}, "METHOD=TEXT"},
      {{"--host-answer", "=text"}, "METHOD=TEXT"},
      {{"--after", "2"}, "--screenshot"},
      {{"--screenshot", "a.png", "--after", "-1"}, "--after"},
      {{"--store", ""}, "path"},
      {{"--fullscreen"}, "unknown option"},
      {{"stray"}, "unexpected argument"},
      {{"--assets", "/no/such/art"}, "--assets names no folder"},
      {{"--assets", TOYSHOP_SOURCE_DIR "/README.md"}, "--assets names no folder"},
      {{"--replay", TOYSHOP_SOURCE_DIR "/tools"}, "is a folder"},
      {{"--replay", "/no/such/script.sim"}, "cannot read the script"},
  };
  for (const Row& r : rows) {
    // Declared inside the loop so that a reason left by an earlier row cannot satisfy this one.
    std::string error;
    // The front() in the message needs at least one argument, so a row with an empty list cannot
    // be added here.
    EXPECT_FALSE(play::parseOptions(r.args, error).has_value()) << r.args.front();
    EXPECT_NE(error.find(r.mentions), std::string::npos) << "reason '" << error << "' for " << r.args.front();
  }
}

// The stand-in host answers as a phone with an interstitial loaded unless told otherwise; a
// replay's script says for itself what the host answers, as in the simulator.
TEST(DesktopOptions, HostAnswersFromTheStart) {
  using Answers = play::HostAnswers;
  struct Row {
    Args args;
    Answers expected;
  };
  // Without --replay, an answer for another method joins the default one, while an answer for the
  // same method replaces its text, even with an empty one. With --replay the default is gone and
  // only the answers given as options remain. The script named must exist, since parseOptions
  // refuses one it cannot read.
  const std::vector<Row> rows{
      {{}, {{"isLoadinterstitialAd", "YES"}}},
      {{"--host-answer", "bannerHeight=150"}, {{"isLoadinterstitialAd", "YES"}, {"bannerHeight", "150"}}},
      {{"--host-answer", "isLoadinterstitialAd=NO"}, {{"isLoadinterstitialAd", "NO"}}},
      {{"--host-answer", "isLoadinterstitialAd="}, {{"isLoadinterstitialAd", ""}}},
      {{"--replay", TOYSHOP_SOURCE_DIR "/tools/sim/demo.sim"}, {}},
      {{"--replay", TOYSHOP_SOURCE_DIR "/tools/sim/demo.sim", "--host-answer", "isIconLoaded=YES"},
       {{"isIconLoaded", "YES"}}},
  };
  for (const Row& r : rows) {
    std::string error;
    const auto o = play::parseOptions(r.args, error);
    ASSERT_TRUE(o.has_value()) << error;
    // The first row has no arguments, and back() on an empty vector is undefined, hence the check.
    EXPECT_EQ(play::startingHostAnswers(*o), r.expected) << (r.args.empty() ? "no options" : r.args.back());
  }
}

TEST(DesktopOptions, StoreInTheUsersDataFolder) {
  struct Row {
    std::map<std::string, std::string> env;
    std::string expected;
  };
  // An XDG_DATA_HOME that is set but empty counts as unset, so HOME decides; with neither variable
  // the path is empty.
  const std::vector<Row> rows{
      {{{"XDG_DATA_HOME", "/data/me"}, {"HOME", "/home/me"}}, "/data/me/toyshop/store.txt"},
      {{{"HOME", "/home/me"}}, "/home/me/.local/share/toyshop/store.txt"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.local/share/toyshop/store.txt"},
      // A relative XDG_DATA_HOME does not count.
      {{{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/me"}}, "/home/me/.local/share/toyshop/store.txt"},
      {{}, ""},
  };
  for (const Row& r : rows) {
    // Stands in for getenv, so the result does not depend on the machine's own environment: null
    // means unset, "" means set but empty. The pointer refers into r.env, which outlives the call.
    const auto env = [&](const char* name) -> const char* {
      auto it = r.env.find(name);
      return it == r.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(play::defaultStorePath(env).string(), r.expected);
  }
}

TEST(ScriptRecorder, WritesFramesBetweenInputs) {
  std::ostringstream out;
  play::ScriptRecorder rec(out);
  rec.comment("replay me");
  rec.hostAnswer("isIconLoaded", "YES");
  rec.hostAnswer("getBannerHeight", "");
  // The last argument is the running frame number, not a delay. The recorder writes the difference
  // from the frame it last reached: 3 gives "frames 3", then 4 gives "frames 1" and 10 gives
  // "frames 6".
  rec.touch(play::ScriptRecorder::Phase::Down, {100, 200.5f}, 3);
  rec.touch(play::ScriptRecorder::Phase::Move, {110, 210}, 3);  // same frame: no gap line
  // 0.1f has to come out as "0.1", not as the longer decimal expansion of the nearest float.
  rec.touch(play::ScriptRecorder::Phase::Move, {0.1f, 1023}, 4);
  rec.touch(play::ScriptRecorder::Phase::Up, {120, 220}, 10);
  rec.key(engine::KeyCode::Back, 10);
  rec.key(engine::KeyCode::Menu, 11);
  rec.key(engine::KeyCode::Other, 11);
  rec.background(70);
  rec.foreground(130);
  // Nothing happens at frame 131, so only finish can write the last gap, 131 - 130 = 1.
  rec.finish(131);
  EXPECT_EQ(out.str(),
            "# replay me\n"
            "host-answer isIconLoaded YES\n"
            "host-answer getBannerHeight\n"
            "frames 3\n"
            "down 100 200.5\n"
            "move 110 210\n"
            "frames 1\n"
            "move 0.1 1023\n"
            "frames 6\n"
            "up 120 220\n"
            "key back\n"
            "frames 1\n"
            "key menu\n"
            "key 0\n"
            "frames 59\n"
            "background\n"
            "frames 60\n"
            "foreground\n"
            "frames 1\n");
}

// A gap of zero frames writes no line at all, neither before the key nor from finish, so "frames
// 0" never appears here.
TEST(ScriptRecorder, InputBeforeTheFirstFrameHasNoGap) {
  std::ostringstream out;
  play::ScriptRecorder rec(out);
  rec.key(engine::KeyCode::Back, 0);
  rec.finish(0);
  EXPECT_EQ(out.str(), "key back\n");
}

}  // namespace
