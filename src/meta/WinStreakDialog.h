#pragma once
// WinStreakDialog: the weekend win-streak event. It checks off the wins of the current streak (up
// to six), counts down to the end of the Friday-to-Sunday period and closes when it ends; "btn_go"
// closes it and offers the top level on the map.
//
//     auto* streak = WinStreakDialog::create();
//     if (streak && streak->initWithScene(map))
//         map->registerPopupToShow(streak);

#include "meta/CountdownPopup.h"

namespace eng {
class Node;
}

class LevelSelectScene;

class WinStreakDialog : public CountdownPopup {
public:
    static constexpr int kMarkers = 6;

    static WinStreakDialog* create();
    bool init() override { return true; }
    // `map`: the map that opened it (kept; null where there is none). False without the layout.
    bool initWithScene(LevelSelectScene* map);
    void updateTime() override;

    LevelSelectScene* scene = nullptr;
    eng::Node* markers[kMarkers] = {}; // "streak1".."streak6"
    eng::Node* timeLabel = nullptr; // "txt_time"

protected:
    // The weekend is over.
    void onCountdownEnd() override { close(nullptr); }
};
