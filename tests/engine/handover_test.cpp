// Notices handed over from host threads while engines come and go.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

TEST(HandOver, WithNoEngineANoticeIsDropped) {
  ASSERT_EQ(engine::Engine::current(), nullptr);
  bool ran = false;
  EXPECT_FALSE(engine::postToFrameLoop([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(HandOver, AcceptedNoticesRunAtTheNextFrameOnTheFrameThread) {
  engine::Engine eng{engine::EngineConfig{}};
  std::thread::id ranOn;
  int runs = 0;
  std::thread sender([&] {
    EXPECT_TRUE(engine::postToFrameLoop([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    }));
  });
  sender.join();
  EXPECT_EQ(runs, 0);
  eng.director().mainLoop();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Host threads keep posting while the frame thread starts and shuts down engine after engine:
// each notice lands in a live engine's queue or is refused, and none runs after its engine is
// gone (the sanitizer builds would report a use after free or a race here).
TEST(HandOver, NoticesRacingAnEngineShutdownAreRunOrDropped) {
  std::atomic<bool> stop{false};
  std::atomic<int> accepted{0};
  std::atomic<int> ran{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&] {
      while (!stop) {
        if (engine::postToFrameLoop([&] { ++ran; })) ++accepted;
        std::this_thread::yield();
      }
    });
  }
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    engine::Engine eng{engine::EngineConfig{}};
    // Let at least one notice into this engine's queue before its frames run, however busy
    // the machine is; the senders go on posting through the frames and the shutdown.
    const int before = accepted.load();
    for (long spins = 0; accepted.load() == before && spins < 100'000'000; ++spins) std::this_thread::yield();
    for (int f = 0; f < 3; ++f) eng.director().mainLoop();
  }
  stop = true;
  for (std::thread& s : senders) s.join();
  EXPECT_LE(ran.load(), accepted.load());
  // Each round let a notice in before its frames ran (only a notice accepted by the engine
  // before it, in the instant of the hand-over, could fool the wait), so many ran.
  EXPECT_GT(ran.load(), 0);
  EXPECT_FALSE(engine::postToFrameLoop([] {}));
}

}  // namespace
