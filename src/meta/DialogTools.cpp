/*
 * Supplies the steps that dialogs have in common, from opening a layout under a mask to button
 * presses, quest and lucky-day lines, countdown ticks and coin flights. A dialog calls
 * initDialog() first, finds nodes under the returned root by name with child(), and hands them to
 * the other functions. Nothing is stored here between calls: state lives in the caller's
 * variables, in the nodes and in the closures bound to them.
 */
#include "meta/DialogTools.h"

#include "common/Popup.h"
#include "common/ScaledLayer.h"
#include "common/UITools.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "model/AchievementManager.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"
#include "model/RewardItem.h"

namespace {
constexpr int kLuckyDayFullBar = 20; // wins that fill the lucky-day bar
// Float sums of frame times fall a hair short of the second they make up.
constexpr float kTimeSlack = 1e-4f;
} // namespace

eng::Node* DialogTools::initDialog(pro::Popup* popup, const char* layout, bool closeOnBackKey,
                                   eng::Timeline** timeline)
{
    if (!popup->initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return nullptr;
    popup->closeOnBackKey = closeOnBackKey;
    eng::Node* root = eng::LayoutLoader::createNodeWithTimeline(layout, timeline);
    if (root)
        addRootChild(popup, root);
    return root;
}

eng::Node* DialogTools::child(eng::Node* parent, const std::string& name)
{
    return pro::Util::getChildByName(parent, name.c_str());
}

void DialogTools::setText(eng::Node* node, const std::string& text) { UITools::setText(node, text); }

void DialogTools::setPercent(eng::Node* bar, float percent) { UITools::setPercent(bar, percent); }

void DialogTools::showBooster(eng::Node* sprite, int boosterType)
{
    auto* picture = dynamic_cast<eng::Sprite*>(sprite);
    const auto type = static_cast<BoosterType>(boosterType);
    const char* frame = BoosterManager::getInstance()->getItemImageFilename(type);
    // All checks come before the first change, so a type without a picture leaves the sprite's
    // frame and visibility as they were; nothing is hidden here.
    if (!picture || !frame || !*frame)
        return;
    picture->setSpriteFrame(frame);
    picture->setVisible(true);
}

void DialogTools::onClick(eng::Node* button, std::function<void()> action)
{
    UITools::onClick(button, std::move(action));
}

void DialogTools::press(eng::Node* button, std::function<void()> action)
{
    UITools::pressButton(dynamic_cast<eng::ui::Widget*>(button), std::move(action));
}

void DialogTools::onPress(eng::Node* button, std::function<void()> action)
{
    // press() takes the action by value, so each click passes on a copy and the bound one remains
    // for the next click.
    onClick(button, [button, action = std::move(action)] { press(button, action); });
}

void DialogTools::onPressClose(eng::Node* button, pro::Popup* popup)
{
    // The popup is captured as a plain pointer, so the button should belong to that popup and not
    // outlive it.
    onPress(button, [popup] { popup->close(nullptr); });
}

void DialogTools::onPressClose(eng::Node* button, pro::Popup* popup, int reason)
{
    onPress(button, [popup, reason] {
        // Set before close(), so that whatever runs on closing already finds the reason.
        popup->closeReason = reason;
        popup->close(nullptr);
    });
}

eng::Timeline* DialogTools::carriedTimeline(eng::Node* node)
{
    return node ? dynamic_cast<eng::Timeline*>(node->getActionByTag(node->getTag())) : nullptr;
}

eng::Node* DialogTools::restartCarriedTimeline(eng::Node* root, const char* name)
{
    eng::Node* node = pro::Util::getChildByName(root, name);
    UITools::replayOwnTimeline(node);
    return node;
}

void DialogTools::restartTitleLeaf(eng::Node* root) { restartCarriedTimeline(root, "title_leaf"); }

void DialogTools::showQuest(eng::Node* line, const AchievementTask& task, int shown, float iconScale)
{
    setText(child(line, "text"), task.getString());
    if (auto* icon = dynamic_cast<eng::Sprite*>(child(line, "icon"))) {
        if (const char* path = task.getIconPath())
            icon->setSpriteFrame(path);
        // Fitted after the frame is set, since the new picture may have another size. The extra
        // scale then multiplies both axes: a fit of 0.5 with an iconScale of 0.8 ends at 0.4.
        pro::Util::setScaleForSize(icon, eng::Size(96.f, 96.f));
        icon->setScale(icon->getScaleX() * iconScale, icon->getScaleY() * iconScale);
    }
    // 3 of 8 gives 37.5 percent; a task with a count of 0 shows an empty bar instead of dividing
    // by zero.
    showQuestProgress(line, task.count > 0 ? shown * 100.f / task.count : 0.f, shown, task.count);
}

void DialogTools::showQuestProgress(eng::Node* line, float percent, int shown, int count)
{
    setPercent(child(line, "progress"), percent);
    setText(child(line, "count"), std::to_string(shown) + "/" + std::to_string(count));
}

void DialogTools::showOwnGift(eng::Node* line, int gift)
{
    // A gift number outside 1 to kQuestSlotCount matches no node and so hides them all.
    for (int i = 1; i <= kQuestSlotCount; ++i) {
        eng::Node* node = child(line, "gift" + std::to_string(i));
        if (!node)
            continue;
        node->setVisible(i == gift);
        if (eng::Timeline* timeline = carriedTimeline(node); timeline && i == gift)
            timeline->play("closed", false);
    }
}

void DialogTools::showLuckyDayProgress(eng::Node* bar)
{
    if (!bar)
        return;
    const int wins = GameData::getInstance()->luckyDayWinCount;
    // The bar grows evenly, 7 wins filling 35 percent, while the boxes below open at their own win
    // counts, each as soon as its count is reached.
    setPercent(child(bar, "bar"), wins * 100.f / kLuckyDayFullBar);
    for (int i = 0; i < kLuckyDayBoxCount; ++i) {
        const bool open = wins >= gLuckyDayWinCounts[i];
        const std::string box = "box" + std::to_string(i + 1);
        if (eng::Node* closed = child(bar, box))
            closed->setVisible(!open);
        if (eng::Node* opened = child(bar, box + "_"))
            opened->setVisible(open);
    }
}

bool DialogTools::secondPassed(float& elapsed, float dt)
{
    elapsed += dt;
    if (elapsed + kTimeSlack < 1.f)
        return false;
    // Taking off one second instead of resetting to 0 keeps the remainder, so the countdown does
    // not drift: 0.98 plus a frame of 0.05 ticks and leaves 0.03. A call gives at most one tick,
    // so after a 2.5 s frame 1.5 s remain and the next call ticks again.
    elapsed -= 1.f;
    return true;
}

eng::Vec2 DialogTools::positionIn(eng::Node* space, eng::Node* node)
{
    // World coordinates are the common ground between the two nodes, which need not share a
    // parent.
    return pro::Util::getLocalPosition(space, pro::Util::getWorldPosition(node));
}

std::vector<eng::Node*> DialogTools::sendCoins(eng::Node* parent, const char* picture, int count,
                                               const eng::Vec2& from, const eng::Vec2& to,
                                               eng::ActionInterval* path, const std::function<int(int)>& z,
                                               const std::function<void(int, eng::Node*)>& landed)
{
    std::vector<eng::Node*> coins;
    if (!parent)
        return coins;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* coin = eng::Sprite::create(picture);
        coin->setPosition(from);
        coin->setVisible(false);
        parent->addChild(coin, z ? z(i) : 0);
        // A running action is bound to one target, so each coin flies a clone and the caller's
        // path is never run itself. Place jumps to the target at once.
        eng::FiniteTimeAction* move = path ? static_cast<eng::FiniteTimeAction*>(path->clone())
                                           : eng::Place::create(to);
        // The growing delay spreads the stream out: coin 0 shows after 0.2 s and coin 3 after 0.5
        // s. The sequence runs after this function has returned, so `landed` is captured by copy.
        coin->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.2f + 0.1f * static_cast<float>(i)), eng::Show::create(), move,
            eng::CallFunc::create([i, coin, landed] {
                if (landed)
                    landed(i, coin);
            })));
        // These are plain pointers that keep no coin alive; an entry must not be used once its
        // coin has been removed and released.
        coins.push_back(coin);
    }
    return coins;
}
