/*
 * Builds a masked confirmation from its layout: init() gives the no button its closing action, but
 * only looks up the yes button.
 */
#include "meta/ExitFacebookDialog.h"

#include "meta/MetaButtons.h"

#include "common/UITools.h"
#include "common/Util.h"
#include "platform/FirebaseAnalyticsHelper.h"

ExitFacebookDialog* ExitFacebookDialog::create() { return eng::createAutoreleased<ExitFacebookDialog>(); }

bool ExitFacebookDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = addRootLayout("scene/FacebookExitDlg.csb");
    if (!root)
        return false;
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "FileNode_1"));
    noButton = MetaButtons::onPress(root, "btn_No", [this] { close(nullptr); });
    // No action is passed here, unlike for btn_No, so the opener must attach one after create().
    yesButton = MetaButtons::find(root, "btn_Yes");
    FirebaseAnalyticsHelper::setCurrentDialog("exit facebook");
    return true;
}
