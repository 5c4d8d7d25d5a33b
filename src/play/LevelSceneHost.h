#pragma once
// LevelSceneHost: the services of the level scene that the board layer calls. The scene sits
// above the board layer in the same module but is made later and knows the layer, so the layer
// holds it only through this interface; tests give a small host of their own.

#include <functional>

#include "engine/core/Types.h"
#include "model/FriendAnimals.h"

namespace eng {
class Node;
}
namespace pro {
class Popup;
}

class CandySprite;

class LevelSceneHost {
public:
    virtual ~LevelSceneHost() = default;

    // ---- what the pieces reach through the layer ----
    // Layer over the board: flying goal pieces, coins and bonus streaks.
    virtual eng::Node* getOverlayLayer() = 0;
    // The goal bar's icon of goal `index` (0 or 1), or null.
    virtual eng::Node* getTargetIcon(int index) = 0;
    // The character's node that bonus coins fly to.
    virtual eng::Node* getEnterPoint() = 0;
    // A bonus coin arrived: the level's bonus coins grow by n, its bonus pieces by one when
    // `counted`.
    virtual void onPlusBonusCoin(int n, bool counted) = 0;
    virtual eng::Node* getFriendRoot() = 0;
    // Where the friend's shot leaves from, relative to the friend's node.
    virtual eng::Vec2 getFriendShotOffset(int friendIndex) = 0;
    // A one-shot friend animation; `done` at its end, then the friend stands by again.
    virtual void playFriendAnimation(FriendAnimType type, const std::function<void()>& done) = 0;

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
