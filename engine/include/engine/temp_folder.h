// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes: for a run that must leave nothing behind (a replay's store, a test's files).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

class TempFolder {
 public:
  // The folder's name starts with `prefix`; the rest is made unique by the system.
  explicit TempFolder(const std::string& prefix = "toyshop-") {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }
  bool made() const { return !path_.empty(); }
  // A name inside the folder; empty when there is no folder, so nothing lands elsewhere.
  std::filesystem::path operator/(const std::string& name) const {
    return path_.empty() ? std::filesystem::path{} : path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
