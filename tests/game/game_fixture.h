// A game run on the headless simulator for the front-end tests: the game starts exactly as
// the host starts it, the test drives it with protocol lines or direct calls, and reads back
// the trace as (time, text) lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "simulator.h"

namespace game_test {

struct TraceLine {
  std::string time;  // as printed, three decimals
  std::string text;
};

class GameRun {
 public:
  explicit GameRun(engine::Size window = {1080, 1920}) {
    sim::Options options;
    options.window = {static_cast<int>(window.width), static_cast<int>(window.height)};
    sim_ = std::make_unique<sim::Simulator>(options, out_, diag_);
  }
  explicit GameRun(const sim::Options& options) { sim_ = std::make_unique<sim::Simulator>(options, out_, diag_); }

  // Protocol lines, executed in order; a malformed one is a fault of the test itself.
  void run(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) sim_->execute(l, ++lineNumber_);
  }
  void wait(double seconds) { run({"wait " + std::to_string(seconds)}); }

  sim::Simulator& sim() { return *sim_; }
  headless::InProcessHost& host() { return *sim_->recorders().host; }
  const headless::Recorders& recorders() const { return sim_->recorders(); }
  int errors() const { return sim_->errorCount(); }

  // The whole trace as printed, byte for byte.
  std::string trace() const { return out_.str(); }

  std::vector<TraceLine> lines() const {
    std::vector<TraceLine> result;
    std::istringstream in(out_.str());
    for (std::string l; std::getline(in, l);) {
      const auto space = l.find(' ');
      if (space == std::string::npos) {
        result.push_back({"", l});
      } else {
        result.push_back({l.substr(0, space), l.substr(space + 1)});
      }
    }
    return result;
  }
  // Lines printed from now on are those after this mark.
  std::size_t mark() const { return lines().size(); }
  std::vector<TraceLine> linesSince(std::size_t mark) const {
    std::vector<TraceLine> all = lines();
    if (mark >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
  std::vector<std::string> textsSince(std::size_t mark) const {
    std::vector<std::string> texts;
    for (const TraceLine& l : linesSince(mark)) texts.push_back(l.text);
    return texts;
  }

  // The running scene's layer (its first child), as the screen class T, or null.
  template <class T>
  T* screen() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

 private:
  std::ostringstream out_;
  std::ostringstream diag_;
  std::unique_ptr<sim::Simulator> sim_;
  int lineNumber_ = 0;
};

// Lines whose text starts with `prefix`.
inline std::vector<TraceLine> withPrefix(const std::vector<TraceLine>& lines, const std::string& prefix) {
  std::vector<TraceLine> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const TraceLine& l) { return l.text.rfind(prefix, 0) == 0; });
  return found;
}

// Index of the first line with exactly this text at or after `from`, or -1.
inline long indexOf(const std::vector<TraceLine>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].text == text) return static_cast<long>(i);
  }
  return -1;
}

// The first child of `parent` showing this image, or null.
inline engine::Node* childShowing(engine::Node* parent, const std::string& file) {
  for (engine::Node* child : parent->getChildren()) {
    if (child->describe() == file) return child;
  }
  return nullptr;
}

}  // namespace game_test
