// scene-particles [--window WxH] [--store FILE] [--assets DIR] [--seed N] SCRIPT
//
// The particles that plain-boxes draws beside the game's window: plays SCRIPT in the simulator,
// as toyshop-sim would (its trace is not kept), and then prints, for every particle alive in the
// running scene and shown, the quad the window would draw for it on a window of W x H pixels:
//
//   particle X0 Y0 X1 Y1 X2 Y2 X3 Y3
//
// its corners in window pixels (origin top left), in the order the window draws them. A dump
// says where each particle system stands but not how many of its particles live, which the same
// script with the same seed decides the same way in the simulator and in the window.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "render/renderer.h"
#include "simulator.h"

namespace {

constexpr const char* kUsage =
    "usage: scene-particles [--window WxH] [--store FILE] [--assets DIR] [--seed N] SCRIPT\n"
    "  plays SCRIPT in the simulator and prints `particle X0 Y0 X1 Y1 X2 Y2 X3 Y3` for every particle\n"
    "  of the running scene at its end, its corners in window pixels as the window draws them\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    }
  }
  std::string problem;
  std::optional<sim::Options> options = sim::parseOptions(args, problem);
  if (options && options->script.empty()) problem = "no SCRIPT given";
  if (!options || !problem.empty()) {
    std::cerr << "scene-particles: " << problem << '\n' << kUsage;
    return 2;
  }
  std::ifstream script(options->script);
  if (!script) {
    std::cerr << "scene-particles: cannot read the script " << options->script.string() << '\n';
    return 2;
  }
  const sim::Pixels window = options->window;
  std::ofstream trace("/dev/null");
  sim::Simulator simulator(std::move(*options), trace, std::cerr);
  if (const int status = simulator.run(script); status != 0) {
    std::cerr << "scene-particles: the script did not run cleanly (status " << status << ")\n";
    return 1;
  }
  engine::Engine& e = simulator.engine();
  engine::Scene* scene = e.director().getRunningScene();
  if (!scene) return 0;
  // The design space stretched over the window, as the window's renderer draws it.
  const engine::Size design = e.view().getDesignResolutionSize();
  const float w = static_cast<float>(window.width);
  const float h = static_cast<float>(window.height);
  const engine::Affine designToScreen{w / design.width, 0, 0, -h / design.height, 0, h};
  engine::DrawWalk walk;
  std::vector<SDL_Vertex> quads;
  for (const engine::DrawItem& item : walk.walk(*scene)) {
    const auto* system = dynamic_cast<const engine::ParticleSystem*>(item.node);
    if (!system || !system->walkedShown()) continue;
    const std::size_t n = render::queueParticles(*system, designToScreen, w, h, quads);
    for (std::size_t i = 0; i + 3 < n; i += 4) {
      std::printf("particle %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", quads[i].position.x, quads[i].position.y,
                  quads[i + 1].position.x, quads[i + 1].position.y, quads[i + 2].position.x, quads[i + 2].position.y,
                  quads[i + 3].position.x, quads[i + 3].position.y);
    }
  }
  return 0;
}
