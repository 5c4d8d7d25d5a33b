#pragma once
// BuyOnetimeDialog: the first-purchase offer, two bundles that can each be bought once. An offer
// already bought is not shown, and a lone second offer takes the first one's place. Purchases
// grants a bought offer whole (its coins, boosters and mark) before this dialog hears of it; the
// dialog then flies the offer's items, refreshes the map's offer button and closes.
//
//     auto* offer = BuyOnetimeDialog::create();
//     if (offer && offer->initWithScene(map))
//         offer->show(map, 3, nullptr);

#include "meta/BonusItem.h"
#include "meta/ShopPopup.h"

class LevelSelectScene;

class BuyOnetimeDialog : public ShopPopup {
public:
    // The offer dialog that exists, or null.
    static BuyOnetimeDialog* _instance;

    static BuyOnetimeDialog* create();
    BuyOnetimeDialog();
    ~BuyOnetimeDialog() override;
    bool init() override { return true; }
    // `map`: the map that opened it (kept; null where there is none). False without the layout.
    bool initWithScene(LevelSelectScene* map);
    // A purchase result: the offer 0 or 1 that was granted, or -1 for a failure.
    void onPayFinish(int index);

    static constexpr int kItemsPerOffer = 4;

    BonusItem items[kOnetimeOfferCount][kItemsPerOffer];
    LevelSelectScene* scene = nullptr;
    bool buying = false;

protected:
    void onPurchaseResult(int result) override { onPayFinish(result); }

private:
    void bindOffer(int offer, eng::Node* pack);
    void onBuy(int offer, eng::Node* button);

    bool _pressing = false;
};
