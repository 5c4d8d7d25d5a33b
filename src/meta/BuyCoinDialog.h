#pragma once
// BuyCoinDialog: the coin shop. Two views of the 13 coin-shop products (a short one and the whole
// list); a buy button starts the purchase of its row, and any other buy press waits until the
// store has answered. Purchases grants a bought product whole before this dialog hears of it;
// the shop then shows it: nine coins fly to the coin bar, the remove-ads pack goes, and after a
// bundle the shop gives way to the reward dialog that shows the bundle's boosters.
//
//     BuyCoinDialog* shop = BuyCoinDialog::create();
//     if (shop)
//         shop->show(parent, z, nullptr);

#include "meta/ShopPopup.h"

#include "common/Localization.h"

namespace eng {
class Node;
}

class BuyCoinDialog : public ShopPopup, public pro::ILocalized {
public:
    // The shop that exists, or null.
    static BuyCoinDialog* _instance;

    // A ready shop (autoreleased), or null when its layout cannot be read.
    static BuyCoinDialog* create();
    BuyCoinDialog();
    ~BuyCoinDialog() override;
    bool init() override;
    void onLanguageChanged() override {}

    // A purchase result: the row 0..12 that was granted, or -1 for a failure.
    void onPayFinish(int index);
    // The coins' flight and what follows a purchase of row `index`.
    void coinPerformAction(int index);

    static constexpr int kViews = 2; // 0 collapsed, 1 expanded

    eng::Node* root = nullptr;
    eng::Node* coinLabel = nullptr;
    eng::Node* collapsedView = nullptr;
    eng::Node* expandedView = nullptr;
    eng::Node* packImages[kViews][kCoinPackCount] = {};
    eng::Node* removeAdsPacks[kViews] = {};
    bool buying = false;

protected:
    void onPurchaseResult(int result) override { onPayFinish(result); }

private:
    void buildView(int view, eng::Node* node);
    void bindPack(int view, int row, eng::Node* pack);
    void bindRemoveAdsPack(int view, eng::Node* pack);
    // A buy press of the row's button: nothing while a purchase is under way or a press runs.
    void onBuy(int row, eng::Node* button);
    void refreshCoins();
    // 0 while the collapsed view shows, else 1.
    int shownView() const;
    eng::Node* packImageForFlight(int index) const;

    bool _pressing = false;
};
