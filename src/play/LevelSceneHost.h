#pragma once
// LevelSceneHost: the services of the level scene that the board layer calls: those its pieces
// use (BoardScene) and those of the level's flow. The scene is made after the layer and knows it,
// so the layer holds it only through this interface; tests give a small host of their own.

#include <functional>

#include "board/BoardScene.h"

namespace pro {
class Popup;
}

class CandySprite;

class LevelSceneHost : public BoardScene {
public:
    // ---- the flow of the level ----
    // The goal bar's moves label (bonus streaks start there).
    virtual eng::Node* getMovesLabel() = 0;
    // Shows a dialog on the scene (tutorial steps, goals banners); null does nothing.
    virtual void showPopup(pro::Popup* popup) = 0;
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
