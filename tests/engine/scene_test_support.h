// Shared set-up for the scene-graph, input and widget tests: a fresh engine per test with the
// game's design resolution, and nodes that report their own destruction.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"

namespace scene_test {

inline constexpr float kDesignWidth = 768;
inline constexpr float kDesignHeight = 1024;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(engine::EngineConfig{}) {
    engine_.view().setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::FitPolicy::ExactFit);
  }

  // Touch phases given in scene coordinates, delivered as the view's pixels.
  engine::Vec2 toView(engine::Vec2 scenePoint) { return engine_.view().sceneToView(scenePoint); }
  void down(engine::Vec2 p, int id = 1) { engine_.events().touchBegan(id, toView(p)); }
  void move(engine::Vec2 p, int id = 1) { engine_.events().touchMoved(id, toView(p)); }
  void up(engine::Vec2 p, int id = 1) { engine_.events().touchEnded(id, toView(p)); }

  engine::Engine engine_;
};

// A node that sets a flag when it is destroyed.
class Probe : public engine::Node {
 public:
  static Probe* create(bool* destroyed) {
    Probe* p = engine::makeAutoreleased<Probe>();
    if (p) p->destroyed_ = destroyed;
    return p;
  }

 protected:
  ~Probe() override {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_ = nullptr;
};

inline std::string str(engine::Rect r) {
  return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ", " +
         std::to_string(r.size.width) + ", " + std::to_string(r.size.height) + ")";
}

}  // namespace scene_test
