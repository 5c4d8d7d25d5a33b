/*
 * Shows a reward in a layout slot by hiding its children and turning on those the reward needs,
 * then can add it to the goods or fly the slot off. Call init first, as it fills in the type,
 * amount and slot the rest work with.
 */
#include "meta/BonusItem.h"

#include "meta/DialogTools.h"
#include "meta/RewardFlight.h"

#include "common/Util.h"
#include "engine/core/Node.h"

#include <string>

namespace {
constexpr int kDefaultCoins = 100;
bool isBooster(int type) { return type >= 1 && type < kOwnedBoosterTypes; }
} // namespace

void BonusItem::init(eng::Node* slotNode, int itemType, int itemAmount)
{
    // The reward is stored before the null check, so addTo works even without a slot node.
    slot = slotNode;
    type = itemType;
    amount = itemAmount;
    if (!slot)
        return;
    for (eng::Node* child : slot->getChildren())
        child->setVisible(false);
    eng::Node* count = pro::Util::getChildByName(slot, "count");
    if (count)
        count->setVisible(true);
    if (type == Goods::COIN_ITEM) {
        // The default replaces -1 in the field itself, so addTo grants the 100 coins that the
        // label shows.
        if (amount == -1)
            amount = kDefaultCoins;
        if (eng::Node* coin = pro::Util::getChildByName(slot, "coin"))
            coin->setVisible(true);
        DialogTools::setText(count, pro::Util::getString(amount));
    } else if (isBooster(type)) {
        if (amount == -1)
            amount = 1;
        DialogTools::showBooster(pro::Util::getChildByName(slot, "booster"), type);
        DialogTools::setText(count, "x" + std::to_string(amount));
    }
    if (count && amount <= 1)
        count->setVisible(false);
}

void BonusItem::addTo(Goods& goods) const { goods.addItem(type, amount); }

void BonusItem::playGetAnimation(float duration, eng::Node* parent)
{
    eng::Node* flying = slot;
    // Type and amount stay set, so addTo still works once the slot has flown.
    slot = nullptr;
    const auto target = type == Goods::COIN_ITEM ? RewardFlight::Target::Coins : RewardFlight::Target::Booster;
    RewardFlight::fly(flying, target, duration, parent);
}
