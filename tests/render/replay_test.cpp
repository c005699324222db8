// A session played by hand replays headless: toyshop runs the game in a window under Xvfb
// while xdotool clicks, drags and presses the back key as a player would, with --trace and
// --record; the recorded script then runs in toyshop-sim, whose trace must be the live one,
// line for line.
#include <regex>
#include <string>
#include <vector>

#include "render_support.h"

namespace {

std::vector<std::string> traceLines(const std::string& text) {
  static const std::regex stamped("^[0-9]+\\.[0-9]{3} .*");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, stamped)) lines.push_back(line);
  }
  return lines;
}

// Plays about twelve seconds: the loading screen, then the title, where the player presses
// and drags across the middle of the screen and then presses Escape.
constexpr const char* kSession = R"(set -e
"$PLAY" --window 540x960 --scale 1 --store "$DIR/store.txt" --trace --record "$DIR/play.sim" \
  --host-answer isLoadinterstitialAd=YES 2> "$DIR/live.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
win=$(timeout 60 xdotool search --sync --name '^Toyshop$' | head -n 1)
test -n "$win"
sleep 10
xdotool mousemove --window "$win" 270 480 mousedown 1
sleep 0.3
xdotool mousemove --window "$win" 300 520
sleep 0.3
xdotool mouseup 1
sleep 1
xdotool windowfocus --sync "$win" key Escape
sleep 1
kill -TERM "$pid"
wait "$pid"
)";

TEST(RecordedSession, ReplaysInTheSimulatorWithTheSameTrace) {
  const std::filesystem::path xvfb = render_test::xvfbRun();
  if (xvfb.empty()) return;
  if (render_test::windowTool("xdotool", "xdotool").empty()) return;
  engine::TempFolder dir;
  render_test::writeText(dir / "session.sh", kSession);
  const std::string session = "env PLAY='" + std::string(TOYSHOP_PLAY) + "' DIR='" + dir.path().string() +
                              "' sh '" + (dir / "session.sh").string() + "'";
  ASSERT_EQ(render_test::runLogged(render_test::underXvfb(xvfb, session), dir / "session.log"), 0)
      << render_test::readFile(dir / "session.log") << render_test::readFile(dir / "live.err");

  const std::string script = render_test::readFile(dir / "play.sim");
  // The player's input made it into the script.
  for (const char* word : {"\ndown ", "\nmove ", "\nup ", "\nkey back", "\nhost-answer isLoadinterstitialAd YES"}) {
    EXPECT_NE(script.find(word), std::string::npos) << word << " missing from\n" << script;
  }
  ASSERT_EQ(render_test::runLogged(std::string("'") + TOYSHOP_SIM + "' --window 540x960 '" +
                                       (dir / "play.sim").string() + "'",
                                   dir / "replay.out"),
            0)
      << render_test::readFile(dir / "replay.out");

  const std::vector<std::string> live = traceLines(render_test::readFile(dir / "live.err"));
  const std::vector<std::string> replay = traceLines(render_test::readFile(dir / "replay.out"));
  ASSERT_FALSE(live.empty());
  const std::size_t n = std::min(live.size(), replay.size());
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_EQ(replay[i], live[i]) << "first difference at trace line " << i << "; script:\n" << script;
  }
  EXPECT_EQ(replay.size(), live.size());
}

}  // namespace
