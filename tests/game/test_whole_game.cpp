// The whole game as a player meets it, over the shelf levels that have a play in the registry:
// from a fresh store, the launch, then each registered level in shelf order, bought with the
// coins earned so far where it is locked, played to its finish by its scene's gesture table
// and left through the exit popup to the shelf; then a second launch on the same store. The
// levels still without a play join by their row in the registry, and this test plays them from
// then on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/coin_balance.h"
#include "app/globals.h"
#include "plays/whole_game.h"
#include "screens/Level_Screen2.h"
#include "simulator.h"

namespace {

// Lines of `trace` from byte `from` on that start (after their time) with `prefix`.
int linesWith(const std::string& trace, std::size_t from, const std::string& prefix) {
  std::istringstream in(trace.substr(from));
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos && line.compare(space + 1, prefix.size(), prefix) == 0) ++n;
  }
  return n;
}

// A store file of this test's own, gone afterwards.
struct StoreFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("toyshop-whole-game-" + std::to_string(::getpid()) + ".txt");
  StoreFile() { std::filesystem::remove(path); }
  ~StoreFile() { std::filesystem::remove(path); }
};

bool locked(int level) { return level > Level_Screen2::kFreeLevels; }

// Every registered level, in shelf order, and the coins that pay for the locked ones.
TEST(WholeGame, RegisteredLevelsInShelfOrderFromAFreshStore) {
  StoreFile storeFile;
  sim::Options options;
  options.store = storeFile.path;
  std::ostringstream out;
  std::ostream none(nullptr);

  int awardsEarned = 0;
  int purchases = 0;
  std::vector<int> levelsPlayed;
  struct Shelf {
    int balance;
    std::string coinText;
    std::vector<bool> tagShown;  // by level
  } first{};
  {
    sim::Simulator sim(options, out, none);
    plays::GameDriver driver(sim);
    int balance = 0;  // before the shelf tap
    std::size_t entered = 0;
    plays::WholeGameHooks hooks;
    hooks.enteredScene = [&](const plays::ScenePlay& play) {
      SCOPED_TRACE(play.sceneClass);
      levelsPlayed.push_back(play.level);
      entered = out.str().size();
      if (locked(play.level)) {
        // Bought with what the levels before it earned: no coins are seeded.
        EXPECT_GE(balance, Level_Screen2::kPrice);
        ++purchases;
        balance -= Level_Screen2::kPrice;
      }
      EXPECT_EQ(RuntimeAddCoinValue, balance);
      EXPECT_EQ(sim.engine().store().peek("CoinScore"), balance);
    };
    hooks.playedScene = [&](const plays::ScenePlay& play) {
      SCOPED_TRACE(play.sceneClass);
      EXPECT_EQ(driver.steps(), play.steps);
      const std::string trace = out.str();
      EXPECT_EQ(linesWith(trace, entered, std::string("event Mendora_") + play.eventWord + "_Finish"), 1);
      EXPECT_EQ(linesWith(trace, entered, "store set-int CoinScore"), static_cast<int>(play.coinAwards));
      EXPECT_EQ(linesWith(trace, entered, "sound play score_coin_star.mp3"), static_cast<int>(play.coinAwards));
      balance += play.coinsWon;
      awardsEarned += play.coinsWon;
      EXPECT_EQ(RuntimeAddCoinValue, balance);
      EXPECT_EQ(ToyClean_Var[play.cleanSlot], 2);
    };
    hooks.backOnShelf = [&](const plays::ScenePlay& play) {
      SCOPED_TRACE(play.sceneClass);
      EXPECT_EQ(linesWith(out.str(), entered, std::string("event N_") + play.exitWord + "_Exit_YES"), 1);
    };
    ASSERT_TRUE(plays::playWholeGame(driver, hooks));
    EXPECT_EQ(sim.errorCount(), 0);

    // Every toy played is repaired, and the shelf shows it so; the others are not.
    const Level_Screen2* shelf = driver.screen<Level_Screen2>();
    ASSERT_NE(shelf, nullptr);
    for (int level = 1; level <= Level_Screen2::kLevels; ++level) {
      SCOPED_TRACE(level);
      const Level_Screen2::ToyRow& row = Level_Screen2::kToys[level];
      const plays::PlayRow* registered = plays::playOfLevel(level);
      EXPECT_EQ(ToyClean_Var[row.repairState], registered ? 2 : 0);
      if (registered == nullptr) continue;
      const plays::ScenePlay play = registered->play();
      // The repaired look is the second sprite of the same picture where the toy has one.
      int shown = 0;
      for (const engine::Node* child : shelf->getChildren()) {
        shown += child->describe() == play.shelfPicture && child->isVisible() && child != shelf->toySprite(level);
      }
      EXPECT_EQ(shelf->toySprite(level)->isVisible(), !play.repairedSprite);
      EXPECT_EQ(shown, play.repairedSprite ? 1 : 0);
    }
    // The store holds the awards earned less the purchases.
    EXPECT_EQ(sim.engine().store().peek("CoinScore"), awardsEarned - Level_Screen2::kPrice * purchases);
    EXPECT_EQ(RuntimeAddCoinValue, awardsEarned - Level_Screen2::kPrice * purchases);
    first.balance = RuntimeAddCoinValue;
    first.coinText = shelf->coinLabel()->getString();
    first.tagShown.resize(Level_Screen2::kLevels + 1);
    for (int level = Level_Screen2::kFreeLevels + 1; level <= Level_Screen2::kLevels; ++level) {
      first.tagShown[level] = shelf->priceTag(level)->getPositionX() < 2000.0f && shelf->priceTag(level)->getScale() > 0;
      EXPECT_EQ(first.tagShown[level], plays::playOfLevel(level) == nullptr) << level;
    }
  }
  // Every registered row was played, in shelf order.
  std::vector<int> registered;
  for (const plays::PlayRow& row : plays::registeredPlays()) registered.push_back(row.level);
  EXPECT_EQ(levelsPlayed, registered);
  EXPECT_TRUE(std::is_sorted(levelsPlayed.begin(), levelsPlayed.end()));

  // A second launch on the same store: the same balance and the same levels open. (Which toys
  // were repaired belongs to a run of the game, not to the store.)
  std::ostringstream again;
  sim::Simulator sim(options, again, none);
  plays::GameDriver driver(sim);
  ASSERT_TRUE(driver.launchToTheShelf());
  const Level_Screen2* shelf = driver.screen<Level_Screen2>();
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, first.balance);
  EXPECT_EQ(shelf->coinLabel()->getString(), first.coinText);
  EXPECT_EQ(shelf->coinLabel()->getString(), coinBalanceText(first.balance));
  for (int level = 1; level <= Level_Screen2::kLevels; ++level) {
    EXPECT_EQ(LevelNumInLvlScr[level], plays::playOfLevel(level) ? 1 : 0) << level;
    if (locked(level)) {
      const bool tag = shelf->priceTag(level)->getPositionX() < 2000.0f && shelf->priceTag(level)->getScale() > 0;
      EXPECT_EQ(tag, first.tagShown[level]) << level;
    }
  }
}

