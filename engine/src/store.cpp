#include "engine/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/output_file.h"

// The file is plain text so a player's progress can be read and repaired by hand:
//
//   toyshop-store 1
//   coins 120
//   level_3_done 1
//   =end 2
//
// The first line names the format and its version. Each entry is a key, one space and a
// decimal 32-bit integer, with a '-' when negative and never a '+'. The last line counts the
// entry lines; it starts with '=', which no key may contain, so it can never be mistaken for an
// entry, and a file cut short anywhere lacks it. That is exactly what the writer writes.
//
// The reader takes what a hand edit or another editor makes of it:
// - a byte-order mark, CR LF or CR line ends, blank lines, and blanks around a line or between
//   its key and value are harmless and pass without a word;
// - a key that stands twice takes the value of its last line;
// - a line that cannot be read (no value, a value that is not such an integer, "+500", a key
//   with '=' or other characters keys may not have, a count line before the end) is skipped
//   with a warning that names the file and the line, and so is a last line that lacks its line
//   end, since its value may have been cut short;
// - a missing first line or count line, or a count that does not match, is warned about too.
// Every entry that can be read is kept. When anything was skipped or warned about, the file as
// it was is copied to FILE.corrupt-TIMESTAMP for a look at it, and the store is written out
// again clean. A file in which nothing at all can be read, one that names another version of
// the format, one over 1 MB (a store is a few hundred bytes) and one that cannot be read are
// set aside whole instead: moved to that name, never deleted, and the game starts from defaults.
// The writer never makes what the reader would set aside: a write that would take the file past
// 1 MB is refused with a message, and the file stays as it was.
//
// Only a regular file is a store. A device, a FIFO or a folder at the store's path is never
// read, moved or replaced, whether it was there at the start or came later: the run says so
// and keeps its values in memory. A path that ends in '/' names a folder and is refused before
// anything is made. A symbolic link is followed once, when the store opens; the file it leads to
// is read, locked and replaced.
//
// Each write goes to FILE.tmp-PID-N, a name of this writer's own made with O_EXCL, is flushed,
// and is renamed over FILE. One process at a time owns a store, by two flocks held for as long
// as the store is open: FILE.lock beside it, which a path names whether or not the file exists
// yet, and the store file itself, which every name of that file reaches (a hard link in another
// folder has a FILE.lock of its own). Each new file is locked before it is renamed into place,
// so the lock goes with the file from write to write. A second store on the same file, in this
// process or another, finds either held, reads and writes nothing, and its runner stops with a
// message. The lock holder removes temporary files that a killed writer left behind.

namespace engine {
namespace {

constexpr std::string_view kHeader = "toyshop-store 1";
constexpr std::string_view kHeaderWord = "toyshop-store";
constexpr std::string_view kHeaderVersion = "1";
constexpr std::string_view kTrailerWord = "=end";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMaxKeyLength = 200;
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxTemporaryTries = 100;
// Opening and locking the file races only a writer on another name of it; a few tries settle it.
constexpr int kMaxOpenTries = 5;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The words of a line, split at runs of blanks.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;  // the writer never makes one; keep the format strict
  const auto res = std::from_chars(first, last, out);
  return res.ec == std::errc() && res.ptr == last;
}

struct Parsed {
  std::map<std::string, int> values;
  std::vector<std::string> problems;  // one warning each: what was skipped or is missing
  std::optional<std::string> foreign;  // why the file is not ours at all
};

Parsed parseStore(std::string_view text) {
  Parsed p;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  struct Line {
    std::string_view text;
    bool ended;  // by a line end
  };
  // A line ends at LF, CR LF or a CR alone (an old Mac editor's line end).
  std::vector<Line> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.push_back({trim(text.substr(pos)), false});
      break;
    }
    lines.push_back({trim(text.substr(pos, end - pos)), true});
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  std::size_t first = 0;
  while (first < lines.size() && lines[first].text.empty()) ++first;
  std::size_t last = lines.size();
  while (last > first && lines[last - 1].text.empty()) --last;
  if (first == last) {
    p.problems.push_back("the file holds nothing");
    return p;
  }

