// The gestures of a scripted play and the simulator lines each one becomes. A play is a table
// of these; the tests, the storm and the script writer all turn them into the same lines, so a
// play traces the same wherever it runs.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace plays {

// A point of a scripted play, in design units, printed with six decimals as the plays were
// measured.
struct Point {
  double x;
  double y;
};
inline std::string protocolPoint(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// One gesture of a scripted play.
struct Gesture {
  enum class Kind { Tap, Down, Up, Drag, Rub, Wait, Frames };
  Kind kind;
  Point at{};
  Point to{};        // Drag: where the finger lifts
  int count = 0;     // Drag: moves on the way; Rub: moves; Frames: frames
  double value = 0;  // Wait: seconds; Rub: how far the moves swing right and left of `at`
};

namespace gesture {
inline Gesture tap(Point at) { return {Gesture::Kind::Tap, at}; }
inline Gesture down(Point at) { return {Gesture::Kind::Down, at}; }
inline Gesture up(Point at) { return {Gesture::Kind::Up, at}; }
// Down, one move a frame along the line, up: every value the drag goes through is seen.
inline Gesture drag(Point from, Point to, int moves) { return {Gesture::Kind::Drag, from, to, moves}; }
// `moves` moves with the finger already down, alternately `swing` right and left of `at`.
inline Gesture rub(Point at, int moves, double swing) { return {Gesture::Kind::Rub, at, {}, moves, swing}; }
inline Gesture waitFor(double seconds) { return {Gesture::Kind::Wait, {}, {}, 0, seconds}; }
inline Gesture frames(int n) { return {Gesture::Kind::Frames, {}, {}, n}; }
// A move of the finger that is already down, at one point.
inline Gesture moveTo(Point p) { return rub(p, 1, 0); }

// The phases of a play one after the other.
inline std::vector<Gesture> inTurn(std::initializer_list<std::vector<Gesture>> phases) {
  std::vector<Gesture> all;
  for (const auto& phase : phases) all.insert(all.end(), phase.begin(), phase.end());
  return all;
}
// The same gestures `n` times over.
inline std::vector<Gesture> times(int n, const std::vector<Gesture>& gestures) {
  std::vector<Gesture> all;
  for (int i = 0; i < n; ++i) all.insert(all.end(), gestures.begin(), gestures.end());
  return all;
}
}  // namespace gesture

// Step values counting up from `from` to `to`, both included.
inline std::vector<int> stepsFromTo(int from, int to) {
  std::vector<int> steps;
  for (int s = from; s <= to; ++s) steps.push_back(s);
  return steps;
}

// The simulator lines of one gesture, in the order they run. A drag moves before each of its
// frames (not the simulator's own `drag`, which runs the frame first), so that each move is
// handled with the frame's state before it.
inline std::vector<std::string> protocolLines(const Gesture& g) {
  std::vector<std::string> lines;
  switch (g.kind) {
    case Gesture::Kind::Tap: lines.push_back("tap " + protocolPoint(g.at)); break;
    case Gesture::Kind::Down: lines.push_back("down " + protocolPoint(g.at)); break;
    case Gesture::Kind::Up: lines.push_back("up " + protocolPoint(g.at)); break;
    case Gesture::Kind::Drag:
      lines.push_back("down " + protocolPoint(g.at));
      for (int i = 1; i <= g.count; ++i) {
        const double f = static_cast<double>(i) / g.count;
        lines.push_back("move " + protocolPoint({g.at.x + (g.to.x - g.at.x) * f, g.at.y + (g.to.y - g.at.y) * f}));
        lines.push_back("frames 1");
      }
      lines.push_back("up " + protocolPoint(g.to));
      break;
    case Gesture::Kind::Rub:
      for (int i = 0; i < g.count; ++i) lines.push_back("move " + protocolPoint({g.at.x + (i % 2 ? -g.value : g.value), g.at.y}));
      break;
    case Gesture::Kind::Wait: lines.push_back("wait " + std::to_string(g.value)); break;
    case Gesture::Kind::Frames: lines.push_back("frames " + std::to_string(g.count)); break;
  }
  return lines;
}

}  // namespace plays
