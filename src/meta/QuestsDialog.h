#pragma once
// QuestsDialog: the day's quests, one row each for the quests the list holds (rows without a
// quest hide), with the time left until new ones are drawn at local midnight. A quest done since
// the quests were loaded can be claimed: its reward box opens, and when the box closes the quest
// is drawn anew. Any other quest shows its progress and can be drawn anew with its refresh
// button; a quest already done when the quests were loaded is not offered as a claim.
//
//     if (auto* quests = QuestsDialog::create()) // create() runs init()
//         quests->show(map, 3, nullptr);

#include "common/Popup.h"

namespace eng {
class Node;
}
class AchievementManager;

class QuestsDialog : public pro::Popup {
public:
    static QuestsDialog* create();
    // False without the layout.
    bool init() override;
    // Draws the day's quests when the stored quest day is not today, then shows every row.
    void refresh();
    // Shows the time left to the next local midnight; a one-second timer calls it.
    void updateTime();

    AchievementManager* manager = nullptr;
    eng::Node* root = nullptr;
    eng::Node* timeLabel = nullptr; // "lbl_time"

private:
    void showRow(int slot, eng::Node* row);
    void claim(int slot);
    void drawAnew(int slot);

    bool _claiming = false; // a reward box is open
};
