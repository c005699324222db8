// The persistent key-value store: one shared instance of named integers.
//
// Every set is durable when it returns: the whole store is written to a temporary file,
// flushed to disk and renamed over the old one, so a crash never loses a coin or leaves a
// half-written file. An unreadable or corrupt file is set aside (renamed, never deleted) with a
// message on standard error, and the game starts from defaults.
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
  // An empty path keeps the store in memory only (tests, a fresh simulator run).
  explicit KeyValueStore(std::filesystem::path file);

  int getIntegerForKey(const std::string& key, int defaultValue);
  // Keys must be 1..200 printable ASCII characters other than space and '='; any other key is
  // refused with a message on standard error and nothing is written. Returns false only for a
  // refused key: when the disk write fails (disk full, read-only folder) the old file stays
  // intact, the failure goes to standard error, and the value is kept in memory.
  bool setIntegerForKey(const std::string& key, int value);
  // true reads back as integer 1, false as 0.
  bool setBoolForKey(const std::string& key, bool value);
  void flush();

  // Where the store writes its trace lines (`store get-int ...`, `store set-int ...`); may be
  // empty. Refused keys are not traced: they could break the one-line format.
  void setTrace(TraceSink trace) { trace_ = std::move(trace); }

  const std::filesystem::path& file() const { return file_; }
  std::optional<int> peek(const std::string& key) const;  // for tests and the simulator
  // Where a corrupt file was moved, if that happened at load.
  const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }

  static bool validKey(const std::string& key);

 private:
  void load();
  bool persist();
  bool put(const std::string& key, int value);
  void setAside(const std::string& reason);
  void emit(const std::string& line) const { if (trace_) trace_(line); }
  std::filesystem::path file_;
  TraceSink trace_;
  bool dirty_ = false;        // memory holds values the file does not (a write failed)
  bool memoryOnly_ = false;   // a bad file could not be moved aside: never write over it
  std::map<std::string, int> values_;
  std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
