// The key-value store: defaults, persistence, refused keys, what it reads of damaged files,
// paths that are not regular files, the lock of one process at a time, write failures, and
// durability against a writer killed at arbitrary moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// The file the writer makes of these values.
std::string storeText(const std::map<std::string, int>& values) {
  std::string text = "toyshop-store 1\n";
  for (const auto& [key, value] : values) text += key + " " + std::to_string(value) + "\n";
  return text + "=end " + std::to_string(values.size()) + "\n";
}

// Standard error into a pipe for a while: a pipe, unlike gtest's capture file, is no file that
// a file-size limit would cut short.
class StderrPipe {
 public:
  StderrPipe() {
    if (::pipe(fds_) != 0) return;
    saved_ = ::dup(2);
    ::dup2(fds_[1], 2);
  }
  ~StderrPipe() { take(); }
  std::string take() {
    if (saved_ < 0) return text_;
    ::dup2(saved_, 2);
    ::close(saved_);
    ::close(fds_[1]);
    saved_ = -1;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds_[0], buf, sizeof buf)) > 0;) text_.append(buf, static_cast<std::size_t>(n));
    ::close(fds_[0]);
    return text_;
  }

 private:
  int fds_[2] = {-1, -1};
  int saved_ = -1;
  std::string text_;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.made());
    dir_ = folder_.path();
    file_ = dir_ / "save.txt";
  }
  // The names in the folder that start with `prefix`.
  std::vector<std::string> namesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().filename().string());
    }
    return out;
  }
  engine::TempFolder folder_{"toyshop-store-"};
  fs::path dir_;
  fs::path file_;
};

TEST_F(StoreTest, MissingKeysGiveTheDefault) {
  const struct {
    const char* key;
    int def;
  } cases[] = {{"coins", 0}, {"coins", 250}, {"level_7", -1}, {"x", 2147483647}};
  KeyValueStore onDisk(file_);
  KeyValueStore inMemory({});
  for (const auto& c : cases) {
    EXPECT_EQ(onDisk.getIntegerForKey(c.key, c.def), c.def) << c.key;
    EXPECT_EQ(inMemory.getIntegerForKey(c.key, c.def), c.def) << c.key;
  }
  EXPECT_FALSE(fs::exists(file_)) << "reading alone must not create the file";
}

TEST_F(StoreTest, ValuesPersistAcrossInstances) {
  const struct {
    const char* key;
    int value;
  } sets[] = {{"coins", 120}, {"level_3", 1}, {"neg", -45}, {"big", 2147483647}, {"small", -2147483647 - 1},
              {"coins", 95}};  // the last set of a key wins
  {
    KeyValueStore s(file_);
    for (const auto& c : sets) ASSERT_TRUE(s.setIntegerForKey(c.key, c.value));
    ASSERT_TRUE(s.setBoolForKey("music_on", true));
    ASSERT_TRUE(s.setBoolForKey("sound_on", false));
  }
  KeyValueStore again(file_);
  EXPECT_EQ(again.getIntegerForKey("coins", 0), 95);
  EXPECT_EQ(again.getIntegerForKey("level_3", 0), 1);
  EXPECT_EQ(again.getIntegerForKey("neg", 0), -45);
  EXPECT_EQ(again.getIntegerForKey("big", 0), 2147483647);
  EXPECT_EQ(again.getIntegerForKey("small", 0), -2147483647 - 1);
  EXPECT_EQ(again.getIntegerForKey("music_on", 7), 1);
  EXPECT_EQ(again.getIntegerForKey("sound_on", 7), 0);
  EXPECT_FALSE(again.setAsidePath().has_value());
}

TEST_F(StoreTest, CreatesTheFoldersOfANewSaveFile) {
  const fs::path nested = dir_ / "user" / "data" / "save.txt";
  ASSERT_TRUE(KeyValueStore(nested).setIntegerForKey("coins", 4));
  EXPECT_EQ(KeyValueStore(nested).peek("coins"), 4);
}

TEST_F(StoreTest, BoolsReadBackAsOneAndZero) {
  KeyValueStore s({});
  for (const bool b : {true, false, true}) {
    ASSERT_TRUE(s.setBoolForKey("flag", b));
    EXPECT_EQ(s.getIntegerForKey("flag", 42), b ? 1 : 0);
  }
}

