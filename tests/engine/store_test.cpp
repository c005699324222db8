// The key-value store: defaults, persistence, refused keys, the corrupt-file path, write
// failures, and durability against a writer killed at arbitrary moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.h"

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

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "toyshop-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = dir_ / "save.txt";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::vector<fs::path> filesInDir() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
    return out;
  }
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
  KeyValueStore again(file_);
  EXPECT_EQ(again.peek(std::string(200, 'k')), 3);
  EXPECT_EQ(again.peek("coins"), 10);
}

// A hand-written file in the documented format loads as written.
TEST_F(StoreTest, ReadsTheDocumentedFormat) {
  writeFile(file_, "toyshop-store 1\ncoins 5\nend 7\n=end 2\n");
  KeyValueStore s(file_);
  EXPECT_FALSE(s.setAsidePath().has_value());
  EXPECT_EQ(s.peek("coins"), 5);
  EXPECT_EQ(s.peek("end"), 7);  // a key may be called "end": the count line starts with '='
}

struct CorruptCase {
  const char* name;
  const char* content;
};

class CorruptStore : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStore, IsSetAsideAndTheGameStartsFromDefaults) {
  const std::string content = GetParam().content;
  writeFile(file_, content);
  ::testing::internal::CaptureStderr();
  KeyValueStore s(file_);
  const std::string err = ::testing::internal::GetCapturedStderr();

  ASSERT_TRUE(s.setAsidePath().has_value());
  const fs::path aside = *s.setAsidePath();
  EXPECT_EQ(aside.parent_path(), file_.parent_path());
  EXPECT_EQ(aside.filename().string().rfind("save.txt.corrupt-", 0), 0u) << aside;
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(readFile(aside), content) << "the bad file is kept as it was";
  EXPECT_NE(err.find(file_.string()), std::string::npos) << err;
  EXPECT_NE(err.find(aside.string()), std::string::npos) << err;
  EXPECT_EQ(s.getIntegerForKey("coins", 33), 33);

  // The game goes on and saves a fresh file beside the set-aside one.
  ASSERT_TRUE(s.setIntegerForKey("coins", 8));
  KeyValueStore again(file_);
  EXPECT_FALSE(again.setAsidePath().has_value());
  EXPECT_EQ(again.peek("coins"), 8);
  EXPECT_EQ(readFile(aside), content);
}

const CorruptCase kCorruptCases[] = {
    {"Garbage", "\x01\x02 not a store\n"},
    {"Empty", ""},
    {"WrongVersion", "toyshop-store 9\ncoins 5\n=end 1\n"},
    {"NoCountLine", "toyshop-store 1\ncoins 5\n"},
    {"CutMidLine", "toyshop-store 1\ncoins 5\n=end 1"},
    {"CountTooHigh", "toyshop-store 1\ncoins 5\n=end 2\n"},
    {"NotANumber", "toyshop-store 1\ncoins five\n=end 1\n"},
    {"ValueOverflows", "toyshop-store 1\ncoins 99999999999\n=end 1\n"},
    {"NoValue", "toyshop-store 1\ncoins\n=end 1\n"},
    {"RepeatedKey", "toyshop-store 1\ncoins 5\ncoins 6\n=end 2\n"},
    {"LinesAfterCount", "toyshop-store 1\n=end 0\ncoins 5\n"},
};
INSTANTIATE_TEST_SUITE_P(Store, CorruptStore, ::testing::ValuesIn(kCorruptCases),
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

// A write that cannot complete (here the temporary file's name is taken by a folder, which
// fails even for root) leaves the old file as it was and keeps the value in memory; once the
// obstacle is gone a flush saves it.
TEST_F(StoreTest, FailedWriteKeepsOldFileAndMemoryValue) {
  KeyValueStore s(file_);
  ASSERT_TRUE(s.setIntegerForKey("coins", 10));
  const std::string before = readFile(file_);
  const fs::path obstacle = file_.string() + ".tmp";
  fs::create_directory(obstacle);

  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(s.setIntegerForKey("coins", 11));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not save"), std::string::npos) << err;
  EXPECT_EQ(readFile(file_), before);
  EXPECT_EQ(s.getIntegerForKey("coins", 0), 11);
  EXPECT_EQ(KeyValueStore(file_).peek("coins"), 10);

  fs::remove(obstacle);
  s.flush();
  EXPECT_EQ(KeyValueStore(file_).peek("coins"), 11);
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
}

}  // namespace
