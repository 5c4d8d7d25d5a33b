/*
 * Fills the streak warning from its layout and gives its two buttons different close reasons, by
 * which the caller tells playing on from giving up.
 */
#include "meta/StreakEndDialog.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "model/GameData.h"
#include "platform/FirebaseAnalyticsHelper.h"

StreakEndDialog* StreakEndDialog::create() { return eng::createAutoreleased<StreakEndDialog>(); }

bool StreakEndDialog::init()
{
    eng::Node* root = DialogTools::initDialog(this, "scene/StreakEndDlg.csb", true);
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    streakLabel = DialogTools::child(root, "lbl_streak");
    // The streak is read once, here: a later change does not reach the label.
    DialogTools::setText(streakLabel, pro::Util::getString(GameData::getInstance()->getCurWinStreak()));
    closeButton = DialogTools::child(root, "btn_close");
    DialogTools::onPressClose(closeButton, this);
    returnButton = DialogTools::child(root, "btn_return");
    DialogTools::onPressClose(returnButton, this, CLOSE_REASON_RETURN);
    FirebaseAnalyticsHelper::setCurrentDialog("winstreak_end");
    return true;
}
