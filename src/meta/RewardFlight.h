#pragma once
// The flight of a reward slot to its counter, shared by BonusItem and RewardNode. It only shows
// the reward going there: what the reward grants is granted (Goods::grant) when it is accepted.

#include "engine/core/Types.h"

namespace eng {
class Node;
}

class RewardFlight {
public:
    enum class Target { Coins, Booster, LifeHours };

    // The counter in world space: coins to the map's coin counter and hours to its heart
    // (MapHooks), or without a map to (360, 1280) and (0, 1280); boosters to the bottom-right
    // corner (720, 0).
    static eng::Vec2 targetInWorld(Target target);

    // Flies `slot` over `duration` from where it stands to the counter of `target`, within
    // `parent` (its own parent when null): along a parabola whose vertex lies 40 below the start
    // when the counter is at or above it, else 40 above, shrinking by 0.33 and fading out with a
    // sine-in ease at once; then it leaves its parent. A flight that no parabola can make lands
    // (leaves) at once.
    static void fly(eng::Node* slot, Target target, float duration, eng::Node* parent);
};
