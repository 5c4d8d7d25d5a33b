#pragma once
// LevelSceneHost: the services of the level scene that the board layer calls: those its pieces
// use (BoardScene) and those of the level's flow, among them the dialogs the frame loop opens
// (the goals banners and the tutorial steps). The scene is made after the layer and knows it, so
// the layer holds it only through this interface; without the scene, StandInSceneHost answers.

#include <functional>

#include "board/BoardScene.h"

class CandySprite;
struct TutorialInfo;

class LevelSceneHost : public BoardScene {
public:
    // ---- the flow of the level ----
    // The goal bar's moves label (bonus streaks start there).
    virtual eng::Node* getMovesLabel() = 0;
    // The goals banner before the first move; `closed` runs once it has closed.
    virtual void showStartGoals(const std::function<void()>& closed) = 0;
    // The banner that every goal is met; `closed` runs once it has closed.
    virtual void showEndGoals(const std::function<void()>& closed) = 0;
    // The tutorial step of the turn, over the board.
    virtual void showTutorialStep(TutorialInfo* step) = 0;
    // Closes the tutorial step on screen, if any, as the program does (the player made a move).
    virtual void closeTutorialStep() = 0;
    // Plays an animation of the scene's effects layout, `done` at its end (at once without it).
    virtual void showBuiltinEffect(const char* name, bool loop, const std::function<void()>& done) = 0;
    virtual void onStartBonusTime() = 0;
    virtual void onEndBonusTime() = 0;
    virtual void showFiveLeftEffect() = 0;
    // A tap on a piece while a booster is armed.
    virtual void onSelectBoosterCandy(CandySprite* piece) = 0;
    // The level is lost: continue offers, then the fail dialog.
    virtual void onGameFailed() = 0;
};
