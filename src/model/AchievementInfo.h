#pragma once
// The quest kinds: one row per kind id, with what it takes to be offered (top level, and a
// difficulty per piece that places it in a slot's band) and how big it may be.

struct AchievementInfo {
    int id;
    int minTopLevel;
    // A format with one "%d" for the count.
    const char* text;
    int minCount;
    int maxCount;
    int countStep;
    float difficultyPerPiece;
    const char* iconPath;
    float iconScale;
};

// Kinds 1..58; row 0 is empty and a closing row follows the last kind.
constexpr int kAchievementKindCount = 58;
extern const AchievementInfo gAchievemntInfos[kAchievementKindCount + 2];

// The row of a kind; the empty row 0 for an id outside 1..58.
const AchievementInfo& achievementInfo(int id);
