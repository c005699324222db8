// The command lines of the scripts in tools/ (shell, and the particle definitions' Python): each
// answers --help with its usage and nothing else (no build, no run, no file written), and
// refuses a mistake with one line on standard error that names it, before it builds, runs or
// writes anything. And what measure-window makes of a scene's runs, which its own run under Xvfb
// takes a quarter of an hour to reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// What measure-window makes of a scene's runs: a line for each goal the medians miss, none when
// all are met. Each runs line: the game's core and main-thread shares and fps, plain-boxes' the
// same, and the main threads' ratio.
struct GoalCase {
  const char* scene;
  std::vector<std::string> runs;
  std::vector<std::string> misses;
};

TEST(MeasureWindowGoals, EachMissedMedianIsALineAndOnlyThose) {
  const GoalCase cases[] = {
      {"title", {"5.7 5.5 60.1 5.4 5.4 60.1 1.02", "6.1 6.0 60.1 5.9 5.9 60.1 1.02", "9.9 9.8 60.0 8.0 8.0 60.1 1.23"}, {}},
      // The medians, not any one run: one run of 30% and one of 40 fps move nothing.
      {"doll", {"8.4 8.2 60.1 7.5 7.5 60.2 1.10", "30 29 40 7.5 7.5 60.2 3.9", "8.0 7.9 60.1 7.0 6.9 60.2 1.14"}, {}},
      {"title", {"14.9 14.8 60.1 7 7 60.1 2.0", "15 15 60.1 7 7 60.1 2.0", "16 16 60.1 7 7 60.1 2.0"},
       {"the title costs 15% of a core, not under 15%"}},
      {"title", {"10 10 60 5 5 60 2", "30 30 60 15 15 60 2"}, {"the title costs 20% of a core, not under 15%"}},
      {"tiger", {"26 26 60.1 20 20 60.1 1.3"}, {"the tiger scene costs 26% of a core, not under 25%"}},
      {"doll", {"24.9 24 59.5 12 12 60.1 2.0"}, {}},
      {"doll", {"25 24 59.4 11 11 60.1 2.1"},
       {"the doll scene costs 25% of a core, not under 25%",
        "doll: the game's main thread is 2.1 times plain-boxes', more than twice", "doll: 59.4 frames a second, not 60"}},
  };
  const engine::TempFolder dir{"toyshop-goals-"};
  const fs::path figures = fs::path(TOYSHOP_SOURCE_DIR) / "tools/measure/figures.sh";
  for (const GoalCase& c : cases) {
    std::string text;
    for (const std::string& r : c.runs) text += r + "\n";
    std::ofstream(dir.path() / "scene.runs") << text;
    const Outcome o = program_test::run(
        "bash", "-c '. \"" + figures.string() + "\" && goal_misses " + c.scene + " scene.runs'", dir.path());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(linesOf(o.out), c.misses) << c.scene << ":\n" << text;
  }
}

}  // namespace
