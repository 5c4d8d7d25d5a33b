/*
 * Replaces the slot's content in one call: the earlier figure is detached first, then a negative
 * index shows the "disabled" picture, and any other adds a new looping figure.
 */
#include "play/FriendSelect.h"

#include "common/Util.h"
#include "engine/skeleton/SkeletonAnimation.h"

void FriendSelect::init(eng::Node* slotNode, int index)
{
    slot = slotNode;
    friendIndex = index;
    animal.detach();
    if (!slot)
        return;
    button = pro::Util::getChildByName(slot, "button");
    eng::Node* anchor = pro::Util::getChildByName(slot, "cat");
    if (anchor)
        anchor->setVisible(false);
    eng::Node* disabled = pro::Util::getChildByName(slot, "disabled");
    if (index < 0) {
        if (disabled)
            disabled->setVisible(true);
        return;
    }
    if (disabled)
        disabled->setVisible(false);
    if (!animal.init(index, kFriendScale))
        return;
    const eng::Vec2 at = anchor ? anchor->getPosition() : eng::Vec2::ZERO;
    // The offset shrinks with the figure: 100 units become 35 at scale 0.35. Without an anchor it
    // counts from the slot's origin.
    animal.anim->setPosition(at + gFriendOffsets[index] * kFriendScale);
    slot->addChild(animal.anim);
    animal.playAnim(FriendAnimType::Choose, true, nullptr, 1.f);
}
