/*
 * Turns star and booster arrays into the compact texts of a save; a count of zero or less gives an
 * empty text.
 */
#include "model/GameSave.h"

#include <algorithm>

std::string GameSave::formatLevelData(const int* stars, int count)
{
    std::string digits;
    digits.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + std::clamp(stars[i], 0, 3));
    // Clamping keeps one character per level: 5 becomes "3", -1 becomes "0".
    return digits;
}

std::string GameSave::formatBoosterData(const int* counts, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += ',';
        list += std::to_string(std::max(0, counts[i]));
    }
    return list;
}
