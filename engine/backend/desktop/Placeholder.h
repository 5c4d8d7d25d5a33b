#pragma once
// How a missing picture is drawn so that the game stays playable without its art: a tile in the
// colour named in the picture's name (red, yellow, green, blue, purple, cyan, ...) or, with no
// colour word, a colour made from the name's hash; and a mark that tells the special pieces and
// the obstacles apart (a bar for line pieces, a dark core for bombs, an arrow for planes, stripes
// for rainbows, a cross for obstacles).

#include "engine/core/Types.h"

#include <string>

namespace eng {

enum class PlaceholderMark { None, VerticalLine, HorizontalLine, Bomb, Plane, Rainbow, Obstacle };

struct PlaceholderStyle {
    Color3B color;
    PlaceholderMark mark = PlaceholderMark::None;
};

class Placeholder {
public:
    static PlaceholderStyle styleFor(const std::string& imageName);
    // The colour of a colour word found in the name (as a whole word), or false.
    static bool colorWord(const std::string& lowerName, Color3B& color);
    static Color3B hashColor(const std::string& name);
    static PlaceholderMark markFor(const std::string& lowerName);

    // The six piece colours, in the order the pieces number them (1 red .. 6 cyan).
    static const Color3B RED, YELLOW, GREEN, BLUE, PURPLE, CYAN;
};

} // namespace eng
