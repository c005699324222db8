// Running the simulator in-process on a script and reading its output back.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"

namespace simtest {

struct Line {
  std::string time;  // "12.345", empty for a line without a time (error lines)
  std::string text;  // the rest after the time and its space
};

// A script on one line, for the names of parameterised cases.
inline std::string oneLine(const std::string& script) {
  std::string s;
  for (const char c : script) s += c == '\n' ? std::string(" | ") : std::string(1, c);
  return s;
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// "12.345 scene X" -> {"12.345", "scene X"}; anything else keeps its whole text.
inline Line parseLine(const std::string& raw) {
  const auto space = raw.find(' ');
  if (space != std::string::npos && space >= 5) {
    const std::string t = raw.substr(0, space);
    const auto dot = t.find('.');
    bool timed = dot != std::string::npos && dot > 0 && t.size() - dot == 4;
    for (std::size_t i = 0; timed && i < t.size(); ++i) {
      if (i != dot && (t[i] < '0' || t[i] > '9')) timed = false;
    }
    if (timed) return {t, raw.substr(space + 1)};
  }
  return {"", raw};
}

inline std::vector<Line> parseOutput(const std::string& text) {
  std::vector<Line> lines;
  for (const std::string& l : splitLines(text)) lines.push_back(parseLine(l));
  return lines;
}

// What the game prints while it launches, all before its first frame.
inline const std::vector<std::string>& launchTrace() {
  static const std::vector<std::string> lines = {
      "log debug main engine_app_init",
      "director stats off",
      "director interval 0.016666668",
      "scene loading_screen",
      "music play BGM_game3_brisk.mp3 loop",
      "music volume 0.6",
      "sound volume 1",
  };
  return lines;
}

struct Result {
  std::vector<Line> launch;  // what the game printed while it launched
  std::vector<Line> lines;   // everything after
  int status = -1;
  std::string diag;
};

inline Result runScript(const std::string& script, sim::Options options = {}) {
  std::ostringstream out;
  std::ostringstream diag;
  Result r;
  std::size_t launchLength = 0;
  {
    sim::Simulator s(std::move(options), out, diag);
    launchLength = out.str().size();
    std::istringstream in(script);
    r.status = s.run(in);
  }
  const std::string all = out.str();
  r.launch = parseOutput(all.substr(0, launchLength));
  r.lines = parseOutput(all.substr(launchLength));
  r.diag = diag.str();
  return r;
}

// The first line whose text starts with `prefix`, if any.
inline std::optional<Line> firstStartingWith(const std::vector<Line>& lines, const std::string& prefix) {
  for (const Line& l : lines) {
    if (l.text.rfind(prefix, 0) == 0) return l;
  }
  return std::nullopt;
}

inline std::vector<Line> allStartingWith(const std::vector<Line>& lines, const std::string& prefix) {
  std::vector<Line> found;
  for (const Line& l : lines) {
    if (l.text.rfind(prefix, 0) == 0) found.push_back(l);
  }
  return found;
}

}  // namespace simtest
