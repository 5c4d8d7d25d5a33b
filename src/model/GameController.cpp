#include "model/GameController.h"

#include <algorithm>

#include "model/GameState.h"

namespace {

// Help comes faster the more often the same level has been started in a row.
int intervalForRetries(int retries)
{
    if (retries < 5)
        return 4;
    if (retries < 10)
        return 3;
    if (retries < 15)
        return 2;
    return 1;
}

} // namespace

GameController* GameController::getInstance()
{
    static GameController instance;
    return &instance;
}

void GameController::notifyLevelStart(int level, bool challenge)
{
    if (levelStarted() && level == levelIndex && challenge == isChallenge) {
        ++retryCount;
    } else {
        levelIndex = level;
        isChallenge = challenge;
        retryCount = 0;
    }
    continueCount = 0;

    if (challenge) {
        // Challenge levels start without help; continues can still raise it.
        initialHelp = 0;
        hasInitialHelp = 0;
        dynamicLevel = 0;
        helpIntervalMax = helpInterval = 4;
    } else {
        initialHelp = retryCount % 5 == 0 ? retryCount / 5 : 0;
        hasInitialHelp = initialHelp > 0 ? 1 : 0;
        dynamicLevel = baseLevel + hasInitialHelp;
        helpIntervalMax = intervalForRetries(retryCount);
        helpInterval = std::max(1, helpIntervalMax - baseLevel);
    }
    userActed = false;
    dropCounter = 0;
}

void GameController::notifyLevelContinue()
{
    ++continueCount;
    ++dynamicLevel;
    speedUpPace();
}

void GameController::notifyBuySomething()
{
    ++purchaseCount;
    ++dynamicLevel;
    ++baseLevel;
    speedUpPace();
}

int GameController::getDynamicDifficultyControl()
{
    // Drops of the bonus phase never earn help.
    if (!levelStarted() || GameState::_isBonusTime || !userActed)
        return 0;
    if (dropCounter++ < helpInterval)
        return 0;
    dropCounter = 0;
    return initialHelp > 0 ? dynamicLevel + 1 : dynamicLevel;
}

void GameController::notifyDynamicDifficultyControl()
{
    if (!levelStarted())
        return;
    userActed = false;
    if (initialHelp > 0) {
        // This help was paid out of the initial help.
        initialHelp = 0;
    } else {
        const int oldLevel = dynamicLevel--;
        // Help given at the floor lowers the floor too, but the floor never sinks below no help:
        // a negative floor would cancel the help that later purchases pay for.
        if (hasInitialHelp + baseLevel >= oldLevel && baseLevel > 0)
            --baseLevel;
    }
    if (helpInterval < helpIntervalMax)
        ++helpInterval;
}
