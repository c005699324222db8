// A file the tools write (a picture, a script, a recording): whole under its name, or not at all.
//
// The bytes go to a temporary file beside the target, each write checked; commit() flushes it to
// disk, closes it and renames it over the target, so a full disk or a killed run never leaves a
// cut file under the asked name. A target that exists and is no regular file (a device such as
// /dev/full or /dev/stdout, a FIFO) cannot be renamed over: it is written in place, with every
// write and the close checked just the same. A symbolic link is followed to the file it leads to.
// Every failure reads "cannot write FILE: REASON", the reason being the system's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
 public:
  // Opens the temporary file (or the device) at once, so that a target that cannot be written is
  // known before anything is made to go in it.
  explicit OutputFile(std::filesystem::path target);
  ~OutputFile();  // an uncommitted temporary file is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once anything failed; problem() then says what, reason() only why.
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& target() const { return target_; }

  // Appends all of `bytes`; after a failure it does nothing and returns false.
  bool write(std::string_view bytes);
  // Flushes, closes and puts the file in place under its name. False, with problem() set and
  // nothing left under the name, when any step failed, this one or an earlier write.
  bool commit();

 private:
  void fail(int err);
  void discard();

  std::filesystem::path target_;  // as asked
  std::filesystem::path final_;   // the file itself, symbolic links followed
  std::filesystem::path temporary_;  // empty when written in place
  int fd_ = -1;
  bool committed_ = false;
  std::string problem_;
  std::string reason_;
};

// Writes `bytes` as the whole of `target` through an OutputFile. Empty when written, else the
// one-line problem.
std::string writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

// The system's reason for the error number `err` ("No space left on device").
std::string systemReason(int err);

// Writes all of `bytes` to `fd`, riding out short writes and signals. False with errno set.
bool writeAll(int fd, std::string_view bytes);

// `path` with its symbolic links followed (at most 40 of them), relative ones from the folder
// of the link; a link that leads nowhere yet gives the path it leads to.
std::filesystem::path followLinks(std::filesystem::path path);

}  // namespace engine
