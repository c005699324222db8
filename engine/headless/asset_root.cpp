/*
 * Prefers the build-time Resources folder if it is still on disk, else a path relative to the
 * working directory.
 */
#include "headless/asset_root.h"

#include <system_error>

namespace headless {

std::filesystem::path defaultAssetRoot() {
#ifdef TOYSHOP_SOURCE_DIR
  // With an error code, a failed check counts as no folder instead of throwing.
  std::error_code ec;
  const std::filesystem::path built = std::filesystem::path(TOYSHOP_SOURCE_DIR) / "Resources";
  if (std::filesystem::is_directory(built, ec)) return built;
#endif
  return "Resources";
}

}  // namespace headless
