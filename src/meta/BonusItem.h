#pragma once
// BonusItem: a reward slot of a dialog (the bonus-level gift, the bundle reward, the one-time
// offer): a layout node with the children "count", "coin", "booster" and "energy" that shows one
// reward and flies it to its counter.

#include "model/Goods.h"

namespace eng {
class Node;
}

struct BonusItem {
    int type = Goods::COIN_ITEM; // 1 to 8 that booster, Goods::COIN_ITEM coins
    int amount = 0;
    eng::Node* slot = nullptr; // null once its flight has begun

    // Binds and shows a reward; an amount of -1 asks for the default (100 coins, else 1). The
    // count shows "x3" for boosters and "3" for coins, and nothing for one.
    void init(eng::Node* slotNode, int itemType, int itemAmount);
    // Adds the slot's reward to what a dialog grants.
    void addTo(Goods& goods) const;
    // Flies the slot to its counter (within `parent`, or its own parent when null). The flight
    // grants nothing: the dialog grants the goods when the reward is accepted.
    void playGetAnimation(float duration, eng::Node* parent);
};