TEST_F(StoreTest, TraceShowsEachRequest) {
  std::vector<std::string> trace;
  KeyValueStore s(file_);
  s.setTrace([&](const std::string& l) { trace.push_back(l); });
  s.getIntegerForKey("coins", 5);
  s.setIntegerForKey("coins", -3);
  s.getIntegerForKey("coins", 5);
  s.setBoolForKey("ad_free", true);
  s.setBoolForKey("ad_free", false);
  s.flush();
  EXPECT_EQ(trace, (std::vector<std::string>{"store get-int coins 5 -> 5", "store set-int coins -3",
                                             "store get-int coins 5 -> -3", "store set-bool ad_free true",
                                             "store set-bool ad_free false", "store flush"}));
}

TEST_F(StoreTest, RefusedKeysLeaveTheFileUntouched) {
  {
    KeyValueStore s(file_);
    ASSERT_TRUE(s.setIntegerForKey("coins", 10));
  }
  const std::string before = readFile(file_);
  const std::string refused[] = {"", "two words", "a=b", std::string(201, 'k'), "tab\there", "line\nbreak",
                                 "del\x7f", "caf\xc3\xa9"};
  {
  KeyValueStore s(file_);
  std::vector<std::string> trace;
  s.setTrace([&](const std::string& l) { trace.push_back(l); });
  for (const auto& key : refused) {
    EXPECT_FALSE(KeyValueStore::validKey(key)) << key;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s.setIntegerForKey(key, 1)) << key;
    EXPECT_FALSE(s.setBoolForKey(key, true)) << key;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("refused"), std::string::npos) << key << ": " << err;
    EXPECT_FALSE(s.peek(key).has_value()) << key;
    EXPECT_EQ(readFile(file_), before) << key;
  }
  EXPECT_TRUE(trace.empty());
  // The edges of what is allowed.
  for (const std::string& key : {std::string(200, 'k'), std::string("!~"), std::string("a-b.c_d")}) {
    EXPECT_TRUE(KeyValueStore::validKey(key)) << key;
    EXPECT_TRUE(s.setIntegerForKey(key, 3)) << key;
  }
  }
  KeyValueStore again(file_);
  EXPECT_EQ(again.peek(std::string(200, 'k')), 3);
  EXPECT_EQ(again.peek("coins"), 10);
}

// What a file at the store's path loads as. The writer's own form and the harmless forms of a
// hand edit load as they are; a line that cannot be read is skipped with a warning naming it,
// the good keys load, and the file as it was is copied aside before it is written again clean;
// a file with nothing readable in it, or not in this format at all, is moved aside whole.
enum class Outcome { Clean, Copied, Moved };

