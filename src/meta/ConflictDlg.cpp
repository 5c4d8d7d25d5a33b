/*
 * Sets local and cloud progress side by side and passes the player's choice to callbacks set by
 * the opener. The figures are read once during init, so the dialog needs neither the cloud entry
 * nor the save afterwards. A static pointer, kept by the constructor and destructor, lets other
 * code close the dialog without holding it.
 */
#include "meta/ConflictDlg.h"

#include "meta/MetaButtons.h"

#include "common/UITools.h"
#include "common/Util.h"
#include "model/GameData.h"
#include "model/GameSave.h"
#include "platform/DeviceData.h"

#include <string>

ConflictDlg* ConflictDlg::_instance = nullptr;

ConflictDlg* ConflictDlg::createWithCloudData(const DeviceData& cloud)
{
    return eng::createAutoreleasedWith<ConflictDlg>(
        [&](ConflictDlg* dialog) { return dialog->initWithCloudData(cloud); });
}

ConflictDlg::ConflictDlg() { _instance = this; }

ConflictDlg::~ConflictDlg()
{
    // If a second dialog is built before the first is destroyed, the pointer already names the
    // second, and the first must not clear it.
    if (_instance == this)
        _instance = nullptr;
}

bool ConflictDlg::initWithCloudData(const DeviceData& cloud)
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    eng::Node* root = addRootLayout("scene/ConflictDlg.csb");
    if (!root)
        return false;
    _deviceId = cloud.id();

    // The local side as it would be uploaded: a top level kept from a build with more levels
    // counts, as it does when the two sides are compared.
    const GameSave local = GameData::getInstance()->getLocalGameSave();
    UITools::setText(pro::Util::getChildByName(root, "txt_local_level"),
                     std::to_string(local.documentTopLevel()));
    UITools::setText(pro::Util::getChildByName(root, "txt_local_coins"), std::to_string(local.totalCoins));
    UITools::setText(pro::Util::getChildByName(root, "txt_cloud_level"), std::to_string(cloud.topLevel));
    UITools::setText(pro::Util::getChildByName(root, "txt_cloud_coins"), std::to_string(cloud.totalCoins));

    keepButton = MetaButtons::onClick(root, "btn_keep", [this] {
        // The callback is looked up at the click, so the opener can set it after creation.
        if (onKeep)
            onKeep();
        close(nullptr);
    });
    cloudButton = MetaButtons::onClick(root, "btn_cloud", [this] {
        if (onCloud)
            onCloud(_deviceId);
    });
    return true;
}
