#pragma once
// BoardScene: what pieces ask of the level scene the board is played in: the overlay where goal
// pieces and coins fly, the goal icons and the character they fly to, the friend animal. The
// scene lives above the board (play/) and implements it; the board reaches it through its host.

#include <functional>

#include "engine/core/Types.h"
#include "model/FriendAnimals.h"

namespace eng {
class Node;
}

class BoardScene {
public:
    virtual ~BoardScene() = default;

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
};
