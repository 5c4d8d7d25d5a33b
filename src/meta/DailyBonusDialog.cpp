/*
 * Steers the login calendar through its states on a single layout timeline. Init decides from the
 * last claim time whether to count down or to offer a reward; the end of the countdown and the end
 * of the "show" animation both lead to activate(). A claim then passes through the button press
 * and the "collect" animation to collect(), which stores the result and schedules the close. Init
 * has to succeed before the dialog is shown, because onShow() uses the timeline it sets.
 */
#include "meta/DailyBonusDialog.h"

#include "meta/DailyBonusItems.h"
#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "model/GameData.h"
#include "model/Goods.h"

#include <string>

namespace {

constexpr float kCloseDelay = 1.f;

} // namespace

DailyBonusDialog* DailyBonusDialog::create() { return eng::createAutoreleased<DailyBonusDialog>(); }

bool DailyBonusDialog::initWithFlag(bool /*force*/)
{
    eng::Timeline* ownTimeline = nullptr;
    root = DialogTools::initDialog(this, "scene/DailyRewardDlg.csb", false, &ownTimeline);
    // A layout without a timeline fails as well: the claim waits for an animation to end before it
    // pays.
    if (!root || !ownTimeline)
        return false;
    timeline = ownTimeline;
    root->runAction(ownTimeline);
    ownTimeline->gotoFrameAndPause(0);
    DialogTools::restartTitleLeaf(root);

    GameData& game = *GameData::getInstance();
    day = game.loginSequenceDay;
    closeButton = DialogTools::child(root, "btn_close");
    DialogTools::onPressClose(closeButton, this);
    claimButton = dynamic_cast<eng::ui::Button*>(DialogTools::child(root, "btn_claim"));
    claimLabel = DialogTools::child(claimButton, "label");
    if (claimButton) {
        // Stays disabled until activate(), so nothing can be claimed during the "show" animation
        // or the countdown.
        claimButton->setEnabled(false);
        DialogTools::onClick(claimButton, [this] { onClaim(); });
    }
    targetMark = DialogTools::child(root, "img_target");
    eng::Node* board = DialogTools::child(root, "banzi");
    dayLabel = DialogTools::child(DialogTools::child(board, "day"), "lbl");

    const time_t last = game.lastLoginTime;
    const time_t now = eng::Clock::now();
    // A claim stamped later than now (the clock set back) counts as today's: setting the clock
    // back must not open the calendar again.
    _takenToday = pro::Util::isSameDay(last, now) || last > now;
    if (_takenToday) {
        timeline->play("idle", true);
        if (targetMark)
            targetMark->setVisible(false);
        closeOnBackKey = true;
        secondsLeft = static_cast<int>(pro::Util::getTodayRemainTime(now));
        updateTime();
        scheduleUpdate();
        DialogTools::setText(dayLabel, "Tomorrow");
    } else {
        // A missed day starts the calendar again at day 1.
        if (!pro::Util::isNextDay(last, now))
            day = 0;
        // With a reward waiting, neither the close button nor the back key (off since initDialog)
        // is offered, which leaves the claim as the way out.
        if (closeButton)
            closeButton->setVisible(false);
        DialogTools::setText(dayLabel, "DAY " + std::to_string(day + 1));
    }
    // The day indexes the table directly and must lie within 0 to kCalendarDays - 1. After a claim
    // the stored day has already moved on, so the countdown shows the next reward beside
    // "Tomorrow".
    const DailyBonusItem& item = gDailyBonusItems[day];
    reward.init(DialogTools::child(DialogTools::child(board, "booster"), "node"), item.type, item.amount);
    return true;
}

void DailyBonusDialog::onShow()
{
    pro::Popup::onShow();
    if (_takenToday)
        return;
    timeline->setAnimationEndCallFunc("show", [this] {
        timeline->clearAnimationEndCallFunc("show");
        timeline->play("idle", true);
        activate();
    });
    timeline->play("show", false);
}

void DailyBonusDialog::updateTime()
{
    DialogTools::setText(claimLabel, pro::Util::getTimeString(secondsLeft, false));
}

void DailyBonusDialog::activate()
{
    if (closeButton)
        closeButton->setVisible(false);
    DialogTools::setText(claimLabel, "Claim");
    closeOnBackKey = false;
    if (claimButton)
        claimButton->setEnabled(!_claimed);
}

void DailyBonusDialog::onClaim()
{
    // One claim: the button stays live through its press, "collect" and "finish".
    if (_claimed)
        return;
    _claimed = true;
    DialogTools::press(claimButton, [this] {
        // The press disables the button just for its own animation, so it is switched off again
        // here for the "collect" animation that follows.
        claimButton->setEnabled(false);
        timeline->setAnimationEndCallFunc("collect", [this] {
            timeline->clearAnimationEndCallFunc("collect");
            collect();
        });
        timeline->play("collect", false);
    });
}

void DailyBonusDialog::collect()
{
    timeline->play("finish", true);
    if (eng::Node* slot = DialogTools::child(DialogTools::child(root, "banzi"), "booster"))
        slot->setVisible(false);
    if (targetMark)
        targetMark->setVisible(false);

    // Advanced before the grant, whose callback stores this new value. The last day wraps: (6 + 1)
    // % 7 = 0, which is shown as "DAY 1" next time.
    day = (day + 1) % kCalendarDays;
    // The reward, the next day and the claim time are one commit: a crash leaves the day either
    // claimed with its reward or still to claim.
    Goods goods;
    reward.addTo(goods);
    goods.grant("bonus", [this] {
        GameData& game = *GameData::getInstance();
        game.setLastLoginTime(eng::Clock::now());
        game.setLoginSequenceDay(day);
    });
    scheduleOnce([this](float) { close(nullptr); }, kCloseDelay, "close");
}
