// Picture sizes read from PNG and JPEG headers, the format told by the content; pictures with no
// extension (cached photos) and JPEG backgrounds are shown, not replaced by placeholders.
#include "engine/render/ImageSize.h"

#include "RenderFixture.h"
#include "engine/platform/Image.h"
#include "engine/render/Sprite.h"
#include "support/TempDir.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using eng::Size;

namespace {

using Bytes = std::vector<int>;

std::optional<Size> sizeOf(const Bytes& bytes)
{
    std::string text;
    for (int b : bytes)
        text.push_back(static_cast<char>(b));
    std::istringstream in(text);
    return eng::imageSizeOf(in);
}

// Start of image, a JFIF header, and a quantisation table segment.
const Bytes kJpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1,
                          0, 0, 0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01};

// A frame header of that kind: 8-bit samples, height 24, width 40, three components.
Bytes frame(int marker, int height = 24, int width = 40)
{
    return {0xFF, marker, 0x00, 0x11, 0x08, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3,
            1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ImageSize, HeadersOfPngAndJpegGiveTheSize)
{
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                       0, 0, 0x01, 0x2C, 0, 0, 0, 0xC8, 8, 6, 0, 0, 0};
    const Bytes huffman = {0xFF, 0xC4, 0x00, 0x05, 0x00, 0x01, 0x02};
    const Bytes arithmetic = {0xFF, 0xCC, 0x00, 0x04, 0x00, 0x11};
    const Bytes exif = {0xFF, 0xE1, 0x00, 0x06, 'E', 'x', 'i', 'f'};
    struct Case {
        const char* what;
        Bytes bytes;
        Size size;
    };
    const Case cases[] = {
        {"a PNG", png, Size(300, 200)},
        {"a baseline JPEG", join({kJpegStart, frame(0xC0)}), Size(40, 24)},
        {"a progressive JPEG", join({kJpegStart, frame(0xC2)}), Size(40, 24)},
        {"fill bytes before a marker", join({kJpegStart, {0xFF, 0xFF}, frame(0xC1, 600, 1)}), Size(1, 600)},
        // Huffman and arithmetic tables have codes among the frame headers' but are no frame.
        {"tables before the frame", join({kJpegStart, huffman, arithmetic, exif, frame(0xC0)}), Size(40, 24)},
    };
    for (const Case& c : cases) {
        const auto size = sizeOf(c.bytes);
        ASSERT_TRUE(size.has_value()) << c.what;
        EXPECT_EQ(*size, c.size) << c.what;
    }
}

TEST(ImageSize, MalformedHeadersAreRefused)
{
    const Bytes sof = frame(0xC0);
    const Bytes cases[] = {
        {},
        {0xFF, 0xD8},                                             // nothing after the start
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},               // another format
        join({kJpegStart, Bytes(sof.begin(), sof.begin() + 7)}),  // frame header cut short
        join({kJpegStart, {0xFF, 0xDA, 0x00, 0x02}, sof}),        // scan data before any frame
        join({kJpegStart, {0xFF, 0xD9}}),                         // end of image, no frame
        join({kJpegStart, {0x12, 0x34}, sof}),                    // no marker where one belongs
        join({kJpegStart, {0xFF, 0xE0, 0x00, 0x01}, sof}),        // a length below its own two bytes
        join({kJpegStart, {0xFF, 0xE0, 0x7F, 0xFF}, sof}),        // a segment running past the end
        join({kJpegStart, {0xFF, 0xC0, 0x00, 0x05, 8, 0, 24}}),   // a frame too short for a size
        join({kJpegStart, frame(0xC0, 0, 40)}),                   // zero height
        join({kJpegStart, frame(0xC0, 24, 0)}),                   // zero width
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(sizeOf(cases[i]).has_value()) << "case " << i;
}

class ImageSizeFiles : public enginetest::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        savedWritable = eng::FileUtils::getInstance().getWritablePath();
        eng::FileUtils::getInstance().setWritablePath(data.path());
    }
    void TearDown() override
    {
        eng::FileUtils::getInstance().setWritablePath(savedWritable);
        RenderFixture::TearDown();
    }
    fwtest::TempDir data;
    std::string savedWritable;
};

// fixtures/images/photo.jpg: a baseline JPEG of 40 by 24 pixels, all of colour (0, 160, 96), as
// SDL2_image saves it at quality 90 (the desktop test draws it too).
TEST_F(ImageSizeFiles, JpegFilesAreSizedAndShownWhateverTheirName)
{
    // A cached photo: a JPEG in the writable folder under a name without extension.
    const std::string photo = data.file("0123456789abcdef0123456789abcdef");
    std::filesystem::copy_file(FW_TEST_DIR "/engine/fixtures/images/photo.jpg", photo);
    for (const std::string& path : {std::string("images/photo.jpg"), photo}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(eng::imageSizeOf(path), Size(40, 24));
        eng::Sprite* sprite = eng::Sprite::create(path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize(), Size(40, 24));
    }
    EXPECT_FALSE(eng::imageSizeOf("images/none.jpg").has_value());
    // A photo that arrives later in the writable folder is seen once it is there.
    const std::string later = data.file("fedcba9876543210fedcba9876543210");
    EXPECT_FALSE(eng::imageSizeOf(later).has_value());
    std::filesystem::copy_file(FW_TEST_DIR "/engine/fixtures/images/photo.jpg", later);
    EXPECT_EQ(eng::imageSizeOf(later), Size(40, 24));
#ifdef FW_HAVE_SDL
    const auto bytes = eng::FileUtils::getInstance().getDataFromFile(photo);
    ASSERT_TRUE(bytes.has_value());
    const auto image = eng::Image::decode(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 24);
#endif
}

} // namespace
