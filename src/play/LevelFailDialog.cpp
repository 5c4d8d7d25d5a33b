/*
 * Offers a lost level's player one paid continue or the way out. initWithLevel fills the loss
 * layout and wires both buttons; either choice closes with CLOSE_REASON_NONE, so the owner learns
 * which it was from the listener that runs, not from the close code. Both listeners must be set
 * after initWithLevel, since it resets them.
 */
#include "play/LevelFailDialog.h"

#include <string>

#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Ref.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "play/DialogParts.h"

LevelFailDialog* LevelFailDialog::create()
{
    return eng::createAutoreleasedWith<LevelFailDialog>([](LevelFailDialog*) { return true; });
}

bool LevelFailDialog::initWithLevel(Level* lostLevel)
{
    if (!lostLevel)
        return false;
    level = lostLevel;
    eng::Node* root = DialogParts::buildLossLayout(this, "scene/LevelFailDlg.csb", *level);
    if (!root)
        return false;
    pro::Localization::getInstance().registerLocalized(this);
    closeOnBackKey = false;
    titleLabel = pro::Util::getChildByName(root, "lbl_title");
    textLabel = pro::Util::getChildByName(root, "lbl_text");
    closeButton = pro::Util::getChildByName(root, "btn_close");
    continueButton = pro::Util::getChildByName(root, "btn_continue");
    UITools::setText(pro::Util::getChildByName(continueButton, "lbl_coin"), std::to_string(kPrice));
    DialogParts::onPress(continueButton, this, [this] { buy(); });
    // Makes the close button work even when the owner sets no quit listener.
    setOnQuitListener(nullptr);
    continueListener = nullptr;
    FirebaseAnalyticsHelper::setCurrentDialog("level_fail");
    return true;
}

void LevelFailDialog::setOnQuitListener(const std::function<void()>& listener)
{
    DialogParts::onPress(closeButton, this, [this, listener] {
        closeReason = CLOSE_REASON_NONE;
        close(nullptr);
        if (listener)
            listener();
    });
}

void LevelFailDialog::buy()
{
    // A press during the close must not charge again; when canPay refuses, no coins are taken and
    // the dialog stays open.
    if (isClosing() || !DialogParts::canPay(this, kPrice))
        return;
    GameData::getInstance()->plusCoin(-kPrice);
    closeReason = CLOSE_REASON_NONE;
    close(nullptr);
    if (continueListener)
        continueListener();
    FirebaseAnalyticsHelper::spendCoin("failcountine", kPrice, "");
}
