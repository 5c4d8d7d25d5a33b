#pragma once
// A reference-counted text: what the engine hands out when a text must live to the end of the
// frame (the release pool drops it then) or be shared by several owners.

#include "engine/core/Ref.h"

#include <string>

namespace eng {

class String : public Ref {
public:
    String() = default;
    [[nodiscard]] static String* create(std::string text);
    [[nodiscard]] bool init(std::string text)
    {
        _text = std::move(text);
        return true;
    }

    const std::string& getString() const { return _text; }
    const char* getCString() const { return _text.c_str(); }

private:
    std::string _text;
};

} // namespace eng
