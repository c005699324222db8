// Cost of the particle systems: a frame of 5,000 live particles in 50 systems, stepped by the
// engine and queued for drawing by the renderer's own code (each particle's four corners on a
// 1080 x 1920 output; the draw call itself is the driver's); and reading one definition of ours
// from its file. Printed, not checked.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"

#if __has_include("render/renderer.h")
#include <SDL.h>

#include "render/renderer.h"
#define TOYSHOP_BENCH_RENDER 1
#endif

namespace {

constexpr int kSystems = 50;
constexpr int kParticlesEach = 100;

#if TOYSHOP_BENCH_RENDER
// An endless fountain that keeps 100 particles alive: 100 emitted over a life of one second.
std::string fountain() {
  return R"(<plist version="1.0"><dict>
    <key>maxParticles</key><integer>100</integer>
    <key>particleLifespan</key><real>1.0</real>
    <key>duration</key><real>-1</real>
    <key>angle</key><real>90</real><key>angleVariance</key><real>40</real>
    <key>speed</key><real>200</real><key>speedVariance</key><real>50</real>
    <key>gravityy</key><real>-300</real>
    <key>radialAcceleration</key><real>20</real><key>tangentialAcceleration</key><real>10</real>
    <key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>4</real>
    <key>rotationEnd</key><real>180</real>
    <key>finishColorAlpha</key><real>0</real>
  </dict></plist>)";
}

void BM_Particles5000(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "toyshop-particles-bench";
  std::filesystem::create_directories(root);
  {
    std::FILE* f = std::fopen((root / "fountain.plist").string().c_str(), "w");
    if (!f) {
      state.SkipWithError("cannot write the definition");
      return;
    }
    const std::string text = fountain();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  engine::EngineConfig config;
  config.assetRoot = root;
  engine::Engine engine{std::move(config)};
  engine.view().setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
  engine::Scene* scene = engine::Scene::create();
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) {
    engine::ParticleSystem* s = engine::ParticleSystem::create("fountain.plist");
    s->setPosition(static_cast<float>(i % 10) * 70 + 40, static_cast<float>(i / 10) * 180 + 100);
    scene->addChild(s);
    systems.push_back(s);
  }
  engine.director().runWithScene(scene);
  // Two lifespans: every system is full and as many die as are born each frame.
  for (int f = 0; f < 120; ++f) engine.director().mainLoop();
  // A 1080 x 1920 output, as the renderer draws the design space over it.
  const engine::Affine designToScreen{1080.0f / 768, 0, 0, -1920.0f / 1024, 0, 1920};
  engine::DrawWalk walk;
  std::vector<SDL_Vertex> vertices;
  std::size_t queued = 0;
  for (auto _ : state) {
    engine.director().mainLoop();
    walk.walk(*scene);
    for (const engine::ParticleSystem* s : systems) {
      queued += render::queueParticles(*s, designToScreen, 1080, 1920, vertices);
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  benchmark::DoNotOptimize(queued);
  state.counters["particles"] = static_cast<double>(engine.particles().liveParticles());
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_Particles5000)->Unit(benchmark::kMicrosecond);
#endif

// Reading the finish's confetti from our own file, as the first system of a run that names it
// does: the file, its XML and its embedded texture inflated.
void BM_ReadDefinition(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path() / "Resources";
  for (auto _ : state) {
    engine::ParticleDefinitions definitions(root);
    benchmark::DoNotOptimize(definitions.get("View_End.plist").get());
  }
}
BENCHMARK(BM_ReadDefinition)->Unit(benchmark::kMicrosecond);

}  // namespace
