#pragma once
// FriendSelect: the friend slot of the level start dialog: the chosen friend's figure looping
// its "choose" animation over the slot's anchor, or the "disabled" picture when there is none.
// The dialog owns the slot and its button.

#include "play/FriendAnimal.h"

namespace eng {
class Node;
}

class FriendSelect {
public:
    // The figure's display scale in the slot, which is also the factor of its offset.
    static constexpr float kFriendScale = 0.35f;

    eng::Node* slot = nullptr;
    eng::Node* button = nullptr; // "button"
    int friendIndex = -1;        // -1 for none
    FriendAnimal animal;

    FriendSelect() = default;
    FriendSelect(const FriendSelect&) = delete;
    FriendSelect& operator=(const FriendSelect&) = delete;

    // Shows friend `index` (or none for -1) on the slot; again with another friend replaces it.
    void init(eng::Node* slot, int index);
};
