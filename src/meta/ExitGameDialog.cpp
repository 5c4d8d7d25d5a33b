/*
 * Builds the quit confirmation and routes all its buttons through closing. The yes button differs
 * only in first queuing a close callback that ends the director's run.
 */
#include "meta/ExitGameDialog.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/FirebaseAnalyticsHelper.h"

ExitGameDialog* ExitGameDialog::create() { return eng::createAutoreleased<ExitGameDialog>(); }

bool ExitGameDialog::init()
{
    eng::Node* root = DialogTools::initDialog(this, "scene/ExitGameDlg.csb", true);
    if (!root)
        return false;
    DialogTools::restartCarriedTimeline(root, "FileNode_1");
    for (const char* name : {"btn_close", "btn_no"})
        DialogTools::onPressClose(DialogTools::child(root, name), this);
    DialogTools::onPress(DialogTools::child(root, "btn_yes"), [this] {
        // Ends the run once the dialog has gone.
        closeCallbacks.push_back([](int) { eng::Director::getInstance()->end(); });
        // The callback must already be in the list when closing begins; push_back keeps the ones
        // the opener has set.
        close(nullptr);
    });
    FirebaseAnalyticsHelper::setCurrentDialog("exitgame");
    return true;
}