  const auto skip = [&](std::size_t i, const std::string& why) {
    p.problems.push_back("line " + std::to_string(i + 1) + " skipped: " + why);
  };
  std::size_t i = first;
  const auto isHeader = [](const std::vector<std::string_view>& w) {
    return w.size() == 2 && w[0] == kHeaderWord && w[1] == kHeaderVersion;
  };
  if (const auto w = words(lines[i].text); isHeader(w)) {
    ++i;
  } else if (!w.empty() && w[0] == kHeaderWord) {
    p.foreign = "its first line names another version of the format than \"" + std::string(kHeader) + "\"";
    return p;
  } else {
    p.problems.push_back("the first line is not \"" + std::string(kHeader) + "\"");
  }
  bool counted = false;
  std::size_t entryLines = 0;
  for (; i < last; ++i) {
    const std::string_view line = lines[i].text;
    if (line.empty()) continue;
    const std::vector<std::string_view> w = words(line);
    if (line.front() == '=') {
      if (i + 1 != last) {
        skip(i, "a count line before the end");
        continue;
      }
      counted = true;
      int count = 0;
      if (w.size() != 2 || w[0] != kTrailerWord || !parseInt(w[1], count)) {
        p.problems.push_back("line " + std::to_string(i + 1) + ": the closing count cannot be read");
      } else if (count < 0 || static_cast<std::size_t>(count) != entryLines) {
        p.problems.push_back("line " + std::to_string(i + 1) + ": the closing count says " + std::to_string(count) +
                             " entries but there are " + std::to_string(entryLines));
      }
      continue;
    }
    ++entryLines;
    if (isHeader(w)) {
      skip(i, "a second first line");
      continue;
    }
    if (!lines[i].ended) {
      skip(i, "it has no line end, so it may have been cut short");
      continue;
    }
    if (w.size() != 2) {
      skip(i, w.size() < 2 ? "it has no value" : "it has more than a key and a value");
      continue;
    }
    const std::string key(w[0]);
    int value = 0;
    if (!KeyValueStore::validKey(key)) {
      skip(i, "its key is not 1 to 200 printable characters without '='");
      continue;
    }
    if (!parseInt(w[1], value)) {
      skip(i, "its value is not a whole number from -2147483648 to 2147483647");
      continue;
    }
    p.values[key] = value;  // a repeated key: the last line wins
  }
  if (!counted) p.problems.push_back("the closing count line is missing");
  return p;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Reads at most `limit` + 1 bytes, so that a caller can tell a file over the limit. The error
// number of a failed read, else 0.
int readBounded(int fd, std::size_t limit, std::string& text) {
  char buf[8192];
  while (text.size() <= limit) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit + 1 - text.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  return 0;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) open();
}

KeyValueStore::~KeyValueStore() {
  if (fileLockFd_ >= 0) ::close(fileLockFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool KeyValueStore::validKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (const char c : key) {
    // Printable ASCII without space: '!' .. '~'. '=' is kept for the file's own lines.
    if (c < '!' || c > '~' || c == '=') return false;
  }
  return true;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
  const auto found = peek(key);
  const int value = found ? *found : defaultValue;
  if (validKey(key)) {
    emit("store get-int " + key + " " + std::to_string(defaultValue) + " -> " + std::to_string(value));
  }
  return value;
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int value) {
  if (!validKey(key)) {
    std::cerr << "store: refused to set key " << quoted(key)
              << ": keys are 1 to 200 printable characters without spaces or '='\n";
    return false;
  }
  emit("store set-int " + key + " " + std::to_string(value));
  return put(key, value);
}

bool KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  if (!validKey(key)) {
    std::cerr << "store: refused to set key " << quoted(key)
              << ": keys are 1 to 200 printable characters without spaces or '='\n";
    return false;
  }
  emit(std::string("store set-bool ") + key + (value ? " true" : " false"));
  return put(key, value ? 1 : 0);
}

void KeyValueStore::flush() {
  emit("store flush");
  // Every set is already on disk unless a write failed; try those again.
  if (dirty_) persist();
}

std::optional<int> KeyValueStore::peek(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::put(const std::string& key, int value) {
  const auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value && !dirty_) return true;  // the file already says so
    it->second = value;
  }
  persist();
  return true;
}

