/*
 * Gathers coins, boosters, life hours and one-off marks in one object, then writes them to the
 * saved game together. The add methods change only this object; grant does the storing. It does
 * not clear the object, so a second grant would add the coins and boosters again.
 */
#include "model/Goods.h"

#include "model/GameData.h"
#include "model/Products.h"

#include "engine/core/Clock.h"
#include "engine/platform/Store.h"
#include "platform/FirebaseAnalyticsHelper.h"

#include <algorithm>
#include <climits>

namespace {

constexpr time_t kSecondsPerHour = 3600;

// Amounts come from tables and stored offers; a sum never wraps round to a loss.
void addTo(int& total, int amount)
{
    // Comparing with INT_MAX - total finds the overflow before it happens; an amount of zero or
    // less is ignored.
    if (amount > 0)
        total = amount > INT_MAX - total ? INT_MAX : total + amount;
}

} // namespace

void Goods::addReward(const RewardItem& item)
{
    if (!item.isReward())
        return;
    switch (item.kind) {
    case RewardItem::COINS: addTo(coins, item.amount); break;
    case RewardItem::BOOSTER: addItem(item.boosterType, item.amount); break;
    case RewardItem::LIFE_HOURS: addTo(lifeHours, item.amount); break;
    default: break;
    }
}

void Goods::addItem(int type, int amount)
{
    // Type 0 and types out of range are dropped silently.
    if (type == COIN_ITEM)
        addTo(coins, amount);
    else if (type >= 1 && type < kOwnedBoosterTypes)
        addTo(boosters[type], amount);
}

void Goods::addBundle(const BundlePack& bundle)
{
    // Clamped so that a wrong itemCount cannot lead the loop past the bundle's slots.
    const int count = std::clamp(bundle.itemCount, 0, kBundleItemSlots);
    for (int i = 0; i < count; ++i)
        addItem(bundle.types[i], bundle.amounts[i]);
}

bool Goods::isEmpty() const
{
    const bool noBoosters = std::all_of(std::begin(boosters), std::end(boosters), [](int n) { return n == 0; });
    return coins == 0 && noBoosters && lifeHours == 0 && !removesAds && oneTimeOffer < 0 && !emptiesPiggyBank;
}

void Goods::grant(const char* coinReason, const std::function<void()>& alsoStore) const
{
    GameData& game = *GameData::getInstance();
    {
        // The group lasts until the end of this block, so all writes inside it belong to one
        // commit.
        eng::Store::Group goods(eng::Store::getInstance());
        if (alsoStore)
            alsoStore();
        if (coins > 0)
            game.plusCoin(coins);
        for (int t = 1; t < kOwnedBoosterTypes; ++t)
            game.plusBoosterCount(static_cast<BoosterType>(t), boosters[t]);
        // The time is counted from now: 2 hours store now + 7200 seconds.
        if (lifeHours > 0)
            game.setLastEnergyTime(eng::Clock::now() + static_cast<time_t>(lifeHours) * kSecondsPerHour);
        if (removesAds)
            game.setNoAds();
        if (oneTimeOffer >= 0)
            game.setOneTimePurchased(oneTimeOffer);
        if (emptiesPiggyBank)
            game.clearPiggyBank();
    }
    // Sent after the block has closed the group, so the event follows the stored goods.
    if (coins > 0 && coinReason)
        FirebaseAnalyticsHelper::earnCoin(coinReason, coins, "");
}
