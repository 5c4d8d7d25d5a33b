#pragma once
// ChallengeFlowerLoseDialog: the warning shown in a challenge level before giving up costs a
// flower. Its flowers show what is left: the one at stake plays "lose", those kept "on", those
// already lost "off"; with the last flower at stake the text says the challenge ends. The level
// scene reads its close reason: CLOSE_REASON_RETURN ("btn_return") keeps playing, 0 ("btn_close")
// and -2 (the back key) give the flower up.
//
//     auto* warning = ChallengeFlowerLoseDialog::create();
//     if (warning && warning->initWithFlower(GameData::getInstance()->challengeFlower)) {
//         warning->closeCallbacks.push_back([](int reason) { ... });
//         warning->show(levelScene, 6, nullptr);
//     }

#include "common/Popup.h"

namespace eng {
class Node;
}

class ChallengeFlowerLoseDialog : public pro::Popup {
public:
    // Back to the dialog before: the player keeps playing.
    static constexpr int CLOSE_REASON_RETURN = 2;
    static constexpr int kFlowers = 3;

    static ChallengeFlowerLoseDialog* create();
    bool init() override { return true; }
    // `flowers`: the flowers the player has before the loss. False without the layout.
    bool initWithFlower(int flowers);

    eng::Node* closeButton = nullptr; // "btn_close"
    eng::Node* returnButton = nullptr; // "btn_return"
    eng::Node* flowerNodes[kFlowers] = {}; // "1".."3"
};
