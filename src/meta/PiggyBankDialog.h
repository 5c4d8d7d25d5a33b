#pragma once
// PiggyBankDialog: the piggy bank, coins saved up by winning levels and bought out in one
// purchase once it is full. While it is full a countdown shows how long it stays so (three days
// from filling); at the end the bank empties and the dialog shows it. Purchases pays the bank out
// and empties it before this dialog hears of it; the dialog then pours the coins, 1/20 of the
// bank each, into its hidden coin counter.
//
//     auto* piggy = PiggyBankDialog::create();
//     if (piggy)
//         piggy->show(map, 3, nullptr);

#include "meta/ShopPopup.h"

namespace eng {
class Node;
namespace ui {
class Button;
}
} // namespace eng

class PiggyBankDialog : public ShopPopup {
public:
    // The piggy bank dialog that exists, or null.
    static PiggyBankDialog* _instance;

    static PiggyBankDialog* create();
    PiggyBankDialog();
    ~PiggyBankDialog() override;
    bool init() override;

    // Empties a bank left full too long, then shows the full or the not-full view.
    void refresh();
    void refreshCoin();
    // The countdown while the bank is full; its end refreshes (and so empties) the bank.
    void updateTime();
    // The pay-out coins, from the piggy to the hidden coin counter.
    void playCoinAnimation();
    // One tick a second while the bank is full.
    void update(float dt) override;
    // A purchase result: 0 the bank was paid out, -1 a failure.
    void onBuyFinish(int result);

    static constexpr int kCoinsPerPayoutPiece = 250;

    eng::Node* root = nullptr;
    eng::Node* coinIcon = nullptr;
    eng::Node* coinLabel = nullptr;
    eng::Node* piggyIcon = nullptr;
    eng::Node* progressLabel = nullptr;
    eng::Node* progressBar = nullptr;
    eng::Node* fullView = nullptr;
    eng::Node* notFullView = nullptr;
    eng::Node* timeLabel = nullptr;
    eng::ui::Button* buyButton = nullptr;
    eng::Node* infoLabel = nullptr;
    int capacity = 0;
    float tickElapsed = 0.f;

protected:
    void onPurchaseResult(int result) override { onBuyFinish(result); }

private:
    void showCounter(int coins);

    int _shownCoins = 0; // what the hidden counter shows while the pay-out coins land
};
