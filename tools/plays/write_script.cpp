// toyshop-whole-script: writes the whole game's simulator script, or with --asset-names the
// list of the art its play uses, to standard output or to FILE when one is named.
//   toyshop-whole-script [--asset-names] [FILE]
#include <cerrno>
#include <iostream>
#include <string>

#include "engine/output_file.h"

#include "plays/asset_names.h"
#include "plays/whole_game.h"

namespace {

constexpr const char* kUsage =
    "usage: toyshop-whole-script [--asset-names] [FILE]\n"
    "  writes the whole game's toyshop-sim script (kept as tools/sim/whole-game.sim) to FILE or to\n"
    "  standard output; with --asset-names, the list of the art its play uses instead (kept as\n"
    "  tools/play/asset-names.txt)\n";

}  // namespace

int main(int argc, char** argv) {
  bool assetNames = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--asset-names") {
      assetNames = true;
    } else if (a.size() > 1 && a[0] == '-') {
      std::cerr << "toyshop-whole-script: unknown option '" << a << "'\n" << kUsage;
      return 2;
    } else if (!file.empty() || a.empty()) {
      std::cerr << "toyshop-whole-script: " << (a.empty() ? "an empty FILE" : "one FILE at most, got '" + file +
                                                                               "' and '" + a + "'")
                << '\n' << kUsage;
      return 2;
    } else {
      file = a;
    }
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
