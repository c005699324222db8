// A store that another process holds: the window and the simulator each say so and stop with
// a non-zero status, before the game starts and so before anything is written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store.h"
#include "render_support.h"

namespace {

using render_test::shellQuoted;

// From the launch to the shelf, whose first start stores "CoinScore": a run that started
// would write.
constexpr const char* kToTheShelf = "host-answer isLoadinterstitialAd YES\nwait 11.5\ntap 384 242\nwait 1\nsync\n";

struct Program {
  const char* name;
  // The command line over a store and a scratch folder; the script comes on standard input.
  std::function<std::string(const std::filesystem::path& store, const engine::TempFolder& dir)> command;
  int status;
};

TEST(StoreInUse, EachProgramSaysSoAndStopsWithoutWriting) {
  const Program programs[] = {
      {"toyshop-sim",
       [](const auto& store, const auto&) { return shellQuoted(TOYSHOP_SIM) + " --store " + shellQuoted(store); }, 2},
      // The dummy video driver needs no display; a window that started would play the script
      // for 12 s, tracing the scenes, and write its picture.
      {"toyshop",
       [](const auto& store, const auto& dir) {
         return "SDL_VIDEODRIVER=dummy " + shellQuoted(TOYSHOP_PLAY) + " --window 108x192 --scale 1 --trace --store " +
                shellQuoted(store) + " --replay " + shellQuoted(dir / "play.sim") + " --screenshot " +
                shellQuoted(dir / "shot.png") + " --after 12";
       },
       1},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    engine::TempFolder dir;
    const std::filesystem::path store = dir / "store.txt";
    render_test::writeText(dir / "play.sim", kToTheShelf);
    const std::string command = p.command(store, dir) + " < " + shellQuoted(dir / "play.sim");
    std::string held;
    {
      engine::KeyValueStore holder(store);
      ASSERT_TRUE(holder.setIntegerForKey("CoinScore", 140));
      held = render_test::readFile(store);
      const int status = render_test::runLogged(command, dir / "log.txt");
      const std::string log = render_test::readFile(dir / "log.txt");
      EXPECT_EQ(status, p.status) << log;
      EXPECT_NE(log.find("store.txt is in use elsewhere (another store"), std::string::npos) << log;
      EXPECT_EQ(log.find(" scene "), std::string::npos) << "the game started:\n" << log;
      EXPECT_EQ(render_test::readFile(store), held);
      EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
    }
    // Once the holder has gone, the same command runs and reaches the shelf.
    if (std::string(p.name) == "toyshop-sim") {
      EXPECT_EQ(render_test::runLogged(command, dir / "log.txt"), 0) << render_test::readFile(dir / "log.txt");
      EXPECT_NE(render_test::readFile(dir / "log.txt").find("scene Level_Screen2"), std::string::npos);
    }
  }
}

}  // namespace
