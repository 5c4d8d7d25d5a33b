#pragma once
// The pixel size of a picture, read from its header alone (no decoding): sprites take their
// content size from it. The format is told by the content, not by the name, since a cached photo
// has no extension: PNG and JPEG are read.

#include "engine/core/Types.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace eng {

// The width and height of the picture at the path (an asset, or a file in the writable folder),
// or nothing when the file is missing or is not a PNG or JPEG with a sound header.
std::optional<Size> imageSizeOf(const std::string& path);
// The same, read from the picture's bytes from their start.
std::optional<Size> imageSizeOf(std::istream& in);

} // namespace eng
