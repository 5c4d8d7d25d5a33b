#pragma once
// The pixel size of a PNG asset, read from its header alone (no decoding): sprites take their
// content size from it.

#include "engine/core/Types.h"

#include <optional>
#include <string>

namespace eng {

// The width and height of the PNG at the asset path, or nothing when the file is missing or is
// not a PNG.
std::optional<Size> pngSizeOf(const std::string& path);

} // namespace eng