struct FileCase {
  const char* name;
  std::string content;
  std::map<std::string, int> loaded;
  Outcome outcome;
  std::vector<std::string> warnings;  // each appears on standard error, after the file's name
  // The file is as large as a store may be: a set that would make it larger is refused with a
  // message, and the file stays as it is, loadable.
  bool full = false;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class StoreFile : public StoreTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(StoreFile, LoadsWhatCanBeRead) {
  const FileCase& c = GetParam();
  if (c.full) {
    ASSERT_EQ(c.content.size(), std::size_t{1} << 20);
  }
  writeFile(file_, c.content);
  std::string err;
  {
    ::testing::internal::CaptureStderr();
    KeyValueStore s(file_);
    err = ::testing::internal::GetCapturedStderr();
    for (const auto& [key, value] : c.loaded) EXPECT_EQ(s.peek(key), value) << key;
    EXPECT_EQ(s.getIntegerForKey("absent", 33), 33);
    for (const std::string& w : c.warnings) {
      EXPECT_NE(err.find("store: " + file_.string() + ", " + w), std::string::npos) << w << " in:\n" << err;
    }
    if (c.outcome == Outcome::Clean) {
      EXPECT_EQ(err, "");
      EXPECT_FALSE(s.setAsidePath().has_value());
      EXPECT_EQ(readFile(file_), c.content) << "a clean load writes nothing";
    } else {
      ASSERT_TRUE(s.setAsidePath().has_value()) << err;
      const fs::path aside = *s.setAsidePath();
      EXPECT_EQ(aside.parent_path(), file_.parent_path());
      EXPECT_EQ(aside.filename().string().rfind("save.txt.corrupt-", 0), 0u) << aside;
      EXPECT_EQ(readFile(aside), c.content) << "the file as it was is kept";
      EXPECT_NE(err.find(aside.string()), std::string::npos) << err;
      if (c.outcome == Outcome::Copied) {
        EXPECT_EQ(readFile(file_), storeText(c.loaded)) << "written again with the good keys only";
      } else {
        EXPECT_TRUE(c.loaded.empty());
        EXPECT_FALSE(fs::exists(file_));
      }
    }
    const std::string before = readFile(file_);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(s.setIntegerForKey("coins", 8));
    const std::string setErr = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.peek("coins"), 8) << "kept in memory, saved or not";
    if (c.full) {
      EXPECT_NE(setErr.find("could not save " + file_.string() + ": it would be "), std::string::npos) << setErr;
      EXPECT_NE(setErr.find("over the 1 MB a store may be"), std::string::npos) << setErr;
      EXPECT_TRUE(readFile(file_) == before) << "the file is kept as it was";
    } else {
      EXPECT_EQ(setErr, "");
    }
  }
  // The next start reads a clean file: the good keys, the new value, nothing set aside again.
  std::map<std::string, int> expected = c.loaded;
  if (!c.full) expected["coins"] = 8;
  ::testing::internal::CaptureStderr();
  KeyValueStore again(file_);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(again.setAsidePath().has_value());
  EXPECT_TRUE(readFile(file_) == storeText(expected));
  if (c.full) {
    EXPECT_EQ(again.peek("coins"), std::nullopt);
  }
}

// A store padded with blank lines to `bytes` in all.
std::string paddedTo(std::size_t bytes) {
  const std::string head = "toyshop-store 1\ncoins 5\n";
  const std::string tail = "=end 1\n";
  return head + std::string(bytes - head.size() - tail.size(), '\n') + tail;
}

// Entries whose store file, as the writer writes it, is exactly `bytes` long.
std::map<std::string, int> entriesFilling(std::size_t bytes) {
  // The writer's file: its first line, "KEY 1\n" a key, and "=end COUNT\n".
  const auto fileSize = [](long long entryBytes, std::size_t count) {
    return 16 + entryBytes + 6 + static_cast<long long>(std::to_string(count).size());
  };
  const auto want = static_cast<long long>(bytes);
  std::map<std::string, int> values;
  long long entryBytes = 0;
  char key[16];
  // Keys of 8 characters while a last key of a few can still take up what is left.
  for (int n = 0; want - fileSize(entryBytes + 11, values.size() + 2) >= 6; ++n) {
    std::snprintf(key, sizeof key, "k%07d", n);
    values[key] = 1;
    entryBytes += 11;
  }
  const long long left = want - fileSize(entryBytes, values.size() + 1);
  values[std::string(static_cast<std::size_t>(left - 3), 'z')] = 1;
  return values;
}
const std::map<std::string, int> kOneMegabyteOfEntries = entriesFilling(1 << 20);

