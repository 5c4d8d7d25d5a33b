#pragma once
// A decoded picture: width, height and RGBA pixels (8 bits a channel, rows top to bottom).
// Decoding is done from bytes in memory, for textures and to check that a download is a picture.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes, RGBA

    // The picture in the bytes (PNG, JPEG and the other formats SDL2_image reads), or nothing
    // when they are not a picture.
    static std::optional<Image> decode(const uint8_t* bytes, size_t size);
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes)
    {
        return decode(bytes.data(), bytes.size());
    }
    // Whether the bytes decode to a picture of at least one pixel.
    static bool isImage(const uint8_t* bytes, size_t size);
    static bool isImage(const std::vector<uint8_t>& bytes) { return isImage(bytes.data(), bytes.size()); }
};

} // namespace eng
