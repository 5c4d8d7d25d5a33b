#pragma once
// AchievementManager: the three daily quests. It draws them from gAchievemntInfos sized to the
// player's progress, counts them through the hooks the board and the level flow call, and keeps
// them in the stored keys "quest1".."quest3" as "id,count,progress".

#include "common/List.h"
#include "model/AchievementTask.h"
#include "model/BoosterInfo.h"

constexpr int kQuestSlotCount = 3;

class AchievementManager {
public:
    static AchievementManager* getInstance();

    AchievementManager() = default;
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // Position i of the list is quest slot i.
    pro::List<AchievementTask> tasks{8};

    void load();
    void save();
    void resetAllTasks(float factor);
    void resetTask(int slot, float factor);
    void setCheckPoint();
    int getCompletedTaskCount() const;

    // A kind for the slot among those the top level allows, not already held; 0 when none fits.
    int generateNewId(int slot) const;
    // A fresh task for the slot sized by the factor; an empty task (id 0) when no kind fits.
    AchievementTask generateNewTask(int slot, float factor) const;

    // Hooks. The piece hooks take any kind with `type` and `color` members (the board's
    // CandyKind), so the model needs none of the board's headers.
    template <class Kind>
    void onCandyDestroy(const Kind& kind)
    {
        countDestroyed(static_cast<int>(kind.type), static_cast<int>(kind.color));
    }
    template <class Kind>
    void onCandySpawn(const Kind& kind)
    {
        countSpawned(static_cast<int>(kind.type));
    }
    template <class Kind>
    void onCandyCombine(const Kind& a, const Kind& b)
    {
        countCombined(static_cast<int>(a.type), static_cast<int>(b.type));
    }
    void onUseItem(BoosterType type) { countItemUsed(static_cast<int>(type)); }
    // Called before the win is stored, so the saved game still holds the old results.
    void onLevelSuccess(int level, int score, int stars);

    // The same rules on plain numbers.
    void countDestroyed(int type, int color);
    void countSpawned(int type);
    void countCombined(int typeA, int typeB);
    void countItemUsed(int boosterType);
    void countLevelSuccess(int level, int score, int stars, int topLevel, int bestScore,
                           int storedStars);

private:
    template <class Matches>
    void countWhere(Matches matches);
};

// How big today's quests are: 0.6 for a beginner up to 1.0 past 55% of the levels.
float getAchieveTaskFactor();
