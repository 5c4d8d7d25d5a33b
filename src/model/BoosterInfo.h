#pragma once
// Booster kinds and one row of the booster catalogue.

// Numbers are stored ("booster" + type) and sent to the host, so they never change; there is no 9.
enum class BoosterType : int {
    None = 0,
    // Start items, chosen before a level.
    StartLineOrBomb = 1,
    StartRainbow = 2,
    StartDoublePlanes = 3,
    // In-level boosters.
    Hammer = 4,
    Shuffle = 5,
    Cross = 6,
    Bomb = 7,
    Rainbow = 8,
    // Free start gifts.
    FreePlane = 10,
    FreeLine = 11,
    FreeBomb = 12,
    FreeMoves = 13,
};

// The saved game owns counts for types 0 to 8 only.
constexpr int kOwnedBoosterTypes = 9;

inline bool isOwnedBoosterType(BoosterType type)
{
    const int t = static_cast<int>(type);
    return t >= 0 && t < kOwnedBoosterTypes;
}

struct BoosterInfo {
    BoosterType type;
    bool isStartItem;
    bool isInGameItem;
    int phase; // 1: the player picks a target piece first; 0: it acts at once
    int cost;  // coins
    int unlockLevel;
    const char* image; // icon path; null for the empty row
};
