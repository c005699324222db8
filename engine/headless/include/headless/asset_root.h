// Where a runner finds the art unless told otherwise.
#pragma once

#include <filesystem>

namespace headless {

// The source tree's Resources folder when the runner was built from one that still exists,
// else ./Resources.
std::filesystem::path defaultAssetRoot();

}  // namespace headless
