#pragma once
// Turns the JSON form of a layout (engine/layout/FORMAT.md) into LayoutData. Every value is type
// and range checked; the first fault refuses the whole layout with a reason that names the key.

#include "engine/layout/LayoutData.h"

#include <memory>
#include <string>

namespace eng {

class LayoutParser {
public:
    // The parsed layout, or null with `reason` filled.
    static std::shared_ptr<const LayoutData> parse(const std::string& json, std::string& reason);

    // Deeper trees are refused: the parser and the builder recurse once per level.
    static constexpr int MAX_DEPTH = 64;
    // Frames beyond this are refused (an hour at 60 frames a second).
    static constexpr int MAX_FRAME = 216000;
};

} // namespace eng
