/*
 * Builds the gallery from its layout and keeps one figure at full speed among slower ones.
 * initWithFlag turns the unlocked count into indices, then initSlot prepares each slot and starts
 * its figure according to them. The state shared by the slots is lastUnlocked, which decides what
 * may be tapped, and selected, which names the figure at full speed. A greeting takes its own path
 * through playChosen, whose end callback may lead to the tutorial.
 */
#include "meta/MyFriendsDialog.h"

#include "meta/DialogTools.h"
#include "meta/FriendNames.h"

#include "common/ScaledLayer.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "model/GameData.h"

#include <string>

MyFriendsDialog* MyFriendsDialog::create() { return eng::createAutoreleased<MyFriendsDialog>(); }

bool MyFriendsDialog::initWithFlag(bool greeting)
{
    eng::Node* root = DialogTools::initDialog(this, "scene/FriendsDlg.csb", false);
    if (!root)
        return false;
    newFriend = greeting;
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);

    // Both indices must be set before the slots are built, since initSlot reads them. With 3
    // friends unlocked lastUnlocked is 2; a greeting then selects 2, a plain opening 0.
    const int unlocked = GameData::getInstance()->getUnlockedFriendCount();
    lastUnlocked = unlocked - 1;
    selected = newFriend ? lastUnlocked : 0;
    tutorialNode = DialogTools::child(root, "tutorial");
    if (tutorialNode) {
        tutorialNode->setVisible(false);
        DialogTools::onClick(DialogTools::child(tutorialNode, "panel"),
                             [this] { tutorialNode->setVisible(false); });
    }
    // The layout names its slots from "1", the arrays count from 0: slot "1" holds friend 0.
    for (int i = 0; i < kFriendCount; ++i)
        initSlot(i, DialogTools::child(root, std::to_string(i + 1)));
    return true;
}

void MyFriendsDialog::initSlot(int index, eng::Node* slot)
{
    if (!slot)
        return;
    const bool unlocked = index <= lastUnlocked;
    if (auto* button = dynamic_cast<eng::ui::Widget*>(slot))
        button->setEnabled(unlocked);
    if (eng::Node* lock = DialogTools::child(slot, "disabled"))
        lock->setVisible(!unlocked);
    if (auto* name = dynamic_cast<eng::ui::Button*>(DialogTools::child(slot, "name"))) {
        name->setEnabled(unlocked);
        if (unlocked)
            name->setTitleText(gFriendNames[index]);
    }
    // This node only marks where the figure stands, so it is hidden in locked slots too.
    eng::Node* anchor = DialogTools::child(slot, "cat");
    if (anchor)
        anchor->setVisible(false);
    if (!unlocked)
        return;

    FriendAnimal& animal = animals[index];
    if (animal.init(index, kFigureScale)) {
        const eng::Vec2 at = anchor ? anchor->getPosition() : eng::Vec2::ZERO;
        // The offset is shrunk with the figure: 100 units become 22 at a scale of 0.22.
        animal.anim->setPosition(at + gFriendOffsets[index] * kFigureScale);
        slot->addChild(animal.anim);
        if (index == selected)
            playChosen(index);
        else
            animal.playAnim(FriendAnimType::Choose, true, nullptr, kOtherFriendSpeed);
    }
    // No sound: the friend's own movement answers the tap.
    DialogTools::onClick(slot, [this, index] { onSelectFriend(index); });
}

void MyFriendsDialog::playChosen(int index)
{
    if (!newFriend) {
        animals[index].playAnim(FriendAnimType::Choose, true, nullptr, 1.f);
        return;
    }
    // The friend just unlocked greets once; after the second friend's greeting the tutorial
    // shows how to choose a friend.
    animals[index].playAnim(
        FriendAnimType::Choose, false,
        [this] {
            if (lastUnlocked == 1)
                showTutorial();
        },
        1.f);
}

void MyFriendsDialog::onSelectFriend(int index)
{
    if (index == selected || index < 0 || index > lastUnlocked)
        return;
    // The old selection is slowed before selected is overwritten, because nothing else records
    // which figure runs at full speed.
    animals[selected].playAnim(FriendAnimType::Choose, true, nullptr, kOtherFriendSpeed);
    animals[index].playAnim(FriendAnimType::Choose, true, nullptr, 1.f);
    selected = index;
}

void MyFriendsDialog::showTutorial()
{
    if (tutorialNode)
        tutorialNode->setVisible(true);
}