void KeyValueStore::open() {
  target_ = followLinks(file_);
  const auto refuse = [this] {
    memoryOnly_ = true;
    std::cerr << "store: " << file_.string() << " is not a regular file (a device, a FIFO or a folder), so it is "
              << "neither read nor replaced; this run keeps its values in memory only\n";
  };
  // "saves/" names a folder whatever is there; making it and a lock in it would leave behind
  // what no run can use.
  if (const std::string name = target_.filename().string(); name.empty() || name == "." || name == "..") {
    memoryOnly_ = true;
    std::cerr << "store: " << file_.string() << " names a folder, not a file, so nothing is read or made there; "
              << "this run keeps its values in memory only\n";
    return;
  }
  // A stat opens nothing, so a FIFO cannot hang the start here.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refuse();
  if (!lock()) return;
  // Non-blocking, in case the path became a FIFO since the stat.
  int fd = -1;
  int openError = 0;
  for (int attempt = 0; attempt < kMaxOpenTries; ++attempt) {
    fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      openError = errno;
      break;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return refuse();
    }
    if (!lockFile(fd)) {
      ::close(fd);
      return;
    }
    // Locked, but perhaps a file that a writer on another name of it has just renamed away: the
    // lock counts only on the file the path still names.
    struct stat now {};
    if (::stat(target_.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) break;
    ::close(fd);
    fd = -1;
    openError = EAGAIN;
  }
  if (fd < 0 && openError != ENOENT) {
    setAside("it cannot be opened: " + systemReason(openError));
    return;
  }
  fileLockFd_ = fd;
  removeStaleTemporaries();
  if (fd >= 0) load(fd);  // else the first run: nothing saved yet
}

// The one-writer lock on the store file itself, which every name of the file meets.
bool KeyValueStore::lockFile(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      refuseInUse("the file under another name");
      return false;
    }
    // Locks this file system cannot take do not stop the game; the lock beside the file still
    // keeps out a second run by the same name.
    return true;
  }
  return true;
}

bool KeyValueStore::lock() {
  const std::filesystem::path lockFile = target_.string() + ".lock";
  std::error_code ec;
  std::filesystem::create_directories(folderOf(target_), ec);  // the desktop's data folder may not exist yet
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    // A folder we cannot write to: nothing can be saved there anyway, and the write says so.
    std::cerr << "store: cannot make the lock file " << lockFile.string() << " (" << systemReason(errno)
              << "); another process could use " << file_.string() << " at the same time\n";
    return true;
  }
  while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    if (err == EWOULDBLOCK) {
      refuseInUse(lockFile.string());
      return false;
    }
    std::cerr << "store: cannot lock " << lockFile.string() << " (" << systemReason(err)
              << "); another process could use " << file_.string() << " at the same time\n";
    return true;
  }
  return true;
}

void KeyValueStore::refuseInUse(const std::string& held) {
  if (lockFd_ >= 0) ::close(lockFd_);  // a store that is not the owner keeps nobody out
  lockFd_ = -1;
  inUseElsewhere_ = true;
  memoryOnly_ = true;
  std::cerr << "store: " << file_.string() << " is in use elsewhere (another store, in this process or another, holds "
            << held << "); nothing is read or written here\n";
}

void KeyValueStore::removeStaleTemporaries() const {
  if (lockFd_ < 0) return;  // without the lock another writer's file may be on its way
  const std::string prefix = target_.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target_), ec)) {
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
  }
}

void KeyValueStore::load(int fd) {
  std::string text;
  if (const int err = readBounded(fd, kMaxFileBytes, text); err != 0) {
    setAside("it cannot be read: " + systemReason(err));
    return;
  }
  if (text.size() > kMaxFileBytes) {
    setAside("it is larger than 1 MB, and a store is a few hundred bytes");
    return;
  }
  Parsed parsed = parseStore(text);
  if (parsed.foreign) {
    setAside(*parsed.foreign);
    return;
  }
  for (const std::string& problem : parsed.problems) std::cerr << "store: " << file_.string() << ", " << problem << '\n';
  if (parsed.problems.empty()) {
    values_ = std::move(parsed.values);
    return;
  }
  if (parsed.values.empty()) {
    setAside("nothing in it could be read");
    return;
  }
  values_ = std::move(parsed.values);
  if (!keepCopy(text)) {
    // Writing over a file we could not copy would destroy the only record of what it held.
    memoryOnly_ = true;
    std::cerr << "store: " << file_.string() << " could not be copied aside (" << systemReason(errno)
              << "); loaded its " << values_.size() << " readable entries and keeping this run's values in memory only\n";
    return;
  }
  std::cerr << "store: loaded the " << values_.size() << " readable entries of " << file_.string()
            << "; the file as it was is kept in " << setAside_->string() << '\n';
  persist();
}

