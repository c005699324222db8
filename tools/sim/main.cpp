// toyshop-sim [--window WxH] [--store FILE] [--assets DIR] [--seed N] [SCRIPT]
//
// Runs the game headless and executes the commands of SCRIPT (or standard input), one a line.
// Standard output carries only the trace and the answers to commands; everything else goes to
// standard error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "simulator.h"

namespace {

// A folder where a file is wanted opens as a stream on Linux and reads as empty, so a mistyped
// path would run nothing and exit 0; it is refused here instead.
std::string pathProblem(const sim::Options& o) {
  std::error_code ec;
  if (!o.assets.empty() && !std::filesystem::is_directory(o.assets, ec)) {
    return "--assets names no folder: " + o.assets.string();
  }
  if (!o.script.empty() && std::filesystem::is_directory(o.script, ec)) {
    return "the script " + o.script.string() + " is a folder";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // The trace is flushed line by line anyway; the C streams are not used.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::asksForHelp(args)) {
    std::cout << sim::usage();
    return 0;
  }
  std::string problem;
  std::optional<sim::Options> options = sim::parseOptions(args, problem);
  if (options) problem = pathProblem(*options);
  if (!options || !problem.empty()) {
    std::cerr << "toyshop-sim: " << problem << '\n' << sim::usage();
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
  return simulator.run(in);
}
