#pragma once
// RewardNode: one slot of the reward box, showing a RewardItem ("+100", "+1", "+1h") and flying
// it to its counter.

#include "model/RewardItem.h"

namespace eng {
class Node;
}

struct RewardNode {
    RewardItem item;
    eng::Node* slot = nullptr; // null once its flight has begun
    eng::Node* countLabel = nullptr;

    void init(eng::Node* slotNode, const RewardItem& reward);
    // Flies the slot to its counter (within `parent`, or its own parent when null). The flight
    // grants nothing: the box grants its rewards when they are accepted.
    void playGetAnimation(float duration, eng::Node* parent);
};
