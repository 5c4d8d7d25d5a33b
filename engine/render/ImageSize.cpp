#include "engine/render/ImageSize.h"

#include "engine/platform/FileUtils.h"

#include <cstring>
#include <fstream>

namespace eng {

namespace {
uint32_t bigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
} // namespace

std::optional<Size> pngSizeOf(const std::string& path)
{
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty())
        return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t width = bigEndian32(header + 16);
    const uint32_t height = bigEndian32(header + 20);
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16)
        return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

} // namespace eng
