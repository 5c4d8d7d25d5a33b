/*
 * Defines the calendar's reward table, with two constexpr helpers that build its coin and booster
 * entries.
 */
#include "meta/DailyBonusItems.h"

#include "model/BoosterInfo.h"
#include "model/Goods.h"

namespace {
constexpr DailyBonusItem coins(int n) { return {Goods::COIN_ITEM, n}; }
// The enum value itself serves as the reward type, and the amount is one.
constexpr DailyBonusItem booster(BoosterType t) { return {static_cast<int>(t), 1}; }
} // namespace

const DailyBonusItem gDailyBonusItems[kCalendarDays] = {
    coins(100), booster(BoosterType::StartLineOrBomb),   booster(BoosterType::Cross),
    coins(300), booster(BoosterType::StartDoublePlanes), booster(BoosterType::Bomb),
    coins(500),
};
