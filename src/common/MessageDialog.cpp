/*
 * Sets up a popup that closes itself and travels upward through the window. onBeforeShow places it
 * one window height down, the show action lifts it by that height to 0, and the close action lifts
 * it by the same height again. With a height of 1280, y goes from -1280 to 0 to 1280.
 */
#include "common/MessageDialog.h"

#include "common/UITools.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace {
float windowHeight() { return eng::Director::getInstance()->getWinSize().height; }
} // namespace

MessageDialog* MessageDialog::create() { return eng::createAutoreleased<MessageDialog>(); }

bool MessageDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 60)))
        return false;
    autoClose = true;
    autoCloseDelay = 2.5f;
    closeOnTouchOutside = true;
    closeOnBackKey = false;
    eng::Node* root = addRootLayout("scene/MessageDlg.csb");
    if (!root)
        return false;
    _label = pro::Util::getChildByName(root, "lbl_text");
    UITools::addSpine(pro::Util::getChildByName(root, "Node_1"), "idle", true, "");
    return true;
}

// Call it after init, which looks the label up in the layout.
void MessageDialog::setText(const std::string& text) { UITools::setText(_label, text); }

void MessageDialog::onBeforeShow() { setPosition(0.f, -windowHeight()); }

eng::FiniteTimeAction* MessageDialog::getDefaultShowAction()
{
    // The move is relative, so it ends at 0 only because onBeforeShow has set the start position.
    return eng::EaseBounceIn::create(eng::MoveBy::create(0.45f, eng::Vec2(0.f, windowHeight())));
}

eng::FiniteTimeAction* MessageDialog::getDefaultCloseAction()
{
    return eng::EaseBounceOut::create(eng::MoveBy::create(0.35f, eng::Vec2(0.f, windowHeight())));
}
