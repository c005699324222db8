// Cost of one frame of the loop (Director::mainLoop) over a busy scene: 1,000 sprites, 300 of
// them running actions and 200 with a pending timer, side by side under one layer or in chains
// 16 deep, alone, with the walk that brings the drawing order's transforms up to date, and drawn
// by the renderer into an output that keeps nothing; and the cost of dropping a large scene. The
// figures are printed, not checked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/sprite.h"

#if __has_include("render/renderer.h")
#include <SDL.h>

#include "render/renderer.h"
#include "render/sdl_handles.h"
#define TOYSHOP_BENCH_RENDER 1
#endif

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
// through the walk the renderer keeps from frame to frame: the moved nodes' transforms are
// multiplied again, nothing is drawn.
void frameWithTransformWalk(benchmark::State& state, int chain) {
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

void BM_FrameWithTransformWalk(benchmark::State& state) { frameWithTransformWalk(state, 1); }
BENCHMARK(BM_FrameWithTransformWalk)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTransformWalkDeep(benchmark::State& state) { frameWithTransformWalk(state, kDeepChain); }
BENCHMARK(BM_FrameWithTransformWalkDeep)->Unit(benchmark::kMicrosecond);

#if TOYSHOP_BENCH_RENDER
// An output of 1080 x 1920 pixels, as a GL window's (whose rasteriser clips at a cost), that
// keeps nothing it is given, only a count. Its textures come from a software renderer of its own.
class CountingOutput final : public render::Output {
 public:
  CountingOutput()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)),
        maker_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {}
  bool ok() const { return maker_ != nullptr; }
  SDL_Renderer* textureMaker() override { return maker_.get(); }
  void size(int& width, int& height) override {
    width = 1080;
    height = 1920;
  }
  bool clipsAtACost() override { return true; }
  void clear(engine::Color3B) override { ++calls; }
  void triangles(SDL_Texture*, SDL_BlendMode, std::span<const SDL_Vertex>, std::span<const int> indices) override {
    ++calls;
    corners += indices.size();
  }
  void copy(SDL_Texture*, const SDL_Rect&, const SDL_FRect&, double, SDL_RendererFlip, SDL_Color) override {
    ++calls;
    corners += 4;
  }
  std::uint64_t calls = 0;
  std::uint64_t corners = 0;  // triangle corners, 4 a copy

 private:
  render::SurfacePtr surface_;
  render::RendererPtr maker_;
};

// The loop with the renderer's whole part of a frame: the walk, and every sprite's box, outline
// and name worked out and gathered into the renderer's batches, handed to an output that keeps
// nothing. What is left out is the driver's and the rasteriser's work.
void frameDrawnToNothing(benchmark::State& state, int chain) {
  BusyScene b(chain);
  render::SdlLibraries libraries;
  CountingOutput output;
  if (!libraries.ok() || !output.ok()) {
    state.SkipWithError("no software renderer for the textures");
    return;
  }
  render::SceneRenderer renderer(output, std::filesystem::path{});
  b.engine.director().setDrawHook([&renderer](engine::Scene& s) { renderer.draw(s, engine::Size(768, 1024)); });
  b.engine.director().mainLoop();  // the names' textures are made in the first frame
  const std::uint64_t calls = output.calls;
  const std::uint64_t corners = output.corners;
  for (auto _ : state) b.engine.director().mainLoop();
  report(state, b);
  state.counters["calls"] =
      benchmark::Counter(static_cast<double>(output.calls - calls), benchmark::Counter::kAvgIterations);
  state.counters["corners"] =
      benchmark::Counter(static_cast<double>(output.corners - corners), benchmark::Counter::kAvgIterations);
}

void BM_FrameDrawnToNothing(benchmark::State& state) { frameDrawnToNothing(state, 1); }
BENCHMARK(BM_FrameDrawnToNothing)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawnToNothingDeep(benchmark::State& state) { frameDrawnToNothing(state, kDeepChain); }
BENCHMARK(BM_FrameDrawnToNothingDeep)->Unit(benchmark::kMicrosecond);
#endif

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
