// engine::OutputFile, the tools' writer of pictures, scripts and recordings: a file is whole
// under its name or not there at all, and a failure names the file and the system's reason.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/output_file.h"
#include "engine/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Names in `dir` (and below) that a writer's temporary file would have.
int temporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  }
  return n;
}

const std::string kBytes = std::string(100'000, 'p') + "the end";
constexpr const char* kOld = "the old picture";

struct WriteCase {
  const char* name;
  // Makes what the case needs in `dir` and gives the target to write.
  std::function<fs::path(const fs::path& dir)> prepare;
  const char* fails;  // nullptr: written; else the system's reason
  // Where the bytes must be found afterwards (the target when empty); "-" for nowhere.
  const char* landsIn = "";
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class OutputFileWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(OutputFileWrites, WholeOrNotAtAll) {
  const WriteCase& c = GetParam();
  const engine::TempFolder dir("toyshop-output-");
  ASSERT_TRUE(dir.made());
  const fs::path target = c.prepare(dir.path());
  std::error_code ec;
  const bool hadOld = fs::is_regular_file(target, ec);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = c.fileSizeLimit;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const std::string problem = engine::writeWholeFile(target, kBytes);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  if (c.fails == nullptr) {
    EXPECT_EQ(problem, "");
    const fs::path landed = *c.landsIn ? dir.path() / c.landsIn : target;
    EXPECT_TRUE(std::string(c.landsIn) == "-" || readFile(landed) == kBytes) << landed;
  } else {
    EXPECT_EQ(problem, "cannot write " + target.string() + ": " + c.fails);
    if (hadOld) {
      EXPECT_EQ(readFile(target), kOld) << "the old file is kept as it was";
    }
  }
  EXPECT_EQ(temporaries(dir.path()), 0) << "a temporary file was left";
}

const WriteCase kWriteCases[] = {
    {"NewFile", [](const fs::path& d) { return d / "shot.png"; }, nullptr},
    {"OverAnOldFile", [](const fs::path& d) { writeFile(d / "shot.png", kOld); return d / "shot.png"; }, nullptr},
    {"ThroughALink",
     [](const fs::path& d) {
       fs::create_directory(d / "real");
       fs::create_symlink("real/shot.png", d / "link.png");
       return d / "link.png";
     },
     nullptr, "real/shot.png"},
    {"DevNull", [](const fs::path&) { return fs::path("/dev/null"); }, nullptr, "-"},
    {"DevFull", [](const fs::path&) { return fs::path("/dev/full"); }, "No space left on device"},
    {"AFolder", [](const fs::path& d) { return d; }, "Is a directory"},
    {"InAMissingFolder", [](const fs::path& d) { return d / "no-such" / "shot.png"; }, "No such file or directory"},
    {"FullDiskNewFile", [](const fs::path& d) { return d / "shot.png"; }, "File too large", "", 4096},
    {"FullDiskOverAnOldFile", [](const fs::path& d) { writeFile(d / "shot.png", kOld); return d / "shot.png"; },
     "File too large", "", 4096},
};
INSTANTIATE_TEST_SUITE_P(Engine, OutputFileWrites, ::testing::ValuesIn(kWriteCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The new file takes the old one's place with the old one's permissions.
TEST(OutputFile, KeepsThePermissionsOfTheFileItReplaces) {
  const engine::TempFolder dir("toyshop-output-");
  const fs::path target = dir / "script.sim";
  writeFile(target, kOld);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(engine::writeWholeFile(target, "wait 1\n"), "");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(target), "wait 1\n");
}

// Written in pieces, the file shows up under its name only at the commit; one that is never
// committed (the run failed before it was done) leaves the old file and nothing else.
TEST(OutputFile, AppearsOnlyWhenCommitted) {
  const engine::TempFolder dir("toyshop-output-");
  const fs::path target = dir / "recording.sim";
  writeFile(target, kOld);
  {
    engine::OutputFile file(target);
    ASSERT_TRUE(file.ok()) << file.problem();
    EXPECT_TRUE(file.write("frames 3\n"));
    EXPECT_TRUE(file.write("tap 1 2\n"));
    EXPECT_EQ(readFile(target), kOld);
  }
  EXPECT_EQ(readFile(target), kOld);
  EXPECT_EQ(temporaries(dir.path()), 0);
  {
    engine::OutputFile file(target);
    EXPECT_TRUE(file.write("frames 3\n"));
    EXPECT_TRUE(file.write("tap 1 2\n"));
    EXPECT_TRUE(file.commit()) << file.problem();
  }
  EXPECT_EQ(readFile(target), "frames 3\ntap 1 2\n");
  EXPECT_EQ(temporaries(dir.path()), 0);
}

// A target that cannot be written is known when the file is opened, before anything is made to
// go in it; a write after a failure does nothing.
TEST(OutputFile, SaysAtOnceWhenTheTargetCannotBeWritten) {
  const engine::TempFolder dir("toyshop-output-");
  engine::OutputFile file(dir / "no-such" / "shot.png");
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.problem(), "cannot write " + (dir / "no-such" / "shot.png").string() + ": No such file or directory");
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.commit());
}

}  // namespace
