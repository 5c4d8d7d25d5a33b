#include "meta/FacebookGiftDialog.h"

#include "meta/MetaButtons.h"

#include "common/ScaledLayer.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"

#include <cstdio>

FacebookGiftDialog* FacebookGiftDialog::create() { return eng::createAutoreleased<FacebookGiftDialog>(); }

bool FacebookGiftDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = eng::LayoutLoader::createNode("scene/FacebookGiftDlg.csb");
    if (!root) {
        eng::log("FacebookGiftDialog: no layout");
        return false;
    }
    addRootChild(this, root);
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "FileNode_1"));
    MetaButtons::onPress(root, "btn_close", [this] { close(nullptr); });
    MetaButtons::onPress(root, "btn_ok", [this] { close(nullptr); });
    char text[96];
    std::snprintf(text, sizeof text, "Thank you for connecting to Facebook.Please accept %d coins.", kGiftCoins);
    UITools::setText(pro::Util::getChildByName(root, "lbl_text"), text);
    UITools::addSpine(pro::Util::getChildByName(root, "Node_1"), "idle", true, "");
    return true;
}
