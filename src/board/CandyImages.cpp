/*
 * Turns a piece kind into a resource path with two separate switches over the kind's type, one for
 * the board and one for stills. A case answers with a fixed path, with a path numbered from the
 * kind's value by withValue, or with a path holding a colour word, which colored fetches through
 * candyColorWord. No state is kept and no file is looked up, so a path can name a picture that
 * does not exist. A type that is missing from one switch falls to its default and has no picture
 * there, so a new type needs a case in both.
 */
#include "board/CandyImages.h"

#include <cstdio>

namespace {

// The format must hold exactly one %d. The value goes in unchecked, so 3 gives "nut3.png" and 0
// gives "nut0.png". The buffer has ample room: the longest format used here has 32 characters
// besides the number, and an int adds at most 11.
std::string withValue(const char* format, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string colored(const char* prefix, CandyColorValue color, const char* suffix)
{
    // The word must be tested before the strings are joined, because adding a null pointer to a
    // std::string is undefined. Colour 3 gives "elems/simple_green.csb"; a colour without a word
    // gives an empty name instead of a broken path such as "elems/simple_.csb".
    const char* word = candyColorWord(color);
    return word ? std::string(prefix) + word + suffix : std::string();
}

} // namespace

const char* candyColorWord(CandyColorValue color)
{
    // The words stand in the order of the colour numbers, so renumbering the colours means
    // reordering this table.
    static const char* const kWords[CandyColor::Count] = {"red", "yellow", "green", "blue", "purple", "cyan"};
    // Both ends are checked because the colour becomes an array index: 0 would read entry -1, and
    // 7 would read entry 6, past the last word.
    if (color < CandyColor::Red || color > CandyColor::Cyan)
        return nullptr;
    // Colours count from 1 and the table from 0, so colour 4 reads entry 3, "blue".
    return kWords[color - 1];
}

// The answers are of two sorts, ".csb" layouts and ".png" pictures, so the code that loads them
// has to tell them apart by the ending.
std::string getCandySpriteFrameName(const CandyKind& kind)
{
    switch (kind.type) {
    case CandyType::Color: return colored("elems/simple_", kind.color, ".csb");
    case CandyType::Vertical: return "elems/vertical.csb";
    case CandyType::Horizontal: return "elems/horizontal.csb";
    case CandyType::Bomb: return "elems/crossbomb.csb";
    // One layout serves all colours here, while the still picture of this type has one file for
    // each colour.
    case CandyType::Timebomb: return "elems/timebomb.csb";
    case CandyType::Plane: return "elems/plane.csb";
    case CandyType::Rainbow: return "elems/rainbow.csb";
    case CandyType::Carpetroll: return withValue("images/game/candy/carpetroll%d.png", kind.value);
    case CandyType::Drop: return "elems/drop.csb";
    case CandyType::Apple: return "images/game/candy/apple.png";
    case CandyType::Sculpture: return withValue("images/game/candy/sculpture%d.png", kind.value);
    case CandyType::Paperbox: return withValue("images/game/candy/paperbox%d.png", kind.value);
    case CandyType::Blocker: return withValue("images/game/candy/blocker%d.png", kind.value);
    case CandyType::Nut: return withValue("images/game/candy/nut%d.png", kind.value);
    case CandyType::Bubble: return "elems/bubble.csb";
    case CandyType::Giftbox: return withValue("images/game/candy/giftbox%d.png", kind.value);
    case CandyType::Ribbon: return withValue("images/game/candy/ribbon%d.png", kind.value);
    case CandyType::Pear: return "images/game/candy/pear1.png";
    case CandyType::Telephone: return "elems/telephone.csb";
    case CandyType::Harp: return "elems/harp.csb";
    case CandyType::Music: return "elems/music.csb";
    case CandyType::Lamp: return "elems/lamp.csb";
    // Only the master of a two-by-two piece has a picture.
    case CandyType::PearPlatter: return kind.value == 1 ? "elems/pear_platter.csb" : "";
    // Values 1 and 5 carry the layout; a value such as 2 or 6 gives an empty name.
    case CandyType::Dropbaker: return kind.value == 1 || kind.value == 5 ? "elems/drop_baker.csb" : "";
    // Unlike the two cases above, each value from 1 up has the layout, and 0 or less has none.
    case CandyType::MagicHat: return kind.value >= 1 ? "elems/magichat.csb" : "";
    case CandyType::Ground: return "images/newitems/envelope1x1.png";
    case CandyType::Grass: return "elems/grass.csb";
    case CandyType::Oil: return "elems/oil.csb";
    case CandyType::Marble: return withValue("images/game/candy/marble%d.png", kind.value);
    case CandyType::Frozen: return withValue("images/game/candy/top_frozen%d.png", kind.value);
    case CandyType::Sticky: return "elems/sticky.csb";
    case CandyType::Tied: return withValue("images/game/candy/top_tied%d.png", kind.value);
    case CandyType::Shutter: return "elems/shutter.csb";
    default: return "";
    }
}

// The names here are all ".png" files, so a result that is not empty can go straight to a sprite.
std::string getDefaultCandySpriteFrameName(const CandyKind& kind)
{
    switch (kind.type) {
    case CandyType::Color: return colored("images/game/candy/simple_", kind.color, ".png");
    case CandyType::Vertical: return "images/game/candy/vertical.png";
    case CandyType::Horizontal: return "images/game/candy/horizontal.png";
    case CandyType::Bomb: return "images/game/candy/bomb.png";
    // The colour matters here: a colour outside 1 to 6 leaves this type without a still, though
    // its board layout above is found for any colour.
    case CandyType::Timebomb: return colored("images/game/candy/time_", kind.color, ".png");
    case CandyType::Plane: return "images/game/candy/plane.png";
    case CandyType::Rainbow: return "images/game/candy/rainbow.png";
    case CandyType::Carpetroll: return withValue("images/game/candy/carpetroll%d.png", kind.value);
    case CandyType::Drop: return "images/game/candy/drop.png";
    case CandyType::Apple: return "images/game/candy/apple.png";
    case CandyType::Sculpture: return withValue("images/game/candy/sculpture%d.png", kind.value);
    case CandyType::Paperbox: return withValue("images/game/candy/paperbox%d.png", kind.value);
    case CandyType::Blocker: return withValue("images/game/candy/blocker%d.png", kind.value);
    case CandyType::Nut: return withValue("images/game/candy/nut%d.png", kind.value);
    case CandyType::Bubble: return "images/game/candy/bubble.png";
    case CandyType::Giftbox: return withValue("images/game/candy/giftbox%d.png", kind.value);
    case CandyType::Ribbon: return withValue("images/game/candy/ribbon%d.png", kind.value);
    case CandyType::Pear: return "images/game/candy/pear1.png";
    case CandyType::Telephone: return "images/game/icons/target_phone.png";
    case CandyType::Music: return "images/game/icons/target_key.png";
    case CandyType::Lamp: return "images/game/icons/target_lamp.png";
    case CandyType::Ground: return "images/game/icons/target_envelop.png";
    case CandyType::Grass: return "images/game/effect/grass_init.png";
    case CandyType::Oil: return "images/game/candy/oil.png";
    case CandyType::Marble: return withValue("images/game/candy/marble%d.png", kind.value);
    case CandyType::Frozen: return withValue("images/game/candy/top_frozen%d.png", kind.value);
    case CandyType::Sticky: return "images/game/candy/honey.png";
    case CandyType::Tied: return withValue("images/game/candy/top_tied%d.png", kind.value);
    case CandyType::Shutter: return "images/game/board/shutter_back.png";
    default: return ""; // none, 5, the harp, the two-by-two pieces and unknown types
    }
}
