// CPU time of whole plays in the simulator: a launch and the tiger's play, and the whole game
// over every registered shelf level, each from a fresh store and with the trace formatted as
// toyshop-sim prints it (into memory). The counter `game_s` is the game time one play covers,
// `times_real_time` how many times faster than real time it runs (game time over the wall-clock
// time the plays took: a plain number, not a rate). Printed, not checked.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "plays/Tiger_View.h"
#include "plays/whole_game.h"
#include "simulator.h"

namespace {

constexpr double kFramesPerSecond = 60.0;

// Runs `play` on a fresh simulator each iteration and reports the game time it covered.
template <class Play>
void playOnFreshGames(benchmark::State& state, Play play) {
  std::ostream none(nullptr);
  double frames = 0;
  bool whole = true;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::ostringstream out;
    sim::Simulator sim(sim::Options{}, out, none);
    plays::GameDriver driver(sim);
    whole = play(driver) && whole;
    frames = static_cast<double>(sim.frame());
    benchmark::DoNotOptimize(out.tellp());
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  if (!whole) state.SkipWithError("the play did not get through");
  state.counters["game_s"] = frames / kFramesPerSecond;
  state.counters["times_real_time"] = frames / kFramesPerSecond * static_cast<double>(state.iterations()) / took.count();
}

void BM_TigerPlayFromLaunch(benchmark::State& state) {
  playOnFreshGames(state, [](plays::GameDriver& driver) {
    const plays::ScenePlay tiger = plays::tiger::play();
    if (!driver.launchToTheShelf() || !driver.shelfToTheScene(tiger.level, tiger.customer)) return false;
    driver.perform(tiger.gestures);
    return true;
  });
}
BENCHMARK(BM_TigerPlayFromLaunch)->Unit(benchmark::kMillisecond);

void BM_WholeGame(benchmark::State& state) {
  playOnFreshGames(state, [](plays::GameDriver& driver) { return plays::playWholeGame(driver); });
  state.counters["levels"] = static_cast<double>(plays::registeredPlays().size());
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
