/*
 * Fills the gift popup's slots from one row of gBundlePacks, then hands the filled ones to
 * flyAndClose() when the bonus is accepted.
 */
#include "meta/RewardDialog.h"

#include "common/Util.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <string>

RewardDialog* RewardDialog::create() { return eng::createAutoreleased<RewardDialog>(); }

bool RewardDialog::initWithPack(int index)
{
    if (index < 0 || index >= kBundlePackCount)
        return false;
    if (!initGift("scene/RewardDlg.csb", "reward"))
        return false;
    const BundlePack& pack = gBundlePacks[index];
    // The clamp keeps the loop below and the later flight inside items; a pack of two fills item1
    // and item2 and hides the rest.
    itemCount = std::clamp(pack.itemCount, 0, kBundleItemSlots);
    for (int i = 0; i < kBundleItemSlots; ++i) {
        const std::string name = "item" + std::to_string(i + 1);
        eng::Node* slot = pro::Util::getChildByName(_root, name.c_str());
        if (i < itemCount)
            items[i].init(slot, pack.types[i], pack.amounts[i]);
        else if (slot)
            slot->setVisible(false);
    }
    return true;
}

void RewardDialog::acceptBonus() { flyAndClose(items, itemCount); }
