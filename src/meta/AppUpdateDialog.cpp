/*
 * Builds the dialog from its layout, starts its animations and wires its close and download
 * buttons. The setup stops with false when the layout gives no root, before anything is looked up
 * in it.
 */
#include "meta/AppUpdateDialog.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/UITools.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/TesselBridge.h"

AppUpdateDialog* AppUpdateDialog::create() { return eng::createAutoreleased<AppUpdateDialog>(); }

bool AppUpdateDialog::init()
{
    eng::Node* root = DialogTools::initDialog(this, "scene/NewUpdateDlg.csb", true);
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    if (eng::Node* glow = DialogTools::restartCarriedTimeline(root, "FileNode_1"))
        glow->setVisible(false);
    UITools::addSpine(DialogTools::child(root, "Node_1"), "show", false, "idle");
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    DialogTools::onPress(DialogTools::child(root, "btn_download"), [] {
        // The flag is static, so the handler captures nothing from the dialog.
        TesselBridge::_hasNewVersion = false;
        TesselBridge::rateApp();
    });
    return true;
}