using namespace std::string_literals;
const FileCase kFileCases[] = {
    // The writer's form and what a hand edit harmlessly makes of it.
    {"Documented", "toyshop-store 1\ncoins 5\nend 7\n=end 2\n", {{"coins", 5}, {"end", 7}}, Outcome::Clean, {}},
    {"EmptyStore", "toyshop-store 1\n=end 0\n", {}, Outcome::Clean, {}},
    {"CrLf", "toyshop-store 1\r\nCoinScore 300\r\nLevelNumber4 1\r\n=end 2\r\n",
     {{"CoinScore", 300}, {"LevelNumber4", 1}}, Outcome::Clean, {}},
    {"ByteOrderMark", "\xEF\xBB\xBFtoyshop-store 1\nCoinScore 300\n=end 1\n", {{"CoinScore", 300}}, Outcome::Clean, {}},
    {"Blanks", "  toyshop-store 1 \nCoinScore   300 \t\n\n LevelNumber1 1\n=end  2  \n\n",
     {{"CoinScore", 300}, {"LevelNumber1", 1}}, Outcome::Clean, {}},
    {"RepeatedKey", "toyshop-store 1\ncoins 5\ncoins 6\n=end 2\n", {{"coins", 6}}, Outcome::Clean, {}},
    {"CountWithoutLineEnd", "toyshop-store 1\ncoins 5\n=end 1", {{"coins", 5}}, Outcome::Clean, {}},
    {"NegativeValue", "toyshop-store 1\nCoinScore -40\n=end 1\n", {{"CoinScore", -40}}, Outcome::Clean, {}},
    {"CrOnly", "toyshop-store 1\rCoinScore 300\rLevelNumber4 1\r=end 2\r", {{"CoinScore", 300}, {"LevelNumber4", 1}},
     Outcome::Clean, {}},
    {"ExactlyOneMegabyte", paddedTo(1 << 20), {{"coins", 5}}, Outcome::Clean, {}},
    {"ExactlyOneMegabyteOfEntries", storeText(kOneMegabyteOfEntries), kOneMegabyteOfEntries, Outcome::Clean, {}, true},
    // Some lines cannot be read: the others load.
    {"PlusSign", "toyshop-store 1\nCoinScore +500\nLevelNumber1 1\n=end 2\n", {{"LevelNumber1", 1}}, Outcome::Copied,
     {"line 2 skipped: its value is not a whole number"}},
    {"Beyond32Bits", "toyshop-store 1\nCoinScore 4294967296\nLevelNumber1 1\nLevelNumber2 -2147483649\n=end 3\n",
     {{"LevelNumber1", 1}}, Outcome::Copied, {"line 2 skipped: its value", "line 4 skipped: its value"}},
    {"NoValue", "toyshop-store 1\nCoinScore\nLevelNumber1 1\n=end 2\n", {{"LevelNumber1", 1}}, Outcome::Copied,
     {"line 2 skipped: it has no value"}},
    {"ThreeWords", "toyshop-store 1\nCoinScore 5 6\nLevelNumber1 1\n=end 2\n", {{"LevelNumber1", 1}}, Outcome::Copied,
     {"line 2 skipped: it has more than a key and a value"}},
    {"BadKeys", "toyshop-store 1\nCoin=Score 5\nCoin\0Score 5\ncaf\xc3\xa9 1\nLevelNumber1 1\n=end 4\n"s,
     {{"LevelNumber1", 1}}, Outcome::Copied, {"line 2 skipped: its key", "line 3 skipped: its key", "line 4 skipped"}},
    {"NoHeader", "CoinScore 500\nLevelNumber2 1\n", {{"CoinScore", 500}, {"LevelNumber2", 1}}, Outcome::Copied,
     {"the first line is not \"toyshop-store 1\"", "the closing count line is missing"}},
    {"SecondHeader", "toyshop-store 1\ncoins 5\ntoyshop-store 1\n=end 2\n", {{"coins", 5}}, Outcome::Copied,
     {"line 3 skipped: a second first line"}},
    {"NoCountLine", "toyshop-store 1\ncoins 5\n", {{"coins", 5}}, Outcome::Copied, {"the closing count line is missing"}},
    {"CountTooHigh", "toyshop-store 1\ncoins 5\n=end 2\n", {{"coins", 5}}, Outcome::Copied,
     {"line 3: the closing count says 2 entries but there are 1"}},
    {"CountUnreadable", "toyshop-store 1\ncoins 5\n=end x\n", {{"coins", 5}}, Outcome::Copied,
     {"line 3: the closing count cannot be read"}},
    {"LinesAfterCount", "toyshop-store 1\n=end 0\ncoins 5\n", {{"coins", 5}}, Outcome::Copied,
     {"line 2 skipped: a count line before the end", "the closing count line is missing"}},
    {"CrOnlyWithABadLine", "toyshop-store 1\rCoinScore +5\rLevelNumber1 1\r=end 2\r", {{"LevelNumber1", 1}},
     Outcome::Copied, {"line 2 skipped: its value"}},
    {"LastLineCutShort", "toyshop-store 1\nLevelNumber1 1\nCoinScore 12", {{"LevelNumber1", 1}}, Outcome::Copied,
     {"line 3 skipped: it has no line end", "the closing count line is missing"}},
    // Nothing readable, or not this format: set aside whole.
    {"Garbage", "\x01\x02 not a store\n", {}, Outcome::Moved, {"line 1 skipped"}},
    {"Empty", "", {}, Outcome::Moved, {"the file holds nothing"}},
    {"OnlyBlankLines", "\n \r\n\t\n", {}, Outcome::Moved, {"the file holds nothing"}},
    {"WrongVersion", "toyshop-store 9\ncoins 5\n=end 1\n", {}, Outcome::Moved, {}},
    {"NotANumber", "toyshop-store 1\ncoins five\n=end 1\n", {}, Outcome::Moved, {"line 2 skipped"}},
    {"ValueOverflows", "toyshop-store 1\ncoins 99999999999\n=end 1\n", {}, Outcome::Moved, {"line 2 skipped"}},
    {"OverOneMegabyte", paddedTo((1 << 20) + 1), {}, Outcome::Moved, {}},
};
INSTANTIATE_TEST_SUITE_P(Store, StoreFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StoreTest, TwoCorruptFilesInOneSecondBothKept) {
  std::vector<fs::path> asides;
  for (const char* content : {"first bad\n", "second bad\n"}) {
    writeFile(file_, content);
    ::testing::internal::CaptureStderr();
    KeyValueStore s(file_);
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s.setAsidePath().has_value());
    asides.push_back(*s.setAsidePath());
  }
  // The same second may come round twice; the second must not replace the first.
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_EQ(readFile(asides[0]), "first bad\n");
  EXPECT_EQ(readFile(asides[1]), "second bad\n");
}

