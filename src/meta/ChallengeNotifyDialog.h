#pragma once
// ChallengeNotifyDialog: the day's notice that a challenge runs. It counts down to the end of the
// challenge period and closes itself there; "btn_go" closes it and runs the go listener (the map
// passes its challenge entry).
//
//     auto* notice = ChallengeNotifyDialog::create(); // create() runs init()
//     if (notice) {
//         notice->setOnGoListener([map] { map->onChallenge(); });
//         map->registerPopupToShow(notice);
//     }

#include "meta/CountdownPopup.h"

#include <functional>

namespace eng {
class Node;
}

class ChallengeNotifyDialog : public CountdownPopup {
public:
    static ChallengeNotifyDialog* create();
    // False without the layout.
    bool init() override;
    void setOnGoListener(std::function<void()> go);
    void updateTime() override;

    eng::Node* timeText = nullptr; // "txt_time"
    eng::Node* goButton = nullptr; // "btn_go"

protected:
    // The challenge period is over.
    void onCountdownEnd() override { close(nullptr); }

private:
    std::function<void()> _go;
};
