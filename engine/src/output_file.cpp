#include "engine/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kMaxTemporaryTries = 100;

// Temporary names of this process: one counter for every file it writes.
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

std::string systemReason(int err) { return std::error_code(err, std::generic_category()).message(); }

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::filesystem::path followLinks(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) break;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path;
}

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target)), final_(followLinks(target_)) {
  if (target_.empty()) {
    fail(ENOENT);
    return;
  }
  struct stat st {};
  const bool exists = ::stat(final_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    fail(EISDIR);
    return;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a FIFO: there is nothing to rename over, and its reader wants the bytes.
    fd_ = ::open(final_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) fail(errno);
    return;
  }
  // A name no other writer uses: the counter covers this process, the pid the others.
  for (int attempt = 0; fd_ < 0 && attempt < kMaxTemporaryTries; ++attempt) {
    temporary_ = final_.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int err = errno;
    temporary_.clear();  // never made: nothing of ours to remove
    fail(err);
    return;
  }
  // The new file takes the place of the old one, so it keeps the old one's permissions. Failing
  // that, it has the usual ones of a new file, which is no reason to lose the picture.
  if (exists && ::fchmod(fd_, st.st_mode & 07777) != 0) errno = 0;
}

OutputFile::~OutputFile() {
  if (!committed_) discard();
}

bool OutputFile::write(std::string_view bytes) {
  if (!ok()) return false;
  if (!writeAll(fd_, bytes)) {
    fail(errno);
    return false;
  }
  return true;
}

bool OutputFile::commit() {
  if (!ok()) return false;
  if (committed_) return true;
  struct stat st {};
  // A device has no disk to flush to (and may refuse the call); a file must be on the disk before
  // its name is.
  const bool regular = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  if (regular && ::fsync(fd_) != 0) {
    fail(errno);
    return false;
  }
  // Some file systems report a write that did not reach the disk only here. Linux has let go of
  // the descriptor even when close is interrupted, so that is no failure.
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0 && errno != EINTR) {
    fail(errno);
    return false;
  }
  if (!temporary_.empty() && ::rename(temporary_.c_str(), final_.c_str()) != 0) {
    fail(errno);
    return false;
  }
  temporary_.clear();
  committed_ = true;
  return true;
}

void OutputFile::fail(int err) {
  if (problem_.empty()) {
    reason_ = systemReason(err);
    problem_ = "cannot write " + target_.string() + ": " + reason_;
  }
  discard();
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::string writeWholeFile(const std::filesystem::path& target, std::string_view bytes) {
  OutputFile file(target);
  file.write(bytes);
  file.commit();
  return file.problem();
}

}  // namespace engine
