/*
 * Turns a picture's name into the colour and mark drawn in its place. styleFor lowers the name,
 * takes a colour from a word that stands alone in the file name or else from a hash, and then has
 * markFor choose the mark. The colour table and the mark tests are tried in order and the first
 * hit wins, so their order is part of the behaviour.
 */
#include "engine/backend/desktop/Placeholder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace eng {

const Color3B Placeholder::RED{220, 40, 40};
const Color3B Placeholder::YELLOW{240, 210, 30};
const Color3B Placeholder::GREEN{40, 180, 60};
const Color3B Placeholder::BLUE{40, 90, 230};
const Color3B Placeholder::PURPLE{150, 60, 200};
const Color3B Placeholder::CYAN{30, 200, 220};

namespace {

struct ColourWord {
    const char* word;
    Color3B color;
};

// Objects in one file are initialised from top to bottom, so the constants copied here must stay
// defined above the table. Table order also decides between several words: "blue_red" gives red.
const ColourWord kColourWords[] = {
    {"red", Placeholder::RED},       {"yellow", Placeholder::YELLOW},
    {"green", Placeholder::GREEN},   {"blue", Placeholder::BLUE},
    {"purple", Placeholder::PURPLE}, {"cyan", Placeholder::CYAN},
    {"orange", {250, 140, 20}},      {"pink", {250, 130, 190}},
    {"brown", {140, 90, 40}},        {"white", {235, 235, 235}},
    {"black", {30, 30, 30}},         {"gray", {128, 128, 128}},
    {"grey", {128, 128, 128}},       {"gold", {215, 160, 30}},
    {"silver", {150, 155, 168}},
};

// Names of obstacle, cover and ground pictures.
const char* const kObstacleWords[] = {
    "blocker", "nut",    "sculpture", "paperbox", "giftbox", "ribbon",    "frozen", "tied",
    "marble",  "carpet", "apple",     "pear",     "drop",    "bubble",    "grass",  "oil",
    "sticky",  "shutter", "telephone", "harp",    "lamp",    "music",     "magichat",
    "envelope", "obstacle", "stone",
};

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The word stands alone: no letter right before or after it ("simple_red", "red1", not "shred").
bool hasWord(const std::string& text, const std::string& word)
{
    // A hit inside a longer word does not end the search: in "shred_red" the one at 2 has a letter
    // before it, and the one at 6 counts.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !isLetter(text[at - 1]);
        const size_t end = at + word.size();
        const bool after = end >= text.size() || !isLetter(text[end]);
        if (before && after)
            return true;
    }
    return false;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The file name without folders and extension.
std::string baseName(const std::string& lower)
{
    const size_t slash = lower.find_last_of('/');
    std::string base = slash == std::string::npos ? lower : lower.substr(slash + 1);
    // The dot is looked for once the folders are gone, so a dot in a folder name cuts nothing.
    // Only the last extension goes: "red.v2.png" leaves "red.v2".
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

} // namespace

bool Placeholder::colorWord(const std::string& lowerName, Color3B& color)
{
    for (const auto& entry : kColourWords) {
        if (hasWord(lowerName, entry.word)) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

Color3B Placeholder::hashColor(const std::string& name)
{
    // FNV-1a, then a hue on the wheel at a fixed saturation and value.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The remainder is below 360, so the hue stays below 6 and its whole part selects one of six
    // sectors. A remainder of 90 gives hue 1.5, x at half the chroma and the colour (157, 217,
    // 98).
    const float hue = static_cast<float>(hash % 360u) / 60.f;
    const float s = 0.55f, v = 0.85f;
    const float chroma = v * s;
    const float x = chroma * (1.f - std::fabs(std::fmod(hue, 2.f) - 1.f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    const float m = v - chroma;
    auto channel = [m](float c) { return static_cast<uint8_t>(std::lround((c + m) * 255.f)); };
    return {channel(r), channel(g), channel(b)};
}

PlaceholderMark Placeholder::markFor(const std::string& lowerName)
{
    const std::string base = baseName(lowerName);
    // The special pieces are tested before the obstacle words, so "bomb_grass" is marked as a
    // bomb.
    if (contains(base, "rainbow"))
        return PlaceholderMark::Rainbow;
    if (contains(base, "plane"))
        return PlaceholderMark::Plane;
    if (contains(base, "bomb"))
        return PlaceholderMark::Bomb;
    // The short words must stand alone, or the v in "silver" would make a line piece of it.
    if (contains(base, "vertical") || hasWord(base, "line") || hasWord(base, "v"))
        return PlaceholderMark::VerticalLine;
    if (contains(base, "horizontal") || hasWord(base, "h"))
        return PlaceholderMark::HorizontalLine;
    for (const char* word : kObstacleWords)
        if (contains(base, word))
            return PlaceholderMark::Obstacle;
    return PlaceholderMark::None;
}

PlaceholderStyle Placeholder::styleFor(const std::string& imageName)
{
    std::string lower = imageName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    PlaceholderStyle style;
    // A folder called "red" colours nothing, since the word is sought in the file name alone. The
    // hash takes the name as given, with its folders and capitals.
    if (!colorWord(baseName(lower), style.color))
        style.color = hashColor(imageName);
    style.mark = markFor(lower);
    return style;
}

} // namespace eng
