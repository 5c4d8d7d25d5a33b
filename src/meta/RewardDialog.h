#pragma once
// RewardDialog: shows the boosters of a bundle bought in the coin shop flying to their counter.
// The purchase granted them already (Purchases); this dialog only shows them.
//
//     auto* reward = RewardDialog::create();
//     reward->initWithPack(row);
//     reward->show(parent, z, nullptr);

#include "meta/GiftPopup.h"

#include "model/Products.h"

class RewardDialog : public GiftPopup {
public:
    static RewardDialog* create();
    bool init() override { return true; }
    // A bundle row 0..5 of gBundlePacks; false for another row or without the layout.
    bool initWithPack(int index);
    // Flies the bundle's items and closes a second later.
    void acceptBonus() override;

    int itemCount = 0;
    BonusItem items[kBundleItemSlots];
};
