#pragma once
// What the level tells other services: the analytics reports of a finished attempt and the
// destroyed pieces the daily quests count.

#include <string>

#include "model/CandyKind.h"

struct LevelUpReport {
    int levelId = 0;
    int seconds = 0;
    int score = 0;
    int addMove = 0;
    int remainMove = 0;
    int useMove = 0;
    std::string startBooster, levelBooster, generateElems, activeElems;
};

struct LevelEndReport {
    int levelId = 0;
    int seconds = 0;
    int score = 0;
    int addMove = 0;
    std::string remainTargets, startBooster, levelBooster, generateElems, activeElems;
};

namespace LevelServices {
void sendLevelUp(const LevelUpReport& report);
// quit: the player left the level; otherwise it was lost.
void sendLevelEnd(bool quit, const LevelEndReport& report);
void onCandyDestroy(const CandyKind& kind);
} // namespace LevelServices
