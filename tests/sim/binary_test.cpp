// The toyshop-sim executable: its command line, its streams and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/temp_folder.h"
#include "program_run.h"
#include "sim_helpers.h"

namespace {

namespace fs = std::filesystem;

using program_test::Outcome;

class SimBinary : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }
  // Runs the simulator with `args` (already shell-quoted), standard input from `input`.
  Outcome run(const std::string& args, const std::string& input = "") {
    return program_test::run(TOYSHOP_SIM, args, dir_.path(), "", input);
  }
  const engine::TempFolder dir_{"toyshop-sim-binary-"};
};

TEST_F(SimBinary, RunsAScriptFileAndKeepsStdoutToTheProtocol) {
  const fs::path script = write("play.sim", "# start\nwait 1\nbogus command\nstate\nsync\n");
  const Outcome o = run("--window 720x1280 '" + script.string() + "'");
  EXPECT_EQ(o.status, 1);
  const auto lines = simtest::parseOutput(o.out);
  ASSERT_FALSE(lines.empty());
  for (const simtest::Line& l : lines) {
    EXPECT_TRUE(!l.time.empty() || l.text.rfind("error ", 0) == 0) << "stray output: " << l.text;
  }
  const auto err = simtest::firstStartingWith(lines, "error ");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->text, "error 3 unknown command 'bogus'");
  const auto state = simtest::firstStartingWith(lines, "state ");
  ASSERT_TRUE(state);
  EXPECT_NE(state->text.find("ResolutionSize=720,1280"), std::string::npos);
  EXPECT_EQ(lines.back().text, "ok 60");
  EXPECT_EQ(lines.back().time, "1.000");
}

TEST_F(SimBinary, ReadsStandardInputWithoutAScript) {
  const Outcome o = run("", "frames 3\nsync\n");
  EXPECT_EQ(o.status, 0);
  const auto lines = simtest::parseOutput(o.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "ok 3");
  EXPECT_EQ(lines.back().time, "0.050");
  EXPECT_EQ(lines.front().text, "log debug main engine_app_init");
}

TEST_F(SimBinary, RefusesABadCommandLineOnStandardError) {
  using program_test::Row;
  const auto refused = [](std::string args, std::string mentions) {
    return Row(std::move(args), 2, &Outcome::err, std::move(mentions));
  };
  program_test::expectRows(TOYSHOP_SIM,
                           {
                               refused("--window 100", "WIDTHxHEIGHT"),
                               refused("--seed x", "--seed"),
                               refused("--nope", "unknown option '--nope'"),
                               refused("a.sim b.sim", "only one script"),
                               refused("missing-script.sim", "cannot read script"),
                               refused("--assets '" + (dir_ / "no-such-art").string() + "'",
                                       "--assets names no folder"),
                               refused("'" + dir_.path().string() + "'", "is a folder"),
                           },
                           dir_.path());
}

TEST_F(SimBinary, AnswersHelpOnStandardOutput) {
  for (const char* args : {"--help", "-h"}) {
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 0) << args;
    EXPECT_EQ(o.out.rfind("usage: toyshop-sim", 0), 0u) << args << ": " << o.out;
  }
}

TEST_F(SimBinary, StoreTroubleGoesToStandardErrorOnly) {
  const fs::path store = write("store.txt", "not a store\n");
  const Outcome o = run("--store '" + store.string() + "'", "frames 1\nsync\n");
  EXPECT_EQ(o.status, 0);
  for (const simtest::Line& l : simtest::parseOutput(o.out)) EXPECT_FALSE(l.time.empty()) << "stray output: " << l.text;
  EXPECT_EQ(simtest::parseOutput(o.out).back().text, "ok 1");
  EXPECT_NE(o.err.find(store.string()), std::string::npos) << o.err;
  // The file named by --store was the one read: it has been set aside.
  EXPECT_FALSE(fs::exists(store));
  bool setAside = false;
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    setAside = setAside || e.path().filename().string().rfind("store.txt.corrupt-", 0) == 0;
  }
  EXPECT_TRUE(setAside);
}

}  // namespace
