/*
 * Runs the wait for a new challenge and the paid way past it. Both ways out, the countdown
 * reaching 0 and a paid refill, first start the new challenge in GameData and then meet in
 * showRefilled, which closes the dialog. The opener learns the outcome from the flower count at
 * closing, not from the close reason.
 */
#include "meta/ChallengeBuyFlowerDialog.h"

#include "meta/DialogTools.h"
#include "meta/MapDialogs.h"

#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "model/GameData.h"
#include "platform/FirebaseAnalyticsHelper.h"

#include <string>

namespace {

// The cast gives null for a missing node or one that is no widget, and such nodes are left alone.
void enable(eng::Node* node, bool enabled)
{
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
        widget->setEnabled(enabled);
}

} // namespace

ChallengeBuyFlowerDialog* ChallengeBuyFlowerDialog::create()
{
    return eng::createAutoreleased<ChallengeBuyFlowerDialog>();
}

void ChallengeBuyFlowerDialog::whenRefilled(pro::Popup* refill, std::function<void()> then)
{
    refill->closeCallbacks = {[then = std::move(then)](int) {
        if (GameData::getInstance()->challengeFlower >= 1 && then)
            then();
    }};
}

bool ChallengeBuyFlowerDialog::init()
{
    eng::Node* root = DialogTools::initDialog(this, "scene/ChallengeBuyDlg.csb", true);
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    eng::Node* flowers = DialogTools::child(root, "flowers");
    for (int j = 0; j < kFlowers; ++j) {
        flowerNodes[j] = flowers ? flowers->getChildByName(std::to_string(j + 1)) : nullptr;
        enable(flowerNodes[j], false);
    }
    refillButton = DialogTools::child(root, "btn_refill");
    DialogTools::setText(DialogTools::child(refillButton, "lbl_coin"), pro::Util::getString(kRefillPrice));
    DialogTools::onPress(refillButton, [this] { onRefill(); });

    timeText = DialogTools::child(root, "txt_time");
    // The remaining wait is the end time minus now: an end at 5000 with the clock at 4400 starts
    // the countdown at 600.
    startCountdown(GameData::getInstance()->challengeLastTime + GameData::kChallengeRefillWait -
                   eng::Clock::now());
    return true;
}

void ChallengeBuyFlowerDialog::updateTime()
{
    DialogTools::setText(timeText, pro::Util::getTimeString(secondsLeft, false));
}

void ChallengeBuyFlowerDialog::onCountdownEnd()
{
    GameData::getInstance()->resetChallenge();
    showRefilled();
}

void ChallengeBuyFlowerDialog::onRefill()
{
    // A second press while the dialog closes would otherwise pay for another refill.
    if (isClosing())
        return;
    GameData& game = *GameData::getInstance();
    if (!game.refillChallenge(kRefillPrice)) {
        // The dialog stays open under the shop, so the refill can be pressed again once there are
        // enough coins.
        if (pro::Popup* shop = MapDialogs::buyCoinDialog())
            shop->show(this, kShopZ, nullptr);
        return;
    }
    showRefilled();
    FirebaseAnalyticsHelper::spendCoin("fillflower", kRefillPrice, "");
}

void ChallengeBuyFlowerDialog::showRefilled()
{
    // Updates stop here because a countdown still running after a paid refill could reach 0 and
    // reset the new challenge.
    unscheduleUpdate();
    for (eng::Node* flower : flowerNodes)
        enable(flower, true);
    if (timeText)
        timeText->setVisible(false);
    close(nullptr);
}
