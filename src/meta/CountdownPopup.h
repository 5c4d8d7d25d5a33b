#pragma once
// CountdownPopup: the base of the dialogs that count a period down on screen, one tick a second
// (the calendar's wait for midnight, the end of the win-streak weekend). The countdown runs on the
// per-frame update; at 0 it stops and the dialog acts.

#include "common/Popup.h"

class CountdownPopup : public pro::Popup {
public:
    int secondsLeft = 0;
    float tickElapsed = 0.f;

    // Shows secondsLeft.
    virtual void updateTime() = 0;
    // Counts `seconds` down from now: shown at once, then one tick a second.
    void startCountdown(long seconds);
    // The tick: each whole second secondsLeft drops and shows; at 0 the update stops and
    // onCountdownEnd() runs.
    void update(float dt) override;

protected:
    virtual void onCountdownEnd() = 0;
};
