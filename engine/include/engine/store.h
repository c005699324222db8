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

namespace engine {

class KeyValueStore {
 public:
  // An empty path keeps the store in memory only (tests, a fresh simulator run).
  explicit KeyValueStore(std::filesystem::path file);

  int getIntegerForKey(const std::string& key, int defaultValue);
  // Keys must be 1..200 printable ASCII characters other than space and '='; any other key is
  // refused with a message on standard error and nothing is written. Returns whether it stored.
  bool setIntegerForKey(const std::string& key, int value);
  // true reads back as integer 1, false as 0.
  bool setBoolForKey(const std::string& key, bool value);
  void flush();

  const std::filesystem::path& file() const { return file_; }
  std::optional<int> peek(const std::string& key) const;  // for tests and the simulator
  // Where a corrupt file was moved, if that happened at load.
  const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }

  static bool validKey(const std::string& key);

 private:
  void load();
  bool persist();
  std::filesystem::path file_;
  std::map<std::string, int> values_;
  std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