// A write that cannot complete (here a file-size limit, which holds even for root, stops the
// temporary file short) leaves the old file as it was and keeps the value in memory; once the
// limit is lifted a flush saves it.
TEST_F(StoreTest, FailedWriteKeepsOldFileAndMemoryValue) {
  KeyValueStore s(file_);
  ASSERT_TRUE(s.setIntegerForKey("coins", 10));
  const std::string before = readFile(file_);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = before.size() / 2;
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  std::string err;
  {
    StderrPipe pipe;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    EXPECT_TRUE(s.setIntegerForKey("coins", 11));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    err = pipe.take();
  }
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(err.find("could not save"), std::string::npos) << err;
  EXPECT_EQ(readFile(file_), before);
  EXPECT_EQ(s.getIntegerForKey("coins", 0), 11);
  EXPECT_TRUE(namesStartingWith("save.txt.tmp").empty()) << "the cut temporary file is removed";

  s.flush();
  EXPECT_EQ(readFile(file_), storeText({{"coins", 11}}));
}

// Every writer once wrote through save.txt.tmp, so two writers cut into each other's files.
// Each write now has a name of its own: something left at the old shared name is no obstacle.
TEST_F(StoreTest, TemporaryNamesAreEachWritersOwn) {
  fs::create_directory(file_.string() + ".tmp");
  KeyValueStore s(file_);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(s.setIntegerForKey("coins", 4));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(readFile(file_), storeText({{"coins", 4}}));
}

