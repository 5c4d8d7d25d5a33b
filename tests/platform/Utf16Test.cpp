/*
 * Checks the conversion between UTF-8 and UTF-16 both ways, on text with characters of one to four
 * bytes and on malformed input, which has to come out as U+FFFD.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(Utf16, RoundTripsEveryPlane)
{
    const std::string text = "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z"; // A é € 😀 z
    const std::u16string wide = Utf16::fromUtf8(text);
    // The emoji U+1F600 needs two units: 0x1F600 - 0x10000 = 0xF600, split into 0xD800 + 0x3D and
    // 0xDC00 + 0x200.
    EXPECT_EQ(wide, (std::u16string{u'A', 0x00E9, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(Utf16::toUtf8(wide), text);
    EXPECT_EQ(Utf16::toUtf8(Utf16::fromUtf8("")), "");
}

TEST(Utf16, MalformedFormsBecomeReplacementCharacters)
{
    const std::pair<std::string, std::u16string> cases[] = {
        {"\xff", u"\uFFFD"},
        {"a\xc3", u"a\uFFFD"},              // cut short
        {"\xc0\xaf", u"\uFFFD"},            // overlong '/'
        {"\xed\xa0\x80", u"\uFFFD"},        // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD"},    // above U+10FFFF
        {std::string("x\0y", 3), u"x\0y"s},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Utf16::fromUtf8(in), out);
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    // The literal is split because "\xbdb" would be read as one longer hex escape.
    EXPECT_EQ(Utf16::toUtf8(lone, 4), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}
