/*
 * Reads a script into a list of input steps, each stamped with the absolute frame at which it is
 * due. One running frame counter is shared by all lines: wait, frames, tap and drag advance it,
 * and the other commands use it as it stands. It never goes back, so the steps come out in frame
 * order, which the runner's delivery loop relies on when it stops at the first step not yet due. A
 * line that is refused adds a problem and leaves both the counter and the steps as they were.
 */
#include "replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/platform.h"

namespace play {
namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr double kDefaultDragSeconds = 0.5;
constexpr double kMaxSeconds = 86400.0;

// The whole word must be a number, so "12px" is refused. from_chars also reads "inf" and "nan",
// which the finite test turns away before they can reach the range checks and casts.
std::optional<double> number(const std::string& w) {
  double v = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// Rounds to the nearest frame: 0.1 seconds is 6 frames, 0.01 is 1 and 0.008 is 0.
std::uint64_t framesFor(double seconds) {
  return static_cast<std::uint64_t>(std::llround(seconds * kFramesPerSecond));
}

}  // namespace

Replay readReplay(std::istream& in) {
  Replay r;
  std::uint64_t frame = 0;
  int lineNumber = 0;
  // The returned pointer is good only until the next step is added, since the vector may move its
  // contents; callers fill in the extra fields at once.
  auto step = [&](ReplayStep::Kind kind, engine::Vec2 at = {}) {
    ReplayStep s;
    s.frame = frame;
    s.kind = kind;
    s.at = at;
    r.steps.push_back(s);
    return &r.steps.back();
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // A script with CRLF line ends would otherwise carry the '\r' into the text of a host answer,
    // which is cut from the raw line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& cmd = w[0];
    auto problem = [&](const std::string& reason) { r.problems.push_back("line " + std::to_string(lineNumber) + ": " + reason); };
    // The numbers of w[1..], or nothing (and a problem) when one is not a number.
    std::vector<double> v;
    // Goes false once numbers() has reported a bad word, so that the usage message is not added
    // for the same line. A wrong word count skips numbers() and leaves it true.
    bool numbersOk = true;
    auto numbers = [&] {
      v.clear();
      for (std::size_t i = 1; i < w.size(); ++i) {
        const auto d = number(w[i]);
        if (!d) {
          problem("'" + engine::echoed(w[i]) + "' is not a number");
          numbersOk = false;
          return false;
        }
        v.push_back(*d);
      }
      return true;
    };
    // `i` counts in `v`, which leaves out the command word: a drag's start is at 0 and its end at
    // 2.
    auto point = [&](std::size_t i) { return engine::Vec2(static_cast<float>(v[i]), static_cast<float>(v[i + 1])); };
    if (cmd == "wait" || cmd == "frames") {
      if (w.size() != 2 || !numbers()) {
        if (numbersOk) problem("usage: " + cmd + (cmd == "wait" ? " SECONDS" : " COUNT"));
        continue;
      }
      // The limit is a day either way: 86400 for wait, 86400 * 60 = 5184000 for frames.
      if (v[0] < 0 || v[0] > kMaxSeconds * (cmd == "wait" ? 1 : kFramesPerSecond)) {
        problem(cmd + " out of range");
        continue;
      }
      // A fractional count is cut, not rounded: "frames 2.9" advances by 2.
      frame += cmd == "wait" ? framesFor(v[0]) : static_cast<std::uint64_t>(v[0]);
    } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
      if (w.size() != 3 || !numbers()) {
        if (numbersOk) problem("usage: " + cmd + " X Y");
        continue;
      }
      const engine::Vec2 p = point(0);
      if (cmd == "tap") {
        step(ReplayStep::Kind::Down, p);
        ++frame;
        step(ReplayStep::Kind::Up, p);
      } else {
        step(cmd == "down" ? ReplayStep::Kind::Down : cmd == "move" ? ReplayStep::Kind::Move : ReplayStep::Kind::Up, p);
      }
    } else if (cmd == "drag") {
      if ((w.size() != 5 && w.size() != 6) || !numbers()) {
        if (numbersOk) problem("usage: drag X1 Y1 X2 Y2 [SECONDS]");
        continue;
      }
      const double seconds = w.size() == 6 ? v[4] : kDefaultDragSeconds;
      if (seconds < 0 || seconds > kMaxSeconds) {
        problem("drag out of range");
        continue;
      }
      const engine::Vec2 from = point(0);
      const engine::Vec2 to = point(2);
      // At least one step, so a drag of 0 seconds still moves to its end and the division below
      // never has a zero divisor.
      const std::uint64_t steps = std::max<std::uint64_t>(1, framesFor(seconds));
      step(ReplayStep::Kind::Down, from);
      for (std::uint64_t i = 1; i <= steps; ++i) {
        ++frame;
        const float f = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
        // The last move takes `to` itself, so float rounding cannot leave it beside the point
        // where the touch is lifted.
        step(ReplayStep::Kind::Move, i == steps ? to : from + (to - from) * f);
      }
      step(ReplayStep::Kind::Up, to);
    } else if (cmd == "key") {
      int code = 6;  // back
      if (w.size() > 2) {
        problem("usage: key [back|menu|NUMBER]");
        continue;
      }
      // A bare "key" and "key back" both keep the default code. A number must be whole: "12.5"
      // ends up as an unknown key.
      if (w.size() == 2 && w[1] != "back") {
        if (w[1] == "menu") {
          code = 15;
        } else if (const auto n = number(w[1]); n && *n == std::floor(*n)) {
          code = static_cast<int>(*n);
        } else {
          problem("unknown key '" + engine::echoed(w[1]) + "'");
          continue;
        }
      }
      step(ReplayStep::Kind::Key)->key = code;
    } else if (cmd == "host-answer") {
      if (w.size() < 2) {
        problem("usage: host-answer METHOD [TEXT...]");
        continue;
      }
      // The answer is the rest of the line as written, as the simulator keeps it.
      std::size_t at = line.find(cmd) + cmd.size();
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      // Steps over the method's name, so that `at` ends up on the first character of the answer.
      // Spaces inside the answer survive, and a line without one gives an empty text.
      at += w[1].size();
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      ReplayStep* s = step(ReplayStep::Kind::HostAnswer);
      s->method = w[1];
      s->text = line.substr(at);
    } else if (cmd == "host-missing" && w.size() == 2) {
      step(ReplayStep::Kind::HostMissing)->method = w[1];
    } else if (cmd == "notice" && w.size() == 2 && (w[1] == "loaded" || w[1] == "failed" || w[1] == "earned")) {
      step(ReplayStep::Kind::Notice)->method = w[1];
    } else if ((cmd == "background" || cmd == "foreground") && w.size() == 1) {
      step(cmd == "background" ? ReplayStep::Kind::Background : ReplayStep::Kind::Foreground);
    } else if (cmd == "dump" || cmd == "state" || cmd == "sync" || cmd == "shot") {
      continue;  // printing only: the window shows instead
    } else if (cmd == "quit") {
      // Lines after quit are not read at all, so mistakes in them are not reported.
      break;
    } else {
      // Known commands with the wrong words land here too, such as "host-missing" without a method
      // or "notice" with another word.
      problem("cannot replay '" + engine::echoed(line) + "'");
    }
  }
  return r;
}

}  // namespace play
