#pragma once
// UTF-8 to UTF-16 and back, for texts that cross to the Java host. Java's own "modified UTF-8"
// would mangle characters outside the basic plane (emoji in a player's name), so texts cross as
// UTF-16. Malformed input becomes U+FFFD rather than being passed on.

#include <cstddef>
#include <string>
#include <string_view>

class Utf16 {
public:
    static std::u16string fromUtf8(std::string_view text);
    static std::string toUtf8(const char16_t* text, size_t length);
    static std::string toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }
};
