#include "engine/store.h"

#include <fcntl.h>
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

// The file is plain text so a player's progress can be read and repaired by hand:
//
//   toyshop-store 1
//   coins 120
//   level_3_done 1
//   =end 2
//
// The first line names the format and its version. Each entry is a key, one space and a
// decimal integer. The last line counts the entries; it starts with '=', which no key may
// contain, so it can never be mistaken for an entry, and a file cut short anywhere lacks it.
// Anything else makes the whole file corrupt: it is set aside rather than half-trusted.

namespace engine {
namespace {

constexpr std::string_view kHeader = "toyshop-store 1";
constexpr std::string_view kTrailer = "=end ";
constexpr std::size_t kMaxKeyLength = 200;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;  // the writer never makes one; keep the format strict
  const auto res = std::from_chars(first, last, out);
  return res.ec == std::errc() && res.ptr == last;
}

// Null on success, otherwise why the text is not a store file.
std::optional<std::string> parseStore(std::string_view text, std::map<std::string, int>& out) {
  if (text.empty()) return "the file is empty";
  if (text.back() != '\n') return "the last line is cut short";
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t nl = text.find('\n', pos);
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  if (lines.front() != kHeader) return "the first line is not \"" + std::string(kHeader) + "\"";
  if (lines.size() < 2 || !lines.back().starts_with(kTrailer)) return "the closing count line is missing";
  int count = 0;
  if (!parseInt(lines.back().substr(kTrailer.size()), count)) return "the closing count is not a number";
  std::map<std::string, int> values;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::string where = "line " + std::to_string(i + 1);
    const std::size_t sp = line.find(' ');
    if (sp == std::string_view::npos) return where + " has no value";
    const std::string key(line.substr(0, sp));
    int value = 0;
    if (!KeyValueStore::validKey(key)) return where + " has an invalid key";
    if (!parseInt(line.substr(sp + 1), value)) return where + " has no integer value";
    if (!values.emplace(key, value).second) return where + " repeats the key " + key;
  }
  if (count < 0 || static_cast<std::size_t>(count) != values.size()) {
    return "the closing count says " + std::to_string(count) + " entries but there are " +
           std::to_string(values.size());
  }
  out = std::move(values);
  return std::nullopt;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Writes all of data to fd, riding out short writes and signals.
bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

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

void KeyValueStore::load() {
  if (file_.empty()) return;
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;  // first run: nothing saved yet
    setAside("it cannot be opened: " + errnoText(errno));
    return;
  }
  std::string text;
  char buf[8192];
  int readError = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      readError = errno;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (readError != 0) {
    setAside("it cannot be read: " + errnoText(readError));
    return;
  }
  if (auto why = parseStore(text, values_)) setAside("it is corrupt (" + *why + ")");
}

void KeyValueStore::setAside(const std::string& reason) {
  values_.clear();
  const std::string base = file_.string() + ".corrupt-" + timestamp();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  if (::rename(file_.c_str(), target.c_str()) == 0) {
    setAside_ = target;
    std::cerr << "store: " << file_.string() << " was not loaded because " << reason << "; moved it to "
              << target.string() << " and starting from defaults\n";
    return;
  }
  // Writing over a file we could not move would destroy the only copy of the player's
  // progress, so this run never writes.
  memoryOnly_ = true;
  std::cerr << "store: " << file_.string() << " was not loaded because " << reason
            << ", and it could not be moved aside (" << errnoText(errno)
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
  text += kTrailer;
  text += std::to_string(values_.size());
  text += '\n';

  std::filesystem::path dir = file_.parent_path();
  if (dir.empty()) dir = ".";
  const std::filesystem::path tmp = file_.string() + ".tmp";
  const auto fail = [&](const char* step, int err, bool removeTmp) {
    if (removeTmp) ::unlink(tmp.c_str());
    std::cerr << "store: could not save " << file_.string() << " (" << step << ": " << errnoText(err)
              << "); the old file is unchanged and the new values are kept in memory\n";
    dirty_ = true;
    return false;
  };

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // the desktop's data folder may not exist yet
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  if (::close(fd) != 0) return fail("closing the temporary file", errno, true);
  // The rename is the moment the new values take effect: before it a crash leaves the old file,
  // after it the new one, never a mixture.
  if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("replacing the old file", errno, true);
  // Make the rename itself survive a power cut.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int rc = dfd >= 0 ? ::fsync(dfd) : -1;
  const int err = errno;
  if (dfd >= 0) ::close(dfd);
  if (rc != 0) {
    // The new file is in place but may not survive a power cut; the next set or flush retries.
    std::cerr << "store: saved " << file_.string() << " but could not flush its folder (" << errnoText(err)
              << ")\n";
    dirty_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
