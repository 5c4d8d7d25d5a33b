/*
 * Fills one slot with a reward's picture and count, and later launches that slot. init() stores
 * the reward, and playGetAnimation() reads its kind again to choose the counter RewardFlight aims
 * at.
 */
#include "meta/RewardNode.h"

#include "meta/DialogTools.h"
#include "meta/RewardFlight.h"

#include "common/Util.h"
#include "engine/core/Node.h"

#include <string>

void RewardNode::init(eng::Node* slotNode, const RewardItem& reward)
{
    item = reward;
    slot = slotNode;
    countLabel = pro::Util::getChildByName(slot, "count");
    eng::Node* energy = pro::Util::getChildByName(slot, "energy");
    eng::Node* coin = pro::Util::getChildByName(slot, "coin");
    eng::Node* booster = pro::Util::getChildByName(slot, "booster");
    // All pictures are hidden first, so only the one for this kind shows; a kind the switch does
    // not know leaves just the count.
    for (eng::Node* picture : {energy, coin, booster})
        if (picture)
            picture->setVisible(false);
    std::string count = "+" + std::to_string(item.amount);
    switch (item.kind) {
    case RewardItem::COINS:
        if (coin)
            coin->setVisible(true);
        break;
    case RewardItem::BOOSTER:
        DialogTools::showBooster(booster, item.boosterType);
        break;
    case RewardItem::LIFE_HOURS:
        if (energy)
            energy->setVisible(true);
        // Two hours read "+2h", while two boosters read "+2".
        count += "h";
        break;
    default: break;
    }
    DialogTools::setText(countLabel, count);
}

void RewardNode::playGetAnimation(float duration, eng::Node* parent)
{
    eng::Node* flying = slot;
    // Cleared before the flight because the flight removes the node; a second call then passes
    // null, which fly() ignores.
    slot = nullptr;
    RewardFlight::Target target = RewardFlight::Target::Booster;
    if (item.kind == RewardItem::COINS)
        target = RewardFlight::Target::Coins;
    else if (item.kind == RewardItem::LIFE_HOURS)
        target = RewardFlight::Target::LifeHours;
    RewardFlight::fly(flying, target, duration, parent);
}
