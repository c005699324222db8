// The toyshop-sim executable: its command line, its streams and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim_helpers.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

class SimBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("toyshop-sim-binary-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs the simulator with `args` (already shell-quoted), standard input from `input`.
  Outcome run(const std::string& args, const std::string& input = "") {
    const fs::path in = write("stdin.txt", input);
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const std::string cmd = std::string("'") + TOYSHOP_SIM + "' " + args + " <'" + in.string() + "' >'" +
                            out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = slurp(out);
    o.err = slurp(err);
    return o;
  }
  fs::path dir_;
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
  struct Row {
    std::string args;
    std::string mentions;  // in the message on standard error
  };
  const std::vector<Row> rows{
      {"--window 100", "WIDTHxHEIGHT"},
      {"--seed x", "--seed"},
      {"--nope", "unknown option '--nope'"},
      {"a.sim b.sim", "only one script"},
      {"missing-script.sim", "cannot read script"},
      {"--assets '" + (dir_ / "no-such-art").string() + "'", "--assets names no folder"},
      {"'" + dir_.string() + "'", "is a folder"},
  };
  for (const Row& r : rows) {
    const Outcome o = run(r.args, "sync\n");
    EXPECT_EQ(o.status, 2) << r.args;
    EXPECT_TRUE(o.out.empty()) << r.args << ": " << o.out;
    EXPECT_NE(o.err.find(r.mentions), std::string::npos) << r.args << ": " << o.err;
  }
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
  for (const auto& e : fs::directory_iterator(dir_)) {
    setAside = setAside || e.path().filename().string().rfind("store.txt.corrupt-", 0) == 0;
  }
  EXPECT_TRUE(setAside);
}

}  // namespace
