#pragma once
// GameController: the difficulty help. It counts starts, continues, purchases and drops and
// answers how strongly the board should arrange fresh pieces in the player's favour (0 = none).
// The board applies the help and reports back; nothing here is stored.

class GameController {
public:
    static GameController* getInstance();

    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    void notifyLevelStart(int level, bool isChallenge);
    void notifyLevelContinue();
    void notifyBuySomething();
    void notifyUserAction() { userActed = true; }

    int getInitialDifficultyControl() const { return initialHelp; }
    void notifyInitialDifficultyControl() { initialHelp = 0; }

    // Asked by the board after each drop; counts the drop when the player has moved.
    int getDynamicDifficultyControl();
    void notifyDynamicDifficultyControl();

    int levelIndex = -1;
    bool isChallenge = false;
    int retryCount = 0;
    int continueCount = 0;
    int purchaseCount = 0;
    int initialHelp = 0;
    int hasInitialHelp = 0;
    int dynamicLevel = 0;
    int baseLevel = 0;
    bool userActed = false;
    int helpIntervalMax = 0;
    int helpInterval = 0;
    int dropCounter = 0;

private:
    bool levelStarted() const { return levelIndex != -1; }
    void speedUpPace()
    {
        if (helpInterval > 1)
            --helpInterval;
    }
};
