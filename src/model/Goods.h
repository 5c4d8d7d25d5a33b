#pragma once
// Goods: what a reward or a purchase hands over, and its grant. A grant is one grouped commit of
// the store: every stored value it changes, together with whatever the caller stores alongside
// (a claim mark, the purchase it answers), reaches the file at once, so a crash keeps all of it or
// none. Flights and counters on screen only show goods that were granted this way.
//
// Main thread only.

#include "model/BoosterInfo.h"
#include "model/RewardItem.h"

#include <functional>

struct BundlePack;

struct Goods {
    // A BonusItem or bundle item of this type is coins; 1 to 8 are those boosters.
    static constexpr int COIN_ITEM = 9;

    int coins = 0;
    int boosters[kOwnedBoosterTypes] = {};
    int lifeHours = 0;      // unlimited lives until now + the hours
    bool removesAds = false;
    int oneTimeOffer = -1;  // the one-time offer marked bought, -1 for none
    bool emptiesPiggyBank = false;

    // A reward of the box or a quest; an entry that is no reward adds nothing.
    void addReward(const RewardItem& item);
    // A reward slot's item: 1 to 8 that booster, COIN_ITEM coins.
    void addItem(int type, int amount);
    // The first itemCount items of a bundle.
    void addBundle(const BundlePack& bundle);
    bool isEmpty() const;

    // Hands the goods over in one grouped commit. `alsoStore` runs inside the group first, for
    // the caller's own writes that belong with the goods. `coinReason` names the coins earned to
    // analytics ("bonus", "iab"); null sends nothing.
    void grant(const char* coinReason, const std::function<void()>& alsoStore = {}) const;
};
