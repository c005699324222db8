// Shared set-up for the frame-loop tests (timers, actions, director): a fresh engine per test
// whose trace is kept, a way to run frames, and a layer that records every call it gets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"

namespace frame_test {

// Game time of the end of frame n (frames count from 1).
inline engine::Ticks frameTime(std::uint64_t n) { return static_cast<engine::Ticks>(n) * engine::kTicksPerFrame; }

struct Call {
  std::string name;
  std::uint64_t frame;  // director frame count when the call came
  float elapsed;        // the argument the callback got
};

// A layer whose member callbacks record themselves and then run an optional hook, so a test
// can act from inside a callback (unschedule, replace the scene, start an action...).
class Recorder : public engine::Layer {
 public:
  static Recorder* create() { return engine::makeAutoreleased<Recorder>(); }

  void a(float dt) { note("a", dt); }
  void b(float dt) { note("b", dt); }
  void c(float dt) { note("c", dt); }
  void d(float dt) { note("d", dt); }

  std::vector<Call> calls;
  std::function<void(const std::string& name)> hook;
  bool* destroyed = nullptr;

  std::vector<std::uint64_t> framesOf(const std::string& name) const {
    std::vector<std::uint64_t> out;
    for (const Call& c : calls)
      if (c.name == name) out.push_back(c.frame);
    return out;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }

 protected:
  ~Recorder() override {
    if (destroyed) *destroyed = true;
  }

 private:
  void note(const std::string& name, float dt) {
    calls.push_back({name, engine::Director::getInstance()->frameCount(), dt});
    if (hook) hook(name);
  }
};

// Layers of three distinct classes, so the "scene CLASS" trace tells them apart.
class FirstLayer : public Recorder {
 public:
  static FirstLayer* create() { return engine::makeAutoreleased<FirstLayer>(); }
};
class SecondLayer : public Recorder {
 public:
  static SecondLayer* create() { return engine::makeAutoreleased<SecondLayer>(); }
};
class ThirdLayer : public Recorder {
 public:
  static ThirdLayer* create() { return engine::makeAutoreleased<ThirdLayer>(); }
};

template <class L>
engine::Scene* sceneWith(L** layerOut) {
  engine::Scene* scene = engine::Scene::create();
  L* layer = L::create();
  scene->addChild(layer);
  if (layerOut) *layerOut = layer;
  return scene;
}

// Members are public so that table entries (plain lambdas) can drive the engine.
// Table entries print as their name in failure messages rather than as raw bytes. It sits in
// the unnamed namespace the test files put their tables in, where lookup finds it.
namespace {
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
}  // namespace

// Names parameterised cases after their table entry's `name`.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& i) const {
    return i.param.name;
  }
};

class FrameTest : public ::testing::Test {
 public:
  FrameTest() : engine_(config()) {
    engine_.view().setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
  }

  engine::Director& director() { return engine_.director(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop();
  }
  // Runs a scene with a recording layer and returns the layer.
  Recorder* runRecorder() {
    Recorder* layer = nullptr;
    director().runWithScene(sceneWith(&layer));
    return layer;
  }
  std::vector<std::string> linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : trace_)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  std::vector<std::string> trace_;  // declared before the engine: its sink writes here
  engine::Engine engine_;

 private:
  engine::EngineConfig config() {
    engine::EngineConfig c;
    c.trace = [this](const std::string& line) { trace_.push_back(line); };
    return c;
  }
};

}  // namespace frame_test
