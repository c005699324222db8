// The toyshop-sim executable: its command line, its streams and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/temp_folder.h"
#include "program_run.h"
#include "sim_helpers.h"

namespace {

namespace fs = std::filesystem;

using program_test::Outcome;

// Every test gets a fresh fixture and so an empty folder of its own, which is handed to each run.
// The tests lean on this: the failure cases take anything found in the folder as left behind, and
// the store test searches it for the renamed file.
class SimBinary : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned and a program can read it at once.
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
    // A line without a time stamp is allowed only if it reports a script error.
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
  // Three frames of 1/60 s make 0.050 s. The first line checked below comes from the launch, which
  // is traced before the script's own commands.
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
  // The member pointer picks the stream to search, so a message on standard output would not
  // satisfy a row. Status 2 means a refused command line, as against 1 for a run that met errors.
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

// What the simulator could not read or write is an error with the system's reason, the exit
// status is not 0, and no cut picture is left under the asked name.
TEST_F(SimBinary, FailedReadsAndWritesAreReported) {
  struct Case {
    const char* name;
    std::string args;
    std::string input;
    std::optional<rlim_t> fileSizeLimit;
    std::string says;  // on standard output
  };
  // The paths make the system itself fail: /dev/full opens but refuses each write, /dev/zero never
  // yields a newline, so only the length limit ends the read, and /proc/self/mem opens but cannot
  // be read at its start. The 2048 limit stands in for a full disk.
  const Case cases[] = {
      {"a picture on a full device", "", "shot /dev/full\nsync\n", std::nullopt,
       "error 1 cannot write the picture /dev/full: No space left on device"},
      {"a picture on a full disk", "", "shot shot.png\nsync\n", 2048,
       "error 1 cannot write the picture shot.png: File too large"},
      {"a picture into a folder", "", "shot .\nsync\n", std::nullopt,
       "error 1 cannot write the picture .: Is a directory"},
      {"a script of one endless line", "/dev/zero", "", std::nullopt,
       "error 1 the line is longer than 1048576 bytes"},
      {"a script that cannot be read", "/proc/self/mem", "", std::nullopt,
       "error 1 the script cannot be read: Input/output error; it stops here"},
      {"a huge window", "--window 2147483647x2147483647", "shot shot.png\n", std::nullopt,
       "error 1 cannot write the picture shot.png: 2147483647 x 2147483647 pixels is more than the renderer can hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = program_test::run(TOYSHOP_SIM, c.args, dir_.path(), "", c.input, c.fileSizeLimit);
    if (o.out.find("shot needs the renderer") != std::string::npos) continue;  // built without SDL2: no pictures
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << o.out;
    // No case puts a file here itself, so any entry is a remnant of a failed write, whatever its
    // name. The err file below is created only after this loop for the same reason.
    for (const auto& e : fs::directory_iterator(dir_.path())) ADD_FAILURE() << "left behind: " << e.path();
  }
  // The trace itself on a full device: the run stops and says so.
  const fs::path err = dir_ / "err";
  // This command is built by hand because standard output itself has to go to /dev/full.
  // std::system returns a wait status, which must be decoded before it is compared with 1.
  const std::string line = "'" + std::string(TOYSHOP_SIM) + "' >/dev/full 2>'" + err.string() + "' <<'EOF'\nsync\nEOF";
  const int raw = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_NE(program_test::slurp(err).find("toyshop-sim: cannot write the output: No space left on device"),
            std::string::npos)
      << program_test::slurp(err);
}

TEST_F(SimBinary, AnswersHelpOnStandardOutput) {
  // A help word asks for the usage wherever it stands, after a mistake or in a value's place.
  for (const char* args : {"--help", "-h", "--nope --help", "--window -h"}) {
    // Without the help word, "--nope" would be refused with status 2.
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 0) << args;
    EXPECT_EQ(o.out.rfind("usage: toyshop-sim", 0), 0u) << args << ": " << o.out;
    EXPECT_NE(o.out.find("\n  --seed N      the seed of the one random source"), std::string::npos) << o.out;
    EXPECT_EQ(o.err, "") << args;
  }
}

TEST_F(SimBinary, StoreTroubleGoesToStandardErrorOnly) {
  // An unreadable store does not fail the run: the status stays 0 and the frame is still played.
  const fs::path store = write("store.txt", "not a store\n");
  const Outcome o = run("--store '" + store.string() + "'", "frames 1\nsync\n");
  EXPECT_EQ(o.status, 0);
  for (const simtest::Line& l : simtest::parseOutput(o.out)) EXPECT_FALSE(l.time.empty()) << "stray output: " << l.text;
  EXPECT_EQ(simtest::parseOutput(o.out).back().text, "ok 1");
  EXPECT_NE(o.err.find(store.string()), std::string::npos) << o.err;
  // The file named by --store was the one read: it has been set aside.
  EXPECT_FALSE(fs::exists(store));
  bool setAside = false;
  // Only the start of the new name is compared, as what follows "corrupt-" is not fixed by this
  // test.
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    setAside = setAside || e.path().filename().string().rfind("store.txt.corrupt-", 0) == 0;
  }
  EXPECT_TRUE(setAside);
}

}  // namespace
