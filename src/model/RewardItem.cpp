/*
 * Fills the constant tables for the lucky-day boxes and the daily quests, using small constexpr
 * helpers that pair each amount with its reward kind.
 */
#include "model/RewardItem.h"

#include "model/BoosterInfo.h"

namespace {

constexpr RewardItem coins(int n) { return {RewardItem::COINS, 0, n}; }
constexpr RewardItem booster(BoosterType t, int n) { return {RewardItem::BOOSTER, static_cast<int32_t>(t), n}; }
// Stored with booster type 1 in the tables; the type means nothing for hours.
constexpr RewardItem lifeHours(int n) { return {RewardItem::LIFE_HOURS, 1, n}; }

} // namespace

// Rows shorter than kRewardRowSize are filled up with default items of kind 0, for which isReward
// is false, so all five entries of a row can be read.
const RewardItem gLuckyDayBonusItems[kLuckyDayBoxCount][kRewardRowSize] = {
    {coins(100), booster(BoosterType::Hammer, 1)},
    {coins(150), booster(BoosterType::Cross, 1)},
    {coins(200), booster(BoosterType::Bomb, 1)},
    {coins(300), booster(BoosterType::Cross, 1), lifeHours(1)},
};

const int gLuckyDayWinCounts[kLuckyDayBoxCount] = {2, 6, 12, 20};

const RewardItem gQuestBonusItems[kQuestRewardRows][kRewardRowSize] = {
    {coins(100), booster(BoosterType::Hammer, 1)},
    {coins(150), booster(BoosterType::Cross, 1)},
    {coins(200), booster(BoosterType::Bomb, 1), lifeHours(1)},
};
