// toyshop-storm: plays random-input storms against the game and reports every broken rule.
//   toyshop-storm [-v] [--scripted] SEED:EVENTS [SEED:EVENTS ...]
// -v prints each event and every line the game produces (for replaying one failure).
// --scripted plays the whole game's scripted plays with bursts of random input between their
// steps, in place of random input alone.
// Exit status 0 when every storm kept every rule, 1 when one broke a rule or stopped short of
// its events, 2 on a bad command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "storm.h"

namespace {

cli::Program commandLine(bool& verbose, bool& scripted, std::vector<storm::RunOptions>& runs) {
  cli::Program p;
  p.summary =
      "usage: toyshop-storm [-v] [--scripted] SEED:EVENTS [SEED:EVENTS ...]\n"
      "  plays SEED's stream of EVENTS random inputs against the game and reports each broken rule\n";
  p.options = {
      cli::flag("-v", verbose, "print every event and every line the game produces"),
      cli::flag("--scripted", scripted, "play whole games with bursts of random input between their steps"),
  };
  p.positional = [&runs](const std::string& word) -> std::string {
    const auto run = storm::parseSeedAndEvents(word);
    if (!run) return "'" + word + "' is not SEED:EVENTS (EVENTS above 0)";
    runs.push_back(*run);
    return {};
  };
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<storm::RunOptions> runs;
  bool verbose = false;
  bool scripted = false;
  const cli::Program program = commandLine(verbose, scripted, runs);
  if (cli::asksForHelp(args)) {
    std::cout << cli::usage(program);
    return 0;
  }
  std::string problem = cli::parse(program, args);
  if (problem.empty() && runs.empty()) problem = "no SEED:EVENTS given";
  if (!problem.empty()) {
    std::cerr << "toyshop-storm: " << problem << '\n' << cli::usage(program);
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
    // A storm that stopped early has checked its rules over less than it was asked to.
    if (r.events != o.events) {
      std::cout << "  FAIL seed " << r.seed << ": ran " << r.events << " of " << o.events << " events\n";
      status = 1;
    }
  }
  std::cout.flush();
  return status;
}
