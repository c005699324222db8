// Cost of one frame of the loop (Director::mainLoop) over a busy scene: 1,000 sprites, 300 of
// them running actions and 200 with a pending timer, side by side under one layer or in chains
// 16 deep; and the cost of dropping a large scene. The figures are printed, not checked.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/sprite.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kActions = 300;
constexpr int kTimers = 200;
constexpr int kDeepChain = 16;  // sprites in one chain of the deep tree, each the child of the last

class TickingSprite : public engine::Sprite {
 public:
  static TickingSprite* create(const std::string& file) { return engine::makeAutoreleased<TickingSprite>(file); }
  void tick(float) { ++ticks; }
  int ticks = 0;
};

// Each running action is one of the kinds the screens use most, repeating so that the count of
// running actions stays the same however many frames the benchmark takes.
engine::Action* busyAction(int i) {
  using namespace engine;
  switch (i % 4) {
    case 0:
      return RepeatForever::create(
          Sequence::create(MoveBy::create(1.0f, Vec2{12, 0}), MoveBy::create(1.0f, Vec2{-12, 0})));
    case 1:
      return RepeatForever::create(RotateBy::create(2.0f, 360.0f));
    case 2:
      return RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)),
                                                    ScaleTo::create(0.5f, 1.0f), CallFunc::create([] {})));
    default:
      return RepeatForever::create(
          Sequence::create(FadeTo::create(0.7f, 100), DelayTime::create(0.1f), FadeTo::create(0.7f, 255)));
  }
}

// The same 1,000 sprites either all children of the layer (chain 1) or in chains of `chain`,
// each sprite of a chain the child of the one before it.
struct BusyScene {
  engine::Engine engine{engine::EngineConfig{}};
  std::vector<TickingSprite*> sprites;

  explicit BusyScene(int chain = 1) {
    engine.view().setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
      TickingSprite* s = TickingSprite::create("toy" + std::to_string(i % 12) + ".png");
      s->setPosition(static_cast<float>(i % 40) * 19, static_cast<float>(i / 40) * 40);
      engine::Node* parent = i % chain == 0 ? static_cast<engine::Node*>(layer) : sprites.back();
      parent->addChild(s, i % 3);
      sprites.push_back(s);
    }
    for (int i = 0; i < kActions; ++i) sprites[static_cast<std::size_t>(i)]->runAction(busyAction(i));
    // Intervals of 1 to 11 s: pending nearly every frame, a few falling due now and then.
    for (int i = 0; i < kTimers; ++i)
      sprites[static_cast<std::size_t>(kActions + i)]->schedule(&TickingSprite::tick, 1.0f + 0.05f * static_cast<float>(i));
    engine.director().runWithScene(scene);
    engine.director().mainLoop();  // the set-up's objects leave the release pool
  }
};

void report(benchmark::State& state, BusyScene& b) {
  state.counters["nodes"] = static_cast<double>(kSprites);
  state.counters["actions"] = static_cast<double>(b.engine.actions().size());
  state.counters["timers"] = static_cast<double>(b.engine.scheduler().pendingCount());
}

// The loop alone: hand-over queue, timers, actions, pool (no drawing backend).
void BM_Frame(benchmark::State& state) {
  BusyScene b;
  for (auto _ : state) b.engine.director().mainLoop();
  report(state, b);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The loop with a draw hook that visits every node in drawing order with its world transform,
// through the walk the renderer keeps from frame to frame.
void frameWithDrawWalk(benchmark::State& state, int chain) {
  BusyScene b(chain);
  float sink = 0;
  engine::DrawWalk walk;
  b.engine.director().setDrawHook([&sink, &walk](engine::Scene& scene) {
    for (const engine::DrawItem& item : walk.walk(scene)) sink += item.node->walkedTransform().tx;
  });
  for (auto _ : state) b.engine.director().mainLoop();
  benchmark::DoNotOptimize(sink);
  report(state, b);
}

void BM_FrameWithDrawWalk(benchmark::State& state) { frameWithDrawWalk(state, 1); }
BENCHMARK(BM_FrameWithDrawWalk)->Unit(benchmark::kMicrosecond);

void BM_FrameWithDrawWalkDeep(benchmark::State& state) { frameWithDrawWalk(state, kDeepChain); }
BENCHMARK(BM_FrameWithDrawWalkDeep)->Unit(benchmark::kMicrosecond);

// Leaving a screen: a scene of `n` sprites, each running an action, every other one with a
// timer and every tenth with a touch listener, replaced by an empty scene. What is timed is
// the replace: the old tree's actions, timers and listeners dropped and its nodes freed. The
// counter `per_node` is the time per sprite, the same at both sizes when teardown is linear.
void BM_SceneTeardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine engine{engine::EngineConfig{}};
  engine.view().setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
  engine.director().runWithScene(engine::Scene::create());
  for (auto _ : state) {
    state.PauseTiming();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < n; ++i) {
      TickingSprite* s = TickingSprite::create("toy" + std::to_string(i % 12) + ".png");
      layer->addChild(s);
      s->runAction(busyAction(i));
      if (i % 2 == 0) s->schedule(&TickingSprite::tick, 1.0f);
      if (i % 10 == 0) engine.events().addTouchListener(s, engine::TouchListener{});
    }
    engine.director().replaceScene(scene);
    engine.director().mainLoop();  // the set-up's objects leave the release pool
    state.ResumeTiming();
    engine.director().replaceScene(engine::Scene::create());
  }
  state.counters["per_node"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