// Each row of the registry is the play of its own shelf level: the toy, the customer and the
// repair mark of that level on the shelf.
TEST(WholeGame, RegistryRowsMatchTheShelf) {
  int last = 0;
  for (const plays::PlayRow& row : plays::registeredPlays()) {
    const plays::ScenePlay play = row.play();
    SCOPED_TRACE(play.sceneClass);
    EXPECT_GT(row.level, last);  // shelf order, each level once
    last = row.level;
    EXPECT_EQ(play.level, row.level);
    EXPECT_EQ(plays::playOfLevel(row.level), &row);
    const Level_Screen2::ToyRow& toy = Level_Screen2::kToys[row.level];
    EXPECT_STREQ(play.shelfPicture, toy.image);
    EXPECT_EQ(play.customer, toy.customer);
    EXPECT_EQ(play.cleanSlot, toy.repairState);
    EXPECT_FALSE(play.gestures.empty());
  }
  EXPECT_EQ(plays::playOfLevel(0), nullptr);
}

// The script kept in the repository is the one the writer writes now, so it never goes stale;
// played in the simulator from a fresh store, it repairs every registered toy.
TEST(WholeGame, KeptScriptIsTheWrittenOne) {
  const std::filesystem::path kept = std::filesystem::path(TOYSHOP_SOURCE_DIR) / "tools/sim/whole-game.sim";
  std::ifstream file(kept, std::ios::binary);
  ASSERT_TRUE(file) << kept;
  std::stringstream text;
  text << file.rdbuf();
  const std::string written = plays::wholeGameScript();
  EXPECT_TRUE(text.str() == written)
      << kept << " differs from what the scenes' tables give now; write it again with\n"
      << "  build/tools/plays/toyshop-whole-script tools/sim/whole-game.sim";

  std::ostringstream out;
  std::ostream none(nullptr);
  sim::Simulator sim(sim::Options{}, out, none);
  std::istringstream script(text.str());
  EXPECT_EQ(sim.run(script), 0);
  for (const plays::PlayRow& row : plays::registeredPlays()) {
    EXPECT_EQ(ToyClean_Var[row.play().cleanSlot], 2) << row.level;
  }
}

}  // namespace
