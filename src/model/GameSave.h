#pragma once
// GameSave: the summary of the saved game that travels to and from the cloud copy. It owns its
// texts, so it copies safely.

#include <algorithm>
#include <string>

struct GameSave {
    // The top level this build plays: at most its last level + 1.
    int topLevel = 1;
    int totalCoins = 0;
    // One star digit "0".."3" per level, from level 1 up to and including the top level.
    std::string levelData;
    // The owned counts of booster types 0..8, decimal, joined with ",".
    std::string boosterData;
    // A copy written by a build with more levels is played here with topLevel capped at this
    // build's last level + 1; this keeps the copy's own top level (0 when nothing was capped),
    // so the document sent back never lowers it.
    int aheadTopLevel = 0;

    // A copy of a player who never passed level 1 counts as no copy at all.
    bool isEmpty() const { return topLevel < 2; }
    // The top level the document holds.
    int documentTopLevel() const { return std::max(topLevel, aheadTopLevel); }
    bool operator==(const GameSave&) const = default;

    // The star digits of levels 1..count, each clamped to 0..3.
    static std::string formatLevelData(const int* stars, int count);
    // Booster counts joined with ","; a negative count is written as 0.
    static std::string formatBoosterData(const int* counts, int count);
};
