/*
 * Turns one layout node into a map button that can be relabelled for different levels. The
 * constructor looks up the parts once; each setLevel() call then reads the player's progress
 * afresh from GameData and picks the pictures, the bonus loop and the friend badge. A part the
 * layout lacks is skipped.
 */
#include "meta/LevelButton.h"

#include "engine/skeleton/SkeletonAnimation.h"

#include "common/LevelManager.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "model/Level.h"

#include <string>

namespace {

constexpr unsigned short kMapCameraMask = 2;

void show(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

LevelButton::LevelButton(eng::Node* node) : layoutNode(node)
{
    // A missing child, or one of another type, gives null, which the code below checks before use.
    button = dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(node, "button"));
    label = dynamic_cast<eng::ui::Text*>(pro::Util::getChildByName(node, "label"));
    silverImage = pro::Util::getChildByName(node, "img_silver");
    goldImage = pro::Util::getChildByName(node, "img_gold");
    blueImage = pro::Util::getChildByName(node, "img_blue");
    threeStarBack = pro::Util::getChildByName(node, "bg_3star");
    for (int k = 0; k < 3; ++k)
        stars[k] = pro::Util::getChildByName(node, ("star" + std::to_string(k + 1)).c_str());
    bonusMark = pro::Util::getChildByName(node, "bonus");
    if (layoutNode)
        layoutNode->setScale(0.8f);
}

void LevelButton::setLevel(int level)
{
    if (!layoutNode)
        return;
    // LevelSelectScene::onSelectLevel() reads the pressed level from this tag.
    if (button)
        button->setTag(level);
    const int topLevel = GameData::getInstance()->topLevel;
    if (level < 1 || level > pro::LevelManager::getInstance()->levelCount)
        layoutNode->setVisible(false);
    else
        showMarks(level, topLevel);
    // showMarks() has to run first, because it decides whether the mark is visible.
    if (bonusMark && bonusMark->isVisible())
        playBonus();
    refreshFriendBadge(level, topLevel);
}

void LevelButton::showMarks(int level, int topLevel)
{
    layoutNode->setVisible(true);
    if (label)
        label->setString(pro::Util::getString(level));
    const int earned = GameData::getInstance()->getLevelStar(level);
    // With topLevel 12, level 11 is passed, 12 is current and 13 is locked and cannot be pressed.
    // Level 11 with 2 earned stars is blue and shows stars 0 and 1; with 3 it is gold and shows
    // all three.
    const bool passed = level < topLevel, current = level == topLevel;
    if (button)
        button->setEnabled(passed || current);
    show(silverImage, !passed && !current);
    show(threeStarBack, passed);
    show(goldImage, passed && earned == 3);
    show(blueImage, (passed && earned != 3) || current);
    for (int k = 0; k < 3; ++k)
        show(stars[k], passed && earned > k);
    const bool bonusLevel = Level::isBonusLevel(level);
    // On the current level the mark goes once lastBonusLevel reaches the level's number, that is,
    // once its gift has been handed out.
    if (passed)
        show(bonusMark, false);
    else if (current)
        show(bonusMark, bonusLevel && GameData::getInstance()->lastBonusLevel < level);
    else
        show(bonusMark, bonusLevel);
}

// The caller has already checked layoutNode and bonusMark, so neither may be null here.
void LevelButton::playBonus()
{
    bonusMark->stopAllActions();
    // One looping animation per button: a button relabelled again and again as the map scrolls
    // replaces its animation instead of piling up another.
    layoutNode->stopActionByTag(BONUS_ANIMATION_TAG);
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline("scene/LevelButton.csb");
    if (!timeline)
        return;
    // Without this tag the next call could not find the loop to stop it.
    timeline->setTag(BONUS_ANIMATION_TAG);
    layoutNode->runAction(timeline);
    timeline->play("bonus", true);
}

// Works in two steps, first the badge layout and then the animal inside it, so a relabelled button
// rebuilds only what differs.
void LevelButton::refreshFriendBadge(int level, int topLevel)
{
    int friendIndex = -1;
    if (level < topLevel || !GameData::getInstance()->isFriendUnlockLevel(level, &friendIndex)) {
        removeFriendBadge();
        return;
    }
    if (!friendNode) {
        friendNode = eng::LayoutLoader::createNode("scene/LevelButtonFriend.csb");
        if (!friendNode)
            return;
        layoutNode->addChild(friendNode);
        if (auto* badge = dynamic_cast<eng::ui::Button*>(friendNode->getChildByName("button"))) {
            // The handler reaches friendAnimal through this, so the LevelButton must live as long
            // as the badge can be pressed. A press plays Choose once and then returns to the
            // looping Standby.
            badge->addClickEventListener([this](eng::Ref*) {
                friendAnimal.playAnim(
                    FriendAnimType::Choose, false,
                    [this] { friendAnimal.playAnim(FriendAnimType::Standby, true, nullptr, 1.f); }, 1.f);
            });
        }
        // The layout's cat only marks a place: it is hidden here, and the animal takes its
        // position below.
        if (eng::Node* cat = friendNode->getChildByName("cat"))
            cat->setVisible(false);
        friendNode->setCameraMask(kMapCameraMask);
    }
    // An animal of the same friend is kept, so relabelling does not restart its animation.
    if (!friendAnimal.anim || friendAnimal.friendIndex != friendIndex) {
        if (friendAnimal.anim)
            friendAnimal.detach();
        if (!friendAnimal.init(friendIndex, 0.2f))
            return;
        if (eng::Node* cat = friendNode->getChildByName("cat"))
            friendAnimal.anim->setPosition(cat->getPosition());
        // The animal joins the badge after the badge got its mask, so it is given the same one
        // itself.
        friendAnimal.anim->setCameraMask(kMapCameraMask);
        friendNode->addChild(friendAnimal.anim);
        friendAnimal.playAnim(FriendAnimType::Standby, true, nullptr, 1.f);
    }
}

// Detaches the animal before its parent goes, and clears friendNode so that a later refresh builds
// a new badge.
void LevelButton::removeFriendBadge()
{
    if (friendAnimal.anim)
        friendAnimal.detach();
    if (friendNode) {
        friendNode->removeFromParent();
        friendNode = nullptr;
    }
}
