// toyshop-whole-script: writes the whole game's simulator script, or with --asset-names the
// list of the art its play uses, to standard output or to FILE when one is named.
//   toyshop-whole-script [--asset-names] [FILE]
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/output_file.h"

#include "plays/asset_names.h"
#include "plays/whole_game.h"

namespace {

cli::Program commandLine(bool& assetNames, std::string& file) {
  cli::Program p;
  p.summary =
      "usage: toyshop-whole-script [--asset-names] [FILE]\n"
      "  writes the whole game's toyshop-sim script (kept as tools/sim/whole-game.sim) to FILE or to\n"
      "  standard output\n";
  p.options = {
      cli::flag("--asset-names", assetNames,
                "the list of the art its play uses instead (kept as tools/play/asset-names.txt)"),
  };
  p.positional = [&file](const std::string& word) -> std::string {
    if (word.empty()) return "an empty FILE";
    if (!file.empty()) return "one FILE at most, got '" + file + "' and '" + word + "'";
    file = word;
    return {};
  };
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool assetNames = false;
  std::string file;
  const cli::Program program = commandLine(assetNames, file);
  if (cli::asksForHelp(args)) {
    std::cout << cli::usage(program);
    return 0;
  }
  if (const std::string problem = cli::parse(program, args); !problem.empty()) {
    std::cerr << "toyshop-whole-script: " << problem << '\n' << cli::usage(program);
    return 2;
  }
  const std::string text = assetNames ? plays::wholeGameAssetNames() : plays::wholeGameScript();
  if (file.empty()) {
    errno = 0;
    std::cout << text << std::flush;
    if (!std::cout) {
      const int err = errno;  // the stream keeps no reason; the failed write left it here
      std::cerr << "toyshop-whole-script: cannot write standard output"
                << (err != 0 ? ": " + engine::systemReason(err) : std::string()) << '\n';
      return 1;
    }
    return 0;
  }
  if (const std::string problem = engine::writeWholeFile(file, text); !problem.empty()) {
    std::cerr << "toyshop-whole-script: " << problem << '\n';
    return 1;
  }
  return 0;
}