bool KeyValueStore::keepCopy(const std::string& text) {
  const std::string base = target_.string() + ".corrupt-" + timestamp();
  std::filesystem::path copy = base;
  int fd = -1;
  for (int n = 2; (fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) < 0; ++n) {
    if (errno != EEXIST) return false;
    copy = base + "-" + std::to_string(n);
  }
  const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(copy.c_str());
    errno = err;
    return false;
  }
  setAside_ = copy;
  return true;
}

void KeyValueStore::setAside(const std::string& reason) {
  values_.clear();
  const std::string base = target_.string() + ".corrupt-" + timestamp();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  if (::rename(target_.c_str(), target.c_str()) == 0) {
    // What is held now is the set-aside copy, which is no store.
    if (fileLockFd_ >= 0) ::close(fileLockFd_);
    fileLockFd_ = -1;
    setAside_ = target;
    std::cerr << "store: " << file_.string() << " was not loaded because " << reason << "; moved it to "
              << target.string() << " and starting from defaults\n";
    return;
  }
  // Writing over a file we could not move would destroy the only copy of the player's
  // progress, so this run never writes.
  memoryOnly_ = true;
  std::cerr << "store: " << file_.string() << " was not loaded because " << reason
            << ", and it could not be moved aside (" << systemReason(errno)
            << "); starting from defaults and keeping this run's values in memory only\n";
}

bool KeyValueStore::persist() {
  if (file_.empty()) return true;
  if (memoryOnly_) {
    dirty_ = true;
    return false;
  }
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values_) {
    text += key;
    text += ' ';
    text += std::to_string(value);
    text += '\n';
  }
  text += kTrailerWord;
  text += ' ';
  text += std::to_string(values_.size());
  text += '\n';
  if (text.size() > kMaxFileBytes) {
    // The next start would set such a file aside whole, and every value in it with it.
    std::cerr << "store: could not save " << file_.string() << ": it would be " << text.size()
              << " bytes, over the 1 MB a store may be; the old file is unchanged and the new values are kept in "
              << "memory\n";
    dirty_ = true;
    return false;
  }
  // What the path is now, as at the start: a FIFO or a folder put there since is not replaced.
  if (struct stat st {}; ::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    memoryOnly_ = true;
    dirty_ = true;
    std::cerr << "store: " << file_.string() << " is not a regular file any more (a device, a FIFO or a folder), "
              << "so it is not replaced; this run keeps its values in memory only\n";
    return false;
  }

  const std::filesystem::path dir = folderOf(target_);
  std::filesystem::path tmp;
  const auto fail = [&](const char* step, int err, bool removeTmp) {
    if (removeTmp) ::unlink(tmp.c_str());
    std::cerr << "store: could not save " << file_.string() << " (" << step << ": " << systemReason(err)
              << "); the old file is unchanged and the new values are kept in memory\n";
    dirty_ = true;
    return false;
  };

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // the desktop's data folder may not exist yet
  // A name no other writer uses, this process's earlier writes included: two writers sharing
  // one name would rename each other's half-written files into place.
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kMaxTemporaryTries; ++attempt) {
    tmp = target_.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter_++);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail("creating the temporary file", errno, false);
  if (!writeAll(fd, text)) {
    const int err = errno;
    ::close(fd);
    return fail("writing the temporary file", err, true);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("flushing the temporary file", err, true);
  }
  // The new file is locked before anyone can find it under the store's name; its descriptor,
  // flushed, stays open as that lock.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
  // The rename is the moment the new values take effect: before it a crash leaves the old file,
  // after it the new one, never a mixture.
  if (::rename(tmp.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("replacing the old file", err, true);
  }
  if (fileLockFd_ >= 0) ::close(fileLockFd_);  // the old file, which this name no longer reaches
  fileLockFd_ = fd;
  // Make the rename itself survive a power cut.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int rc = dfd >= 0 ? ::fsync(dfd) : -1;
  const int err = errno;
  if (dfd >= 0) ::close(dfd);
  if (rc != 0) {
    // The new file is in place but may not survive a power cut; the next set or flush retries.
    std::cerr << "store: saved " << file_.string() << " but could not flush its folder (" << systemReason(err)
              << ")\n";
    dirty_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
