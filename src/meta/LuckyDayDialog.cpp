/*
 * Shows the lucky day popup and keeps its remaining time current. After init has bound the label,
 * updateTime runs once a second and asks GameData anew, so the dialog keeps no countdown of its
 * own.
 */
#include "meta/LuckyDayDialog.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "model/GameData.h"

LuckyDayDialog* LuckyDayDialog::create() { return eng::createAutoreleased<LuckyDayDialog>(); }

bool LuckyDayDialog::init()
{
    eng::Node* root = DialogTools::initDialog(this, "scene/LuckyDayDlg.csb", true);
    if (!root)
        return false;
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    timeLabel = DialogTools::child(root, "lbl_time");
    // Fills the label at once, as the timer below first fires after its one second interval.
    updateTime(0.f);
    schedule([this](float dt) { updateTime(dt); }, 1.f, "update_time");
    DialogTools::showLuckyDayProgress(root);
    return true;
}

void LuckyDayDialog::updateTime(float /*dt*/)
{
    const long left = GameData::getInstance()->getLuckyDayRemainTime();
    DialogTools::setText(timeLabel, pro::Util::getTimeString(static_cast<int>(left), true));
}
