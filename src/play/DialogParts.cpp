/*
 * Supplies the buttons, goal slots, looping timeline and coin shop that the level's dialogs build
 * on. Close buttons go through onPress, so they share its guard against a dialog that is already
 * closing. buildLossLayout puts the mask, layout, show callback and goals together in that order,
 * and canPay falls back on openCoinShop. No state is kept here: everything lives in the dialog
 * passed in or in the callbacks hung on it.
 */
#include "play/DialogParts.h"

#include <string>

#include "common/Popup.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Widget.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "play/MetaRoutes.h"

namespace {
constexpr int kShopZ = 1;
} // namespace

void DialogParts::onPress(eng::Node* button, pro::Popup* owner, std::function<void()> action)
{
    auto* widget = dynamic_cast<eng::ui::Widget*>(button);
    UITools::onClick(widget, [widget, owner, action = std::move(action)] {
        // Checked on the click and again after the press animation, since another button may close
        // the dialog in between. A null owner skips both checks.
        if (owner && owner->isClosing())
            return;
        UITools::pressButton(widget, [owner, action] {
            if (owner && owner->isClosing())
                return;
            if (action)
                action();
        });
    });
}

void DialogParts::onPressClose(eng::Node* button, pro::Popup* owner, int reason)
{
    onPress(button, owner, [owner, reason] {
        // Set before close(), which is not given the reason. Unlike onPress, this needs an owner
        // that is not null.
        owner->closeReason = reason;
        owner->close(nullptr);
    });
}

eng::Node* DialogParts::showGoal(eng::Node* root, const Level& level, int goal, int count)
{
    // The layouts have slots for two goals at most, so a third goal gets none.
    if (goal < 0 || goal >= level.targetCount || goal >= 2)
        return nullptr;
    // A single goal uses "target0"; with two, goal 0 uses "target1" and goal 1 uses "target2".
    const int number = level.targetCount == 1 ? goal : goal + 1;
    eng::Node* slot = pro::Util::getChildByName(root, ("target" + std::to_string(number)).c_str());
    if (!slot)
        return nullptr;
    slot->setVisible(true);
    // Taken before the picture is swapped, so the slot keeps its size whatever the new picture
    // measures.
    const eng::Size size = pro::Util::getRealSize(slot);
    const TargetIdValue target = level.targets[goal].target;
    // An unknown target, or one without a picture name, leaves the layout's picture in place.
    if (target > 0 && target < TargetId::Count && gszTargetSpriteFrameNames[target])
        UITools::setPicture(slot, gszTargetSpriteFrameNames[target]);
    pro::Util::setScaleForSize(slot, size);
    UITools::setText(slot->getChildByName("count"), std::to_string(count));
    return slot;
}

void DialogParts::loopLayoutOnShow(pro::Popup* dialog, eng::Node* root, const char* file)
{
    // Copied, because the callback runs after this function has returned and the caller's pointer
    // may no longer be valid.
    const std::string layout = file;
    dialog->onShowCallback = [root, layout] {
        if (!root)
            return;
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(layout)) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    };
}

eng::Node* DialogParts::buildLossLayout(pro::Popup* dialog, const char* file, const Level& level)
{
    if (!dialog->initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return nullptr;
    eng::Node* root = dialog->addRootLayout(file);
    if (!root)
        return nullptr;
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "title_leaf"));
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "anim_lose"));
    loopLayoutOnShow(dialog, root, file);
    // A goal without a slot is skipped and the others are still shown.
    for (int i = 0; i < level.targetCount; ++i) {
        const int left = level.curTargets[i].remaining;
        eng::Node* slot = showGoal(root, level, i, left);
        if (!slot)
            continue;
        if (eng::Node* count = slot->getChildByName("count"))
            count->setVisible(left > 0);
        if (eng::Node* check = slot->getChildByName("check"))
            check->setVisible(left <= 0);
    }
    return root;
}

void DialogParts::openCoinShop(pro::Popup* dialog, bool showCoinBar, std::function<void()> onClosed)
{
    pro::Popup* shop = MetaRoutes::get().createBuyCoinDialog(showCoinBar);
    if (!shop)
        return;
    // Hooked up before the shop is shown, so its closing cannot be missed.
    if (onClosed)
        shop->closeCallbacks.push_back([onClosed](int) { onClosed(); });
    shop->show(dialog, kShopZ, nullptr);
}

bool DialogParts::canPay(pro::Popup* dialog, int price)
{
    // Only compares; taking the coins is left to the caller.
    if (GameData::getInstance()->coin >= price)
        return true;
    openCoinShop(dialog, false, nullptr);
    return false;
}
