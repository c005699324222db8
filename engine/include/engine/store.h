// The persistent key-value store: one shared instance of named integers.
//
// Every set is durable when it returns: the whole store is written to a temporary file of this
// writer's own, flushed to disk and renamed over the old one, so a crash never loses a coin or
// leaves a half-written file. One process at a time owns a store file: it holds a lock on it
// for the store's life, and a second process on the same file reads and writes nothing. A file
// with lines that cannot be read loads every line that can; the file as it was is kept beside
// it, with a message on standard error. A path that is not a regular file is never read,
// moved or replaced: that run keeps its values in memory. The format is documented in store.cpp.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform.h"

namespace engine {

class KeyValueStore {
 public:
  // An empty path keeps the store in memory only (tests, a fresh simulator run). A symbolic
  // link is followed here, once: the file it points at is the one read, locked and replaced.
  explicit KeyValueStore(std::filesystem::path file);
  ~KeyValueStore();  // lets go of the lock
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getIntegerForKey(const std::string& key, int defaultValue);
  // Keys must be 1..200 printable ASCII characters other than space and '='; any other key is
  // refused with a message on standard error and nothing is written. Returns false only for a
  // refused key: when the disk write fails (disk full, read-only folder) the old file stays
  // intact, the failure goes to standard error, and the value is kept in memory.
  bool setIntegerForKey(const std::string& key, int value);
  // true reads back as integer 1, false as 0.
  bool setBoolForKey(const std::string& key, bool value);
  void flush();
  // Whether the key holds a value. Untraced, unlike the gets and sets: asking must not change
  // what a run prints.
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

  // Where the store writes its trace lines (`store get-int ...`, `store set-int ...`); may be
  // empty. Refused keys are not traced: they could break the one-line format.
  void setTrace(TraceSink trace) { trace_ = std::move(trace); }

  const std::filesystem::path& file() const { return file_; }
  std::optional<int> peek(const std::string& key) const;  // for tests and the simulator
  // Where the file as it was loaded was kept, if it was set aside: moved there when nothing in
  // it could be read, copied there when only some lines could.
  const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }
  // True when another store, in this process or another, holds this store file's lock: this
  // store read nothing and writes nothing, and the runner should say so and stop.
  bool inUseElsewhere() const { return inUseElsewhere_; }

  static bool validKey(const std::string& key);

 private:
  void open();
  bool lock();
  bool lockFile(int fd);
  void refuseInUse(const std::string& held);
  void load(int fd);
  void removeStaleTemporaries() const;
  bool persist();
  bool put(const std::string& key, int value);
  void setAside(const std::string& reason);
  bool keepCopy(const std::string& text);
  void emit(const std::string& line) const { if (trace_) trace_(line); }
  std::filesystem::path file_;    // as given
  std::filesystem::path target_;  // the file itself, symbolic links followed
  TraceSink trace_;
  int lockFd_ = -1;      // FILE.lock, held for the store's life
  int fileLockFd_ = -1;  // the store file as last read or written, held likewise
  bool dirty_ = false;        // memory holds values the file does not (a write failed)
  bool memoryOnly_ = false;   // never write: the file could not be kept, is not ours, or is in use
  bool inUseElsewhere_ = false;
  unsigned tempCounter_ = 0;
  std::map<std::string, int> values_;
  std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
