// Small helpers for the shelf, customer-scene and exit-popup tests, on top of game_fixture.h:
// taps on a node where it is drawn, trace lines by frame, and order checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"

namespace screen_test {

using game_test::GameRun;
using game_test::TraceLine;

// The frame a trace line was printed in (the simulator prints frame / 60 with three decimals).
inline long long frameOf(const TraceLine& line) { return std::llround(std::stod(line.time) * 60.0); }

// "sound play FILE id=N" without its id, so expectations need not count effects.
inline std::string withoutId(const std::string& text) {
  const auto at = text.find(" id=");
  return at == std::string::npos ? text : text.substr(0, at);
}

inline std::vector<std::string> texts(const std::vector<TraceLine>& lines) {
  std::vector<std::string> out;
  for (const TraceLine& l : lines) out.push_back(withoutId(l.text));
  return out;
}

// Every expected line appears, in this order, with any other lines between them.
inline ::testing::AssertionResult inOrder(const std::vector<std::string>& actual,
                                          const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < actual.size() && actual[at] != want) ++at;
    if (at == actual.size()) {
      std::string all;
      for (const std::string& a : actual) all += "\n  " + a;
      return ::testing::AssertionFailure() << "missing (in order) \"" << want << "\" in:" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

inline int count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l == text ? 1 : 0;
  return n;
}

// Frame of the first line with exactly this text (ids ignored), or -1.
inline long long frameOfFirst(const std::vector<TraceLine>& lines, const std::string& text) {
  for (const TraceLine& l : lines) {
    if (withoutId(l.text) == text) return frameOf(l);
  }
  return -1;
}

// Where a node's box is drawn, in scene coordinates.
inline engine::Rect worldBox(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  const engine::Rect box = node->getBoundingBox();
  return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}
inline engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Rect r = worldBox(node);
  return {r.midX(), r.midY()};
}

inline std::string pointArgs(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f %.4f", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}
inline void tapAt(GameRun& run, engine::Vec2 p) { run.run({"tap " + pointArgs(p)}); }
inline void tapOn(GameRun& run, const engine::Node* node) { tapAt(run, centreOf(node)); }

// Puts a screen up at once, the way a scene change inside the game does.
template <class Screen>
Screen* openScreen(GameRun& run) {
  engine::Director::getInstance()->replaceScene(Screen::createScene());
  return run.screen<Screen>();
}

}  // namespace screen_test
