#pragma once
// QuestNotifyDialog: a short toast of one quest's progress since the map last showed it. Its bar
// and count start at the quest's checkpoint and, from half a second on, step towards its progress
// by a twentieth of the gain every 0.12 s; the toast vanishes after 2 s, or at a touch or the back
// key, so about 13 steps show.
//
//     auto* toast = QuestNotifyDialog::create();
//     if (toast && toast->initWithQuest(slot))
//         map->registerPopupToShow(toast);

#include "meta/InPlacePopup.h"

namespace eng {
class Node;
}

class QuestNotifyDialog : public InPlacePopup {
public:
    static constexpr int kSteps = 20;

    static QuestNotifyDialog* create();
    bool init() override { return true; }
    // False for a quest the list does not hold, or without the layout.
    bool initWithQuest(int questIndex);

    int questIndex = 0;
    int step = 0; // steps shown so far

protected:
    void onShow() override;

private:
    void advance();

    eng::Node* _bar = nullptr; // "quest_bar"
};
