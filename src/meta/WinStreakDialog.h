#pragma once
// WinStreakDialog: the weekend win-streak event. It checks off the wins of the current streak (up
// to six), counts down to the end of the Friday-to-Sunday period and closes when it ends; "btn_go"
// closes it and offers the top level on the map.
//
//     auto* streak = WinStreakDialog::create();
//     if (streak && streak->initWithScene(map))
//         map->registerPopupToShow(streak);

#include "common/Popup.h"

namespace eng {
class Node;
}

class LevelSelectScene;

class WinStreakDialog : public pro::Popup {
public:
    static constexpr int kMarkers = 6;

    static WinStreakDialog* create();
    bool init() override { return true; }
    // `map`: the map that opened it (kept; null where there is none). False without the layout.
    bool initWithScene(LevelSelectScene* map);
    void updateTime();
    // The countdown, one tick a second; at 0 the dialog closes.
    void update(float dt) override;

    LevelSelectScene* scene = nullptr;
    int secondsLeft = 0;
    float tickElapsed = 0.f;
    eng::Node* markers[kMarkers] = {}; // "streak1".."streak6"
    eng::Node* timeLabel = nullptr; // "txt_time"
};
