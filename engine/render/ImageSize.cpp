#include "engine/render/ImageSize.h"

#include "engine/platform/FileUtils.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <mutex>
#include <unordered_map>

namespace eng {

namespace {
// Larger sides are refused: no picture of the game comes near, and a bogus header is no reason to
// reserve a huge texture.
constexpr uint32_t kMaxSide = 1u << 16;

uint32_t bigEndian(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

std::optional<Size> checked(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

bool read(std::istream& in, unsigned char* to, std::streamsize count)
{
    return static_cast<bool>(in.read(reinterpret_cast<char*>(to), count));
}

// After the 8-byte signature: the IHDR chunk comes first and holds the size.
std::optional<Size> pngSize(std::istream& in)
{
    unsigned char chunk[16];
    if (!read(in, chunk, sizeof chunk) || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return std::nullopt;
    return checked(bigEndian(chunk + 8, 4), bigEndian(chunk + 12, 4));
}

// Frame headers carry the size; the codes among them that are tables (DHT C4, JPG C8, DAC CC)
// do not.
bool isFrameHeader(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// After the start-of-image marker: segments (marker, then a length that counts itself) up to the
// first frame header. The scan or the end of the image before any frame means there is no size.
std::optional<Size> jpegSize(std::istream& in)
{
    for (;;) {
        unsigned char byte = 0;
        if (!read(in, &byte, 1) || byte != 0xFF)
            return std::nullopt;
        while (byte == 0xFF) // fill bytes may pad a marker
            if (!read(in, &byte, 1))
                return std::nullopt;
        const unsigned char marker = byte;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        unsigned char length[2];
        if (!read(in, length, 2))
            return std::nullopt;
        const uint32_t size = bigEndian(length, 2);
        if (size < 2)
            return std::nullopt;
        if (isFrameHeader(marker)) {
            // Sample precision, then height and width.
            unsigned char header[5];
            if (size < 2 + sizeof header || !read(in, header, sizeof header))
                return std::nullopt;
            return checked(bigEndian(header + 3, 2), bigEndian(header + 1, 2));
        }
        if (!in.seekg(size - 2, std::ios::cur))
            return std::nullopt;
    }
}
} // namespace

std::optional<Size> imageSizeOf(std::istream& in)
{
    unsigned char start[8];
    if (!read(in, start, 2))
        return std::nullopt;
    if (start[0] == 0xFF && start[1] == 0xD8)
        return jpegSize(in);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read(in, start + 2, 6) || std::memcmp(start, signature, sizeof signature) != 0)
        return std::nullopt;
    return pngSize(in);
}

std::optional<Size> imageSizeOf(const std::string& path)
{
    const std::string full = FileUtils::getInstance().fullPathForReading(path);
    // The game's own pictures do not change while it runs: each is looked at once. Files of the
    // writable folder (downloaded photos, read by their own path) may come later and are looked
    // at every time.
    const bool asset = !full.empty() && full != path;
    static std::mutex guard;
    static std::unordered_map<std::string, std::optional<Size>> assetSizes;
    if (asset) {
        std::lock_guard<std::mutex> lock(guard);
        if (auto known = assetSizes.find(full); known != assetSizes.end())
            return known->second;
    }
    std::optional<Size> size;
    // Only regular files: a folder or a device would read as nothing, or never end.
    std::error_code ec;
    if (!full.empty() && std::filesystem::is_regular_file(full, ec)) {
        std::ifstream in(full, std::ios::binary);
        if (in)
            size = imageSizeOf(in);
    }
    if (asset) {
        std::lock_guard<std::mutex> lock(guard);
        assetSizes.emplace(full, size);
    }
    return size;
}

} // namespace eng
