// A toyshop-sim script replayed in the window: the frames its input falls on, the lines it
// skips, and a replay whose window trace is the simulator's, line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "render_support.h"
#include "replay.h"

namespace {

using play::ReplayStep;
using Kind = play::ReplayStep::Kind;

TEST(ReplayScript, InputFallsOnTheSimulatorsFrames) {
  std::istringstream script(
      "# a comment\n"
      "host-answer isLoadinterstitialAd  YES please\n"
      "wait 9\n"
      "tap 384 512\n"
      "drag 300 400 500 600 0.05\n"
      "frames 2\n"
      "key menu\n"
      "dump\n"
      "notice earned\n"
      "background\n"
      "quit\n"
      "tap 1 1\n");
  const play::Replay r = play::readReplay(script);
  EXPECT_TRUE(r.problems.empty());
  struct Want {
    std::uint64_t frame;
    Kind kind;
  };
  const std::vector<Want> want = {{0, Kind::HostAnswer}, {540, Kind::Down},       {541, Kind::Up},
                                  {541, Kind::Down},     {542, Kind::Move},       {543, Kind::Move},
                                  {544, Kind::Move},     {544, Kind::Up},         {546, Kind::Key},
                                  {546, Kind::Notice},   {546, Kind::Background}};
  ASSERT_EQ(r.steps.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.steps[i].frame, want[i].frame) << i;
    EXPECT_EQ(r.steps[i].kind, want[i].kind) << i;
  }
  EXPECT_EQ(r.steps[0].text, "YES please");
  EXPECT_NEAR(r.steps[4].at.x, 366.6667f, 0.001f);
  EXPECT_NEAR(r.steps[4].at.y, 466.6667f, 0.001f);
  EXPECT_EQ(r.steps[7].at, (engine::Vec2{500, 600}));
  EXPECT_EQ(r.steps[8].key, 15);
}

TEST(ReplayScript, MalformedLinesAreReportedAndSkipped) {
  std::istringstream script("wait soon\ntap 1\nfly 2 3\nkey 7\n");
  const play::Replay r = play::readReplay(script);
  EXPECT_EQ(r.problems, (std::vector<std::string>{"line 1: 'soon' is not a number", "line 2: usage: tap X Y",
                                                  "line 3: cannot replay 'fly 2 3'"}));
  ASSERT_EQ(r.steps.size(), 1u);
  EXPECT_EQ(r.steps[0].key, 7);
}

// Every problem that quotes the script (a whole line, a number, a key) cuts what it quotes and
// escapes its control bytes, so a hostile script cannot flood or repaint the terminal.
TEST(ReplayScript, WhatAProblemQuotesIsCutAndItsControlBytesEscaped) {
  const std::string flood = "\x1b[2J" + std::string(5'000, 'x');
  const std::string shown = "\\x1b[2J" + std::string(196, 'x') + "... (cut, 5004 bytes)";
  struct Row {
    std::string line;
    std::string problem;
  };
  const std::vector<Row> rows{
      {"fly" + flood, "line 1: cannot replay 'fly\\x1b[2J" + std::string(193, 'x') + "... (cut, 5007 bytes)'"},
      {"wait " + flood, "line 1: '" + shown + "' is not a number"},
      {"key " + flood, "line 1: unknown key '" + shown + "'"},
  };
  for (const Row& row : rows) {
    std::istringstream script(row.line + "\n");
    const play::Replay r = play::readReplay(script);
    EXPECT_EQ(r.problems, std::vector<std::string>{row.problem}) << row.line.substr(0, 8);
  }
}

std::vector<std::string> traceLines(const std::string& text) {
  static const std::regex stamped("^[0-9]+\\.[0-9]{3} .*");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, stamped)) lines.push_back(line);
  }
  return lines;
}

// Through the loading screen onto the title, a drag across it, the play button and the shelf:
// the window's trace (up to its screenshot) is the simulator's.
TEST(ReplayScript, TheWindowPlaysTheScriptAsTheSimulatorDoes) {
  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;
  engine::TempFolder dir;
  render_test::writeText(dir / "play.sim",
                         "host-answer isLoadinterstitialAd YES\nwait 11\ndrag 270 480 330 560 0.3\ntap 384 242\nwait 1.5\n");
  const std::string window = "'" + std::string(TOYSHOP_PLAY) + "' --window 540x960 --scale 1 --store '" +
                             (dir / "store.txt").string() + "' --trace --replay '" + (dir / "play.sim").string() +
                             "' --screenshot '" + (dir / "shot.png").string() + "' --after 13";
  ASSERT_EQ(render_test::runLogged(render_test::underXvfb(xvfb, window), dir / "window.log"), 0)
      << render_test::readFile(dir / "window.log");
  ASSERT_EQ(render_test::runLogged(std::string("'") + TOYSHOP_SIM + "' --window 540x960 '" +
                                       (dir / "play.sim").string() + "'",
                                   dir / "sim.out"),
            0);
  const std::vector<std::string> shown = traceLines(render_test::readFile(dir / "window.log"));
  const std::vector<std::string> simulated = traceLines(render_test::readFile(dir / "sim.out"));
  ASSERT_FALSE(shown.empty());
  ASSERT_GE(simulated.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], simulated[i]) << "trace line " << i;
  // The tap on the play button came within the shot's 13 seconds: the shelf opened.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "11.300 scene Level_Screen2"), shown.end());
}

}  // namespace
