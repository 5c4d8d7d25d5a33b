/*
 * Shows the time left in the challenge period and offers a way into the challenge. init binds the
 * buttons and starts the countdown from GameData's remaining time, updateTime writes the seconds
 * left as text, and both the go button and the end of the countdown close the dialog.
 */
#include "meta/ChallengeNotifyDialog.h"

#include "meta/DialogTools.h"

#include "common/Util.h"
#include "engine/core/Ref.h"
#include "model/GameData.h"

ChallengeNotifyDialog* ChallengeNotifyDialog::create()
{
    return eng::createAutoreleased<ChallengeNotifyDialog>();
}

bool ChallengeNotifyDialog::init()
{
    eng::Node* root = DialogTools::initDialog(this, "scene/ChallengeNotiDlg.csb", true);
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    goButton = DialogTools::child(root, "btn_go");
    // One binding for the dialog's life: the listener it calls may be set later, or again.
    DialogTools::onPress(goButton, [this] {
        close(nullptr);
        // Without a listener the press only closes the dialog.
        if (_go)
            _go();
    });
    timeText = DialogTools::child(root, "txt_time");
    startCountdown(GameData::getInstance()->getChallengeRemainTime());
    return true;
}

void ChallengeNotifyDialog::setOnGoListener(std::function<void()> go) { _go = std::move(go); }

void ChallengeNotifyDialog::updateTime()
{
    DialogTools::setText(timeText, pro::Util::getTimeString(secondsLeft, false));
}
