#pragma once
// StandInSceneHost: the level scene's services for a board layer played without its scene (tools,
// tests, benchmarks). Everything the scene would show answers at once: the goals banners and the
// tutorial steps close as soon as they open, the friend's animation completes, effects end; bonus
// coins go to the level, and a lost level is given up. It counts what it was asked, so that a
// caller can follow the level's flow.

#include <string>
#include <vector>

#include "play/LevelSceneHost.h"

class Level;

class StandInSceneHost : public LevelSceneHost {
public:
    // Adds the overlay layer with its nodes (the goal icons, the character's enter point, the
    // friend, the moves label) at z 4 of `parent`, where the level scene puts them.
    void attach(eng::Node* parent);

    // ---- BoardScene ----
    eng::Node* getOverlayLayer() override { return overlay; }
    eng::Node* getTargetIcon(int index) override { return index >= 0 && index < 2 ? icons[index] : nullptr; }
    eng::Node* getEnterPoint() override { return enterPoint; }
    void onPlusBonusCoin(int n, bool counted) override;
    eng::Node* getFriendRoot() override { return friendRoot; }
    eng::Vec2 getFriendShotOffset(int) override { return {0.f, -40.f}; }
    void playFriendAnimation(FriendAnimType type, const std::function<void()>& done) override;

    // ---- LevelSceneHost ----
    eng::Node* getMovesLabel() override { return movesLabel; }
    void showStartGoals(const std::function<void()>& closed) override;
    void showEndGoals(const std::function<void()>& closed) override;
    void showTutorialStep(TutorialInfo* step) override;
    void closeTutorialStep() override { ++closedSteps; }
    void showBuiltinEffect(const char* name, bool loop, const std::function<void()>& done) override;
    void onStartBonusTime() override { ++bonusStarts; }
    void onEndBonusTime() override { ++bonusEnds; }
    void showFiveLeftEffect() override {}
    void onSelectBoosterCandy(CandySprite* piece) override { selected.push_back(piece); }
    // Declines every continue: the level is failed and ended, and play stops.
    void onGameFailed() override;

    Level* level = nullptr; // the level played: bonus coins and a loss go to it
    eng::Node* overlay = nullptr;
    eng::Node* icons[2] = {};
    eng::Node* enterPoint = nullptr;
    eng::Node* friendRoot = nullptr;
    eng::Node* movesLabel = nullptr;

    // ---- what was asked ----
    int coins = 0;        // bonus coins that reached the character
    int countedCoins = 0; // of those, the counted bonus pieces
    int startBanners = 0;
    int endBanners = 0;
    std::vector<TutorialInfo*> tutorialSteps;
    int closedSteps = 0;
    int bonusStarts = 0;
    int bonusEnds = 0;
    int failures = 0;
    std::vector<FriendAnimType> friendAnimations;
    std::vector<std::string> builtinEffects;
    std::vector<CandySprite*> selected;
};
