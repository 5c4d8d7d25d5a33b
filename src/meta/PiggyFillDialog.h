#pragma once
// PiggyFillDialog: after a won level, ten coins fly into the piggy bank, each adding its share
// (the bank caps the sum); once the bank is full the piggy plays "full" and the coins that still
// come bounce off. It closes itself after 2 s and takes no key or touch: the back key and touches
// reach what lies below it.
//
//     auto* fill = PiggyFillDialog::create();
//     if (fill && fill->initWithCount(500))
//         fill->show(parent, 100, nullptr);

#include "common/Popup.h"

namespace eng {
class Node;
}

class PiggyFillDialog : public pro::Popup {
public:
    static PiggyFillDialog* create();
    bool init() override { return true; }
    // False without the layout.
    bool initWithCount(int coins);
    void refreshPiggyCoin();

    // The coins start when the enter transition ends; no listeners are registered.
    void onEnterTransitionDidFinish() override;

    static constexpr int kCoins = 10;

    int count = 0;
    bool isFull = false;
    eng::Node* root = nullptr;
    eng::Node* piggy = nullptr;
    eng::Node* progressLabel = nullptr;
    eng::Node* progressBar = nullptr;
    eng::Node* coinFrom = nullptr;
    eng::Node* coinTo = nullptr;

private:
    void land(int coin, eng::Node* sprite);
    void bounceOff(eng::Node* sprite);

    bool _started = false;
};