// One process at a time: while a store is open on a file, another on the same file (by any
// path to it: the same name, a symbolic link, a hard link in another folder) reads nothing,
// sets aside nothing and writes nothing; once the first lets go, the file opens again.
TEST_F(StoreTest, ASecondStoreOnAFileInUseReadsAndWritesNothing) {
  const fs::path alias = dir_ / "alias.txt";
  fs::create_symlink(file_.filename(), alias);
  // A second name of the very file, in a folder of its own: no lock beside it is shared.
  const fs::path hardLink = dir_ / "elsewhere" / "hard.txt";
  fs::create_directory(hardLink.parent_path());
  {
    KeyValueStore first(file_);
    ASSERT_TRUE(first.setIntegerForKey("coins", 70));
    const std::string saved = readFile(file_);
    fs::create_hard_link(file_, hardLink);
    for (const fs::path& path : {file_, alias, hardLink}) {
      SCOPED_TRACE(path.string());
      ::testing::internal::CaptureStderr();
      KeyValueStore second(path);
      const std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(second.inUseElsewhere());
      EXPECT_NE(err.find("is in use elsewhere (another store"), std::string::npos) << err;
      EXPECT_FALSE(second.peek("coins").has_value());
      ::testing::internal::CaptureStderr();
      EXPECT_TRUE(second.setIntegerForKey("coins", 5));
      second.flush();
      ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(readFile(file_), saved);
    }
    // Each write puts a new file in place; the lock goes with it, so a name made for the new
    // file meets it as well.
    ASSERT_TRUE(first.setIntegerForKey("coins", 71));
    ASSERT_TRUE(first.setIntegerForKey("coins", 70));
    const fs::path laterLink = dir_ / "elsewhere" / "later.txt";
    fs::create_hard_link(file_, laterLink);
    {
      ::testing::internal::CaptureStderr();
      KeyValueStore later(laterLink);
      ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(later.inUseElsewhere());
    }
    EXPECT_FALSE(first.inUseElsewhere());
    // Not even a file the holder could not read is moved away from under it.
    writeFile(file_, "damaged\n");
    ::testing::internal::CaptureStderr();
    KeyValueStore third(file_);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(third.setAsidePath().has_value());
    EXPECT_EQ(readFile(file_), "damaged\n");
    writeFile(file_, saved);
  }
  KeyValueStore after(file_);
  EXPECT_FALSE(after.inUseElsewhere());
  EXPECT_EQ(after.peek("coins"), 70);
}

// A path that is not a regular file is neither read nor moved nor replaced: the start does
// not hang on a FIFO nor read /dev/zero without end, and the run keeps its values in memory.
// The same holds for one put there while the store is open (the next write looks again), and
// a path ending in '/' names a folder: nothing is made for it, not even the folder.
TEST_F(StoreTest, PathsThatAreNotRegularFilesAreLeftAlone) {
  enum class When { AtStart, AfterStart };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool isLink;
    When when;
    const char* says;  // after the path
    bool slash = false;
  };
  const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
  const auto folder = [](const fs::path& p) { fs::create_directory(p); };
  constexpr const char* kNotRegular = " is not a regular file";
  const Case cases[] = {
      {"a FIFO", fifo, false, When::AtStart, kNotRegular},
      {"a folder", folder, false, When::AtStart, kNotRegular},
      {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, true, When::AtStart,
       kNotRegular},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true, When::AtStart,
       kNotRegular},
      {"a FIFO put there after the start", fifo, false, When::AfterStart, kNotRegular},
      {"a folder put there after the start", folder, false, When::AfterStart, kNotRegular},
      {"a new folder's name ending in '/'", [](const fs::path&) {}, false, When::AtStart, " names a folder, not a file",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = "odd-" + std::to_string(&c - cases);
    const fs::path path = c.slash ? fs::path(dir_.string() + "/" + base + "/") : dir_ / base;
    if (c.when == When::AtStart) c.make(path);
    fs::file_status before;
    {
      ::testing::internal::CaptureStderr();
      KeyValueStore s(path);
      if (c.when == When::AfterStart) {
        ASSERT_TRUE(s.setIntegerForKey("coins", 11));
        ASSERT_TRUE(fs::is_regular_file(path));
        fs::remove(path);
        c.make(path);
      }
      before = fs::symlink_status(path);
      ASSERT_TRUE(s.setIntegerForKey("coins", 12));
      s.flush();
      const std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find(path.string() + c.says), std::string::npos) << err;
      EXPECT_EQ(s.peek("coins"), 12) << "kept in memory";
      EXPECT_FALSE(s.setAsidePath().has_value());
    }
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    if (c.isLink) {
      EXPECT_TRUE(fs::is_symlink(path));
    }
    std::vector<std::string> beside = namesStartingWith(base + ".");
    if (c.when == When::AfterStart) std::erase(beside, base + ".lock");  // made while it was a file
    EXPECT_TRUE(beside.empty()) << "made beside it: " << beside.front();
    if (c.slash) {
      EXPECT_FALSE(fs::exists(dir_ / base)) << "the folder was made";
    }
  }
}

