#include "meta/LuckyDayDialog.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "model/GameData.h"

LuckyDayDialog* LuckyDayDialog::create() { return eng::createAutoreleased<LuckyDayDialog>(); }

bool LuckyDayDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = eng::LayoutLoader::createNode("scene/LuckyDayDlg.csb");
    if (!root)
        return false;
    addRootChild(this, root);
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    timeLabel = DialogTools::child(root, "lbl_time");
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
