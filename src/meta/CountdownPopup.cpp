/*
 * Turns the per-frame update into a countdown in whole seconds that ends in a hook.
 */
#include "meta/CountdownPopup.h"

#include "meta/DialogTools.h"

void CountdownPopup::startCountdown(long seconds)
{
    tickElapsed = 0.f;
    secondsLeft = static_cast<int>(seconds);
    updateTime();
    scheduleUpdate();
}

void CountdownPopup::update(float dt)
{
    if (!DialogTools::secondPassed(tickElapsed, dt))
        return;
    --secondsLeft;
    updateTime();
    if (secondsLeft > 0)
        return;
    // Unscheduled before the hook, so that onCountdownEnd() could start a new countdown without
    // losing it.
    unscheduleUpdate();
    onCountdownEnd();
}
