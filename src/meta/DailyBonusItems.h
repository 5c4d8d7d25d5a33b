#pragma once
// The rewards of the seven-day login calendar: entry i is the reward of calendar day i + 1, in
// the reward slots' types (1 to 8 that booster, Goods::COIN_ITEM coins).

constexpr int kCalendarDays = 7;

struct DailyBonusItem {
    int type;
    int amount;
};

extern const DailyBonusItem gDailyBonusItems[kCalendarDays];
