/*
 * Builds a masked popup that names the coin gift, with two buttons that both just close it; no
 * coins are credited here.
 */
#include "meta/FacebookGiftDialog.h"

#include "meta/MetaButtons.h"

#include "common/UITools.h"
#include "common/Util.h"

#include <cstdio>

FacebookGiftDialog* FacebookGiftDialog::create() { return eng::createAutoreleased<FacebookGiftDialog>(); }

bool FacebookGiftDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = addRootLayout("scene/FacebookGiftDlg.csb");
    if (!root)
        return false;
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "FileNode_1"));
    MetaButtons::onPress(root, "btn_close", [this] { close(nullptr); });
    MetaButtons::onPress(root, "btn_ok", [this] { close(nullptr); });
    char text[96];
    // With 500 coins the text has 61 characters, well within the buffer; a longer text would be
    // cut at 95 characters, not written past the end.
    std::snprintf(text, sizeof text, "Thank you for connecting to Facebook.Please accept %d coins.",
                  kGiftCoins);
    UITools::setText(pro::Util::getChildByName(root, "lbl_text"), text);
    UITools::addSpine(pro::Util::getChildByName(root, "Node_1"), "idle", true, "");
    return true;
}
