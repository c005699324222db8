// toyshop-sim [--window WxH] [--store FILE] [--assets DIR] [--seed N] [SCRIPT]
//
// Runs the game headless and executes the commands of SCRIPT (or standard input), one a line.
// Standard output carries only the trace and the answers to commands; everything else goes to
// standard error.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "simulator.h"

namespace {

constexpr const char* kUsage =
    "usage: toyshop-sim [--window WxH] [--store FILE] [--assets DIR] [--seed N] [SCRIPT]\n";

}  // namespace

int main(int argc, char** argv) {
  // The trace is flushed line by line anyway; the C streams are not used.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") {
      std::cerr << kUsage;
      return 0;
    }
  }
  std::string problem;
  std::optional<sim::Options> options = sim::parseOptions(args, problem);
  if (!options) {
    std::cerr << "toyshop-sim: " << problem << '\n' << kUsage;
    return 2;
  }

  std::ifstream file;
  if (!options->script.empty()) {
    file.open(options->script);
    if (!file) {
      std::cerr << "toyshop-sim: cannot read script " << options->script << '\n';
      return 2;
    }
  }
  std::istream& in = options->script.empty() ? std::cin : static_cast<std::istream&>(file);

  sim::Simulator simulator(std::move(*options), std::cout, std::cerr);
  if (simulator.engine().store().inUseElsewhere()) return 2;
  return simulator.run(in);
}
