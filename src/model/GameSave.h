#pragma once
// GameSave: the summary of the saved game that travels to and from the cloud copy. It owns its
// texts, so it copies safely.

#include <string>

struct GameSave {
    int topLevel = 1;
    int totalCoins = 0;
    // One star digit "0".."3" per level, from level 1 up to and including the top level.
    std::string levelData;
    // The owned counts of booster types 0..8, decimal, joined with ",".
    std::string boosterData;

    // A copy of a player who never passed level 1 counts as no copy at all.
    bool isEmpty() const { return topLevel < 2; }
    bool operator==(const GameSave&) const = default;

    // The star digits of levels 1..count, each clamped to 0..3.
    static std::string formatLevelData(const int* stars, int count);
    // Booster counts joined with ","; a negative count is written as 0.
    static std::string formatBoosterData(const int* counts, int count);
};
