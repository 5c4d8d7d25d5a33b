#pragma once
// LuckyDayDialog: the midweek lucky-day event. It shows the time left of the period (refreshed
// every second), the wins so far out of 20 and which of the four boxes they have opened.
//
//     if (auto* lucky = LuckyDayDialog::create()) // create() runs init()
//         map->registerPopupToShow(lucky);

#include "common/Popup.h"

namespace eng {
class Node;
}

class LuckyDayDialog : public pro::Popup {
public:
    static LuckyDayDialog* create();
    // False without the layout.
    bool init() override;
    // Shows the time left of the period; a one-second timer calls it.
    void updateTime(float dt);

    eng::Node* timeLabel = nullptr; // "lbl_time"
};
