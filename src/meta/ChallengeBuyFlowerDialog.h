#pragma once
// ChallengeBuyFlowerDialog: no flowers left. It counts down the wait until a new challenge starts
// by itself, and starts it at 0; "btn_refill" starts one at once for 500 coins, or opens the coin
// shop over it when the player has fewer. Either way the dialog then shows its three flowers back
// and closes; whoever opened it goes on when it closes with the flowers back.
//
//     auto* refill = ChallengeBuyFlowerDialog::create(); // create() runs init()
//     if (refill) {
//         ChallengeBuyFlowerDialog::whenRefilled(refill, [] { ... });
//         refill->show(parent, z, nullptr);
//     }

#include "meta/CountdownPopup.h"

#include <functional>

namespace eng {
class Node;
}

class ChallengeBuyFlowerDialog : public CountdownPopup {
public:
    static constexpr int kFlowers = 3;
    static constexpr int kRefillPrice = 500;
    // The coin shop opens over the dialog at this z.
    static constexpr int kShopZ = 100;

    static ChallengeBuyFlowerDialog* create();
    // Makes `then` the refill's one close callback, run when it closes with flowers back (a new
    // challenge started, paid or waited for); a refill closed without them runs nothing.
    static void whenRefilled(pro::Popup* refill, std::function<void()> then);
    // False without the layout.
    bool init() override;
    void updateTime() override;

    eng::Node* timeText = nullptr; // "txt_time"
    eng::Node* refillButton = nullptr; // "btn_refill"
    eng::Node* flowerNodes[kFlowers] = {}; // "1".."3" of "flowers"

protected:
    // The wait is over: a new challenge, free.
    void onCountdownEnd() override;

private:
    void onRefill();
    // A new challenge has started: the flowers show again, the time goes, the dialog closes.
    void showRefilled();
};
