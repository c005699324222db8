// The random-input storm: a seeded stream of a child's input played against the game in the
// headless simulator, with the game's standing rules checked all through the run.
//
// The same seed gives the same run (the input stream and the game's own random numbers both
// come from it), so a failure reported as "seed S event N" replays exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace storm {

struct Failure {
  std::string rule;  // short name of the broken rule, e.g. "coins"
  std::uint32_t seed = 0;
  std::uint64_t event = 0;  // 1-based; 0 for the launch, before the first event
  std::string detail;
};

// "seed S event N: RULE: DETAIL"
std::string describe(const Failure& f);

struct RunOptions {
  std::uint32_t seed = 1;
  std::uint64_t events = 1000;
  // Every event and every line the game produces, for replaying a failure by eye.
  std::ostream* log = nullptr;
  // Called before each event with its number; tests break the game's state here to see that
  // the rules notice.
  std::function<void(std::uint64_t event)> beforeEvent;
  // The scripted mode: the whole game's plays over and over, each game from a fresh store,
  // with bursts of random input between their steps. Every gesture and every random event
  // counts as an event.
  bool scripted = false;
};

struct RunResult {
  std::uint32_t seed = 0;
  std::uint64_t events = 0;
  std::uint64_t frames = 0;
  // The first failure of each rule, in the order they happened.
  std::vector<Failure> failures;
  // Events that began on each screen class.
  std::map<std::string, std::uint64_t> screens;
  // FNV-1a over every line the game produced: equal for equal runs.
  std::uint64_t fingerprint = 0;
  // Repair scenes with a registered play that reached their finish and were left, and the
  // awards of theirs still waiting on a timer when they were left (never paid).
  std::uint64_t finishes = 0;
  std::uint64_t awardsForfeit = 0;
  // The scripted mode: whole games played through, games cut short (the events ran out, or
  // random purchases spent the coins a locked level needed), bursts sent, attempts at a scene
  // that a burst took out of it, scenes the script finished and those finished with bursts.
  std::uint64_t games = 0;
  std::uint64_t gamesCutShort = 0;
  std::uint64_t cutShortForCoins = 0;  // of them, for the coins
  std::uint64_t bursts = 0;
  std::uint64_t derailed = 0;
  std::uint64_t scenesFinished = 0;
  std::uint64_t finishedWithBursts = 0;
};

// Plays one storm. Only one may run at a time (the game's state is process-wide).
RunResult run(const RunOptions& options);

// A storm's seed and event count from the command line's "SEED:EVENTS", both whole numbers,
// EVENTS above 0.
std::optional<RunOptions> parseSeedAndEvents(const std::string& text);

// The coin rule on its own: the balance is never negative and only ever falls by exactly one
// purchase. observe() answers the reason when the new balance breaks the rule.
class CoinWatch {
 public:
  static constexpr int kPrice = 100;
  explicit CoinWatch(int start) : last_(start) {}
  std::optional<std::string> observe(int balance);

 private:
  int last_;
};

}  // namespace storm
