#pragma once
// RewardItem: one reward of the lucky-day box or of a daily quest, and the tables of both.

#include <cstdint>

struct RewardItem {
    // The kinds of reward; any other kind (0 in the empty table entries) is no reward.
    static constexpr int32_t COINS = 1;
    static constexpr int32_t BOOSTER = 2;
    static constexpr int32_t LIFE_HOURS = 3; // hours of unlimited lives

    int32_t kind = 0;
    int32_t boosterType = 0; // the BoosterType given when kind is BOOSTER
    int32_t amount = 0;      // coins, boosters or hours

    // A reward of a known kind and at least one of it.
    bool isReward() const { return kind >= COINS && kind <= LIFE_HOURS && amount >= 1; }
};

constexpr int kRewardRowSize = 5;
constexpr int kLuckyDayBoxCount = 4;
constexpr int kQuestRewardRows = 3;

// The lucky-day boxes, row i given at gLuckyDayWinCounts[i] wins in the period.
extern const RewardItem gLuckyDayBonusItems[kLuckyDayBoxCount][kRewardRowSize];
extern const int gLuckyDayWinCounts[kLuckyDayBoxCount];
// The rewards of daily quests 1 to 3 (row = quest slot).
extern const RewardItem gQuestBonusItems[kQuestRewardRows][kRewardRowSize];
