/*
 * Checks that pictures are decoded from memory to the right size and pixels, and that other bytes
 * are refused. Both tests take their PNG from a helper that draws it with SDL, saves it and reads
 * it back, so they are built only where SDL is available.
 */
#include "engine/platform/Image.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifdef FW_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>

namespace {

// A 3 by 2 PNG with a different colour in every pixel, as bytes.
std::vector<uint8_t> samplePng(const fwtest::TempDir& dir)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Rows are stepped by the pitch, which may be larger than the 12 bytes of three
            // pixels.
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<uint8_t>(40 * x), p[1] = static_cast<uint8_t>(100 * y), p[2] = 7,
            p[3] = static_cast<uint8_t>(255 - x);
        }
    const std::string path = dir.file("sample.png");
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    // A file that cannot be read gives empty bytes, which the first test checks for before
    // decoding.
    return eng::FileUtils::getInstance().getDataFromFile(path).value_or(std::vector<uint8_t>{});
}

} // namespace

TEST(Image, DecodesSizeAndPixelsFromMemory)
{
    fwtest::TempDir dir;
    // The sample is read by its full path, which works because its folder is made the writable
    // one.
    eng::FileUtils::getInstance().setWritablePath(dir.path());
    const auto bytes = samplePng(dir);
    ASSERT_FALSE(bytes.empty());
    auto image = eng::Image::decode(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->pixels.size(), 3u * 2u * 4u);
    // Rows follow each other without padding, so pixel (2, 1) starts at byte (3 + 2) * 4 = 20. It
    // was drawn as 40 * 2, 100 * 1, 7 and 255 - 2.
    const uint8_t* last = &image->pixels[(1 * 3 + 2) * 4];
    EXPECT_EQ(last[0], 80);
    EXPECT_EQ(last[1], 100);
    EXPECT_EQ(last[2], 7);
    EXPECT_EQ(last[3], 253);
    EXPECT_TRUE(eng::Image::isImage(bytes));
}

TEST(Image, BytesThatAreNoPictureAreRefused)
{
    fwtest::TempDir dir;
    eng::FileUtils::getInstance().setWritablePath(dir.path());
    const auto png = samplePng(dir);
    const std::string html = "<html><body>Not found</body></html>";
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        std::vector<uint8_t>(html.begin(), html.end()),
        std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
        std::vector<uint8_t>(png.begin(), png.begin() + 8), // the signature alone
    };
    // The half file and the bare signature both start like a PNG, so isImage has to look further
    // than the first 8 bytes.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(eng::Image::decode(cases[i]).has_value());
        EXPECT_FALSE(eng::Image::isImage(cases[i]));
    }
    EXPECT_FALSE(eng::Image::isImage(nullptr, 10));
}
#endif
