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
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = eng::LayoutLoader::createNode("scene/StreakEndDlg.csb");
    if (!root)
        return false;
    addRootChild(this, root);
    DialogTools::restartTitleLeaf(root);
    streakLabel = DialogTools::child(root, "lbl_streak");
    DialogTools::setText(streakLabel, pro::Util::getString(GameData::getInstance()->getCurWinStreak()));
    closeButton = DialogTools::child(root, "btn_close");
    DialogTools::onPressClose(closeButton, this);
    returnButton = DialogTools::child(root, "btn_return");
    DialogTools::onPress(returnButton, [this] {
        closeReason = CLOSE_REASON_RETURN;
        close(nullptr);
    });
    FirebaseAnalyticsHelper::setCurrentDialog("winstreak_end");
    return true;
}
