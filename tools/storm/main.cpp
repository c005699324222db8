// toyshop-storm: plays random-input storms against the game and reports every broken rule.
//   toyshop-storm [-v] [--scripted] SEED:EVENTS [SEED:EVENTS ...]
// -v prints each event and every line the game produces (for replaying one failure).
// --scripted plays the whole game's scripted plays with bursts of random input between their
// steps, in place of random input alone.
// Exit status 0 when every storm kept every rule, 1 when one broke a rule, 2 on a bad command.
#include <iostream>
#include <string>
#include <vector>

#include "storm.h"

int main(int argc, char** argv) {
  std::vector<storm::RunOptions> runs;
  bool verbose = false;
  bool scripted = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-v") {
      verbose = true;
      continue;
    }
    if (a == "--scripted") {
      scripted = true;
      continue;
    }
    const auto spec = storm::parseSpec(a);
    if (!spec) {
      std::cerr << "toyshop-storm: '" << a << "' is not SEED:EVENTS (EVENTS above 0)\n";
      return 2;
    }
    runs.push_back(*spec);
  }
  if (runs.empty()) {
    std::cerr << "usage: toyshop-storm [-v] [--scripted] SEED:EVENTS [SEED:EVENTS ...]\n";
    return 2;
  }
  int status = 0;
  for (storm::RunOptions& o : runs) {
    if (verbose) o.log = &std::cout;
    o.scripted = scripted;
    const storm::RunResult r = storm::run(o);
    std::cout << (scripted ? "scripted storm seed " : "storm seed ") << r.seed << ": " << r.events << " events, "
              << r.frames << " frames, " << r.finishes << " finishes (" << r.awardsForfeit
              << " awards forfeit by leaving early), " << r.failures.size() << " broken rule(s)";
    if (scripted) {
      std::cout << "; games " << r.games << " whole, " << r.gamesCutShort << " cut short (" << r.cutShortForCoins
                << " for want of coins); " << r.bursts << " bursts, "
                << r.derailed << " attempts derailed; scenes finished " << r.scenesFinished << ", "
                << r.finishedWithBursts << " of them with bursts";
    }
    std::cout << "; screens:";
    for (const auto& [name, count] : r.screens) std::cout << ' ' << name << '=' << count;
    std::cout << '\n';
    for (const storm::Failure& f : r.failures) std::cout << "  FAIL " << storm::describe(f) << '\n';
    if (!r.failures.empty()) status = 1;
  }
  std::cout.flush();
  return status;
}
