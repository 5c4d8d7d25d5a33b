#pragma once
// StreakEndDialog: the warning shown in a level before quitting or losing ends the win streak.
// The level scene reads its close reason: CLOSE_REASON_RETURN ("btn_return") keeps playing,
// 0 ("btn_close") and -2 (the back key) let the streak go.
//
//     if (auto* warning = StreakEndDialog::create()) { // create() runs init()
//         warning->closeCallbacks.push_back([](int reason) { ... });
//         warning->show(levelScene, 6, nullptr);
//     }

#include "common/Popup.h"

namespace eng {
class Node;
}

class StreakEndDialog : public pro::Popup {
public:
    // Back to the dialog before: the player keeps playing.
    static constexpr int CLOSE_REASON_RETURN = 2;

    static StreakEndDialog* create();
    // False without the layout.
    bool init() override;

    eng::Node* streakLabel = nullptr; // "lbl_streak"
    eng::Node* closeButton = nullptr; // "btn_close"
    eng::Node* returnButton = nullptr; // "btn_return"
};