// A store reached through a symbolic link is written through it: the link stays, the file it
// leads to holds the values, and the lock and any set-aside copy sit beside that file. A link
// that leads nowhere yet makes the file where it leads.
TEST_F(StoreTest, ALinkedStoreIsWrittenThroughToItsTarget) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "store.txt";
  writeFile(target, "toyshop-store 1\nCoinScore +1\nLevelNumber1 1\n=end 2\n");
  fs::create_symlink(fs::path("real") / "store.txt", file_);
  const fs::path dangling = dir_ / "later.txt";
  fs::create_symlink(fs::path("real") / "later-target.txt", dangling);
  {
    ::testing::internal::CaptureStderr();
    KeyValueStore s(file_);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.peek("LevelNumber1"), 1);
    ASSERT_TRUE(s.setAsidePath().has_value());
    EXPECT_EQ(s.setAsidePath()->parent_path(), target.parent_path());
    ASSERT_TRUE(s.setIntegerForKey("CoinScore", 100));
    KeyValueStore later(dangling);
    ASSERT_TRUE(later.setIntegerForKey("coins", 1));
  }
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(readFile(target), storeText({{"CoinScore", 100}, {"LevelNumber1", 1}}));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(readFile(dir_ / "real" / "later-target.txt"), storeText({{"coins", 1}}));
  EXPECT_TRUE(fs::exists(target.string() + ".lock"));
  EXPECT_TRUE(namesStartingWith("save.txt.").empty()) << "nothing made beside the link";
}

// The writer child sets every key to round i, then i + 1, ..., reporting each set on a pipe
// once it has returned. Killed at a chosen moment, the file must parse and hold for every key
// either the last value reported or the one being written when the kill came.
TEST_F(StoreTest, KilledWriterLeavesOldOrNewValueNeverABrokenFile) {
  constexpr int kKeys = 5;
  const std::string keys[kKeys] = {"coins", "level", "toy_3", "hints", "ads"};
  struct Ack {
    int key;
    int value;
  };
  std::vector<int> state(kKeys, 0);  // what the file holds between runs
  {
    KeyValueStore seed(file_);
    for (int k = 0; k < kKeys; ++k) ASSERT_TRUE(seed.setIntegerForKey(keys[k], 0));
  }
  const int killAfterAcks[] = {0, 1, 2, 5, 13, 40, 97, 250};
  int totalAcks = 0;
  for (const int killAt : killAfterAcks) {
    SCOPED_TRACE("kill after " + std::to_string(killAt) + " sets");
    int start = 0;
    for (const int v : state) start = std::max(start, v + 1);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      KeyValueStore s(file_);
      for (int round = start; round < start + 1'000'000; ++round) {
        for (int k = 0; k < kKeys; ++k) {
          s.setIntegerForKey(keys[k], round);
          const Ack ack{k, round};
          if (::write(fds[1], &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) ::_exit(2);
        }
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    std::vector<int> acked = state;
    std::vector<bool> ackedThisRun(kKeys, false);
    int acks = 0;
    const auto readAck = [&]() {
      Ack ack{};
      std::size_t got = 0;
      while (got < sizeof ack) {
        const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&ack) + got, sizeof ack - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
      }
      acked[ack.key] = ack.value;
      ackedThisRun[ack.key] = true;
      ++acks;
      return true;
    };
    while (acks < killAt && readAck()) {
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    while (readAck()) {  // sets that completed before the kill
    }
    ::close(fds[0]);
    totalAcks += acks;

    ::testing::internal::CaptureStderr();
    KeyValueStore fresh(file_);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(fresh.setAsidePath().has_value()) << "the file did not parse: " << err;
    int inFlight = 0;
    for (int k = 0; k < kKeys; ++k) {
      const int next = ackedThisRun[k] ? acked[k] + 1 : start;
      const auto v = fresh.peek(keys[k]);
      ASSERT_TRUE(v.has_value()) << keys[k];
      EXPECT_TRUE(*v == acked[k] || *v == next) << keys[k] << " = " << *v << ", reported " << acked[k];
      if (*v != acked[k]) ++inFlight;
      state[k] = *v;
    }
    EXPECT_LE(inFlight, 1) << "only one set can be on its way at the kill";
  }
  EXPECT_GT(totalAcks, 0) << "the writer never got a set done";
  EXPECT_GT(state[0], 0);
  // A killed writer's temporary file is its own; the next store to open the file removes it.
  EXPECT_TRUE(namesStartingWith("save.txt.tmp").empty());
}

}  // namespace
