// The command lines of the scripts in tools/ (shell, and the particle definitions' Python): each
// answers --help with its usage and nothing else (no build, no run, no file written), and
// refuses a mistake with one line on standard error that names it, before it builds, runs or
// writes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/temp_folder.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using program_test::Outcome;

struct ToolCase {
  const char* tool;  // its path in the source tree
  std::vector<std::pair<std::string, std::string>> refusals;  // arguments, what the line must say
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ShellTool : public ::testing::TestWithParam<ToolCase> {
 protected:
  fs::path tool() const { return fs::path(TOYSHOP_SOURCE_DIR) / GetParam().tool; }
  std::string name() const { return fs::path(GetParam().tool).filename().string(); }
  const engine::TempFolder cwd_{"toyshop-shell-tool-"};
};

TEST_P(ShellTool, AnswersHelpWithItsUsageAlone) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome o = program_test::run(tool().string(), help, cwd_.path());
    EXPECT_EQ(o.status, 0) << help << ": " << o.err;
    EXPECT_EQ(o.out.rfind(std::string("usage: ") + GetParam().tool + " ", 0), 0u) << help << ":\n" << o.out;
    EXPECT_EQ(o.err, "") << help << ": it did more than print its usage";
  }
}

TEST_P(ShellTool, RefusesAMistakeInOneLineThatNamesIt) {
  for (const auto& [args, says] : GetParam().refusals) {
    const Outcome o = program_test::run(tool().string(), args, cwd_.path());
    EXPECT_EQ(o.status, 2) << "'" << args << "': " << o.err;
    EXPECT_EQ(o.out, "") << "'" << args << "'";
    const std::vector<std::string> lines = linesOf(o.err);
    ASSERT_EQ(lines.size(), 1u) << "'" << args << "':\n" << o.err;
    EXPECT_EQ(lines[0].rfind(name() + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(says), std::string::npos) << "'" << args << "' should say '" << says << "': " << lines[0];
  }
}

// A folder that is not there, named relative to the run's own folder.
const std::string kNoFolder = "no-such-folder";

const ToolCase kTools[] = {
    {"tools/install-deps", {{"--all", "unknown argument '--all'"}}},
    {"tools/particle-definitions", {{"--write", "unknown argument '--write'"}}},
    {"tools/docs-pictures",
     {{"--build", "--build needs a folder"},
      {"--build " + kNoFolder, "--build names no folder: " + kNoFolder},
      {"docs", "unknown argument 'docs'"}}},
    {"tools/storm/million-events",
     {{"--fast", "unknown option '--fast'"},
      {"seven", "FIRST_SEED wants a number from 0 to 4294967292, got 'seven'"},
      {"4294967293", "got '4294967293'"},
      {"1 5", "one FIRST_SEED only, got '1' and '5'"},
      {"--build", "--build needs a folder"},
      {"--build " + kNoFolder, "--build names no folder: " + kNoFolder}}},
    {"tools/measure-window",
     {{"--runs", "--runs needs a value"},
      {"--runs 0", "--runs wants a whole number from 1 to 9999, got '0'"},
      {"--runs three", "got 'three'"},
      {"--seconds -1", "--seconds wants a number of seconds above 0, got '-1'"},
      {"--seconds", "--seconds needs a value"},
      {"--scenes doll,cat", "no scene called 'cat'"},
      {"--build " + kNoFolder, "--build names no folder: " + kNoFolder},
      {"--out", "--out needs a value"},
      {"--out ''", "--out wants a folder"},
      {"--fast", "unknown argument '--fast'"}}},
};

INSTANTIATE_TEST_SUITE_P(Tools, ShellTool, ::testing::ValuesIn(kTools), [](const auto& param_info) {
  std::string name = fs::path(param_info.param.tool).filename().string();
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
});

}  // namespace
