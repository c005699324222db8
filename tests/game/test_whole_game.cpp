// The whole game as a player meets it: from a fresh store, the launch, then all eleven shelf
// levels in shelf order, the eight locked ones bought with the coins the levels before them
// earned, each played to its finish by its scene's gesture table and left through the exit
// popup to the shelf; then a second launch on the same store.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/coin_balance.h"
#include "common/globals.h"
#include "engine/temp_folder.h"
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

// A store file of this test's own, in a folder that goes with everything the store made beside
// it (its lock file among them).
struct StoreFile {
  engine::TempFolder folder{"toyshop-whole-game-"};
  std::filesystem::path path = folder / "store.txt";
};

bool locked(int level) { return level > Level_Screen2::kFreeLevels; }

// A locked level's price tag still stands on the shelf.
bool tagShown(const Level_Screen2& shelf, int level) {
  return shelf.priceTag(level)->getPositionX() < 2000.0f && shelf.priceTag(level)->getScale() > 0;
}

// Every shelf level, in shelf order, and the coins that pay for the locked ones: none are
// seeded, each purchase is paid from what the levels before it earned.
TEST(WholeGame, AllElevenLevelsInShelfOrderFromAFreshStore) {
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
  } first{};
  {
    sim::Simulator sim(options, out, none);
    plays::GameDriver driver(sim);
    int balance = 0;           // before the shelf tap
    std::size_t onShelf = 0;   // where the trace stood when the shelf last came
    std::size_t entered = 0;   // where it stood at the scene's first frame
    plays::WholeGameHooks hooks;
    hooks.enteredScene = [&](const plays::ScenePlay& play) {
      SCOPED_TRACE(play.sceneClass);
      levelsPlayed.push_back(play.level);
      entered = out.str().size();
      const std::string opened = "store set-bool LevelNumber" + std::to_string(play.level) + " true";
      if (locked(play.level)) {
        // Bought on the shelf with what the levels before it earned.
        EXPECT_GE(balance, Level_Screen2::kPrice);
        EXPECT_EQ(linesWith(out.str(), onShelf, opened), 1);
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
      EXPECT_EQ(sim.engine().store().peek("CoinScore"), balance);
      EXPECT_EQ(ToyClean_Var[play.cleanSlot], 2);
    };
    hooks.backOnShelf = [&](const plays::ScenePlay& play) {
      SCOPED_TRACE(play.sceneClass);
      EXPECT_EQ(linesWith(out.str(), entered, std::string("event N_") + play.exitWord + "_Exit_YES"), 1);
      onShelf = out.str().size();
    };
    ASSERT_TRUE(plays::playWholeGame(driver, hooks));
    EXPECT_EQ(sim.errorCount(), 0);

    // Every level was played, once and in shelf order, and the eight locked ones were bought.
    EXPECT_EQ(levelsPlayed, plays::stepsFromTo(1, Level_Screen2::kLevels));
    EXPECT_EQ(purchases, Level_Screen2::kLevels - Level_Screen2::kFreeLevels);

    // Every toy is repaired, and the shelf shows it so.
    for (int slot = 1; slot <= Level_Screen2::kLevels; ++slot) EXPECT_EQ(ToyClean_Var[slot], 2) << "slot " << slot;
    const Level_Screen2* shelf = driver.screen<Level_Screen2>();
    ASSERT_NE(shelf, nullptr);
    for (int level = 1; level <= Level_Screen2::kLevels; ++level) {
      SCOPED_TRACE(level);
      const plays::PlayRow* registered = plays::playOfLevel(level);
      ASSERT_NE(registered, nullptr);
      const plays::ScenePlay play = registered->play();
      // The repaired look is the second sprite of the same picture where the toy has one.
      int shown = 0;
      for (const engine::Node* child : shelf->getChildren()) {
        shown += child->describe() == play.shelfPicture && child->isVisible() && child != shelf->toySprite(level);
      }
      EXPECT_EQ(shelf->toySprite(level)->isVisible(), !play.repairedSprite);
      EXPECT_EQ(shown, play.repairedSprite ? 1 : 0);
      if (locked(level)) {
        EXPECT_FALSE(tagShown(*shelf, level));
      }
    }
    // The store holds the awards earned less the eight purchases.
    EXPECT_EQ(sim.engine().store().peek("CoinScore"), awardsEarned - Level_Screen2::kPrice * purchases);
    EXPECT_EQ(RuntimeAddCoinValue, awardsEarned - Level_Screen2::kPrice * purchases);
    EXPECT_EQ(shelf->coinLabel()->getString(), coinBalanceText(awardsEarned - Level_Screen2::kPrice * purchases));
    first.balance = RuntimeAddCoinValue;
    first.coinText = shelf->coinLabel()->getString();
  }

  // A second launch on the same store: the same balance and every level open, no price tag
  // left. (Which toys were repaired belongs to a run of the game, not to the store.)
  std::ostringstream again;
  sim::Simulator sim(options, again, none);
  plays::GameDriver driver(sim);
  ASSERT_TRUE(driver.launchToTheShelf());
  const Level_Screen2* shelf = driver.screen<Level_Screen2>();
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(RuntimeAddCoinValue, first.balance);
  EXPECT_EQ(sim.engine().store().peek("CoinScore"), first.balance);
  EXPECT_EQ(shelf->coinLabel()->getString(), first.coinText);
  for (int level = 1; level <= Level_Screen2::kLevels; ++level) {
    EXPECT_EQ(LevelNumInLvlScr[level], 1) << level;
    if (locked(level)) {
      EXPECT_FALSE(tagShown(*shelf, level)) << level;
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
  EXPECT_EQ(last, Level_Screen2::kLevels);
  EXPECT_EQ(plays::registeredPlays().size(), static_cast<std::size_t>(Level_Screen2::kLevels));
  EXPECT_EQ(plays::playOfLevel(0), nullptr);
  EXPECT_EQ(plays::playOfLevel(Level_Screen2::kLevels + 1), nullptr);
}

// The script kept in the repository is the one the writer writes now, so it never goes stale;
// played in the simulator from a fresh store, it repairs every toy.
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
  for (int slot = 1; slot <= Level_Screen2::kLevels; ++slot) EXPECT_EQ(ToyClean_Var[slot], 2) << "slot " << slot;
}

}  // namespace
