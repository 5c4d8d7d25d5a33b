/*
 * Runs the cloud-save exchange as a chain of one-shot callbacks: the login reply starts the index
 * request, and the index leads either straight to an upload or to the conflict dialog, whose
 * buttons upload or download. The steps are linked by static listener slots in FBHelper and
 * FHelper, and each handler empties its slot before going on. The callbacks hold weak pointers, so
 * the object has to be owned by the shared_ptr that create() returns. Outcomes are told in a
 * message on the host node, and just the upload and restore successes go on to the gift.
 */
#include "meta/CloudSync.h"

#include "meta/ConflictDlg.h"
#include "meta/FacebookGiftDialog.h"
#include "meta/MetaHooks.h"

#include "common/List.h"
#include "common/LoadingDialog.h"
#include "common/UITools.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "model/GameData.h"
#include "model/GameSave.h"
#include "model/GameSaveHelper.h"
#include "platform/DeviceData.h"
#include "platform/FBHelper.h"
#include "platform/FHelper.h"

namespace {

// Spinner, messages and particles lie above the dialogs, so a failed download's message shows over
// the conflict dialog that stays open beneath it.
constexpr int kMessageZ = 100;
constexpr int kDialogZ = 3;

void closeSpinner() { LoadingDialog::closeCurrent(); }

// Goes through the static instance because no handler keeps a pointer to the dialog. With none
// open, as after an upload started straight from the index, it does nothing.
void closeConflictDialog()
{
    if (ConflictDlg::_instance)
        ConflictDlg::_instance->close(nullptr);
}

} // namespace

std::shared_ptr<CloudSync> CloudSync::create(Host host)
{
    // The private constructor is out of reach of std::make_shared. Handing the new object to a
    // shared_ptr still sets up the weak_from_this() that the callbacks depend on.
    return std::shared_ptr<CloudSync>(new CloudSync(std::move(host)));
}

void CloudSync::stopListening()
{
    FBHelper::_onLoginListener = nullptr;
    FHelper::_onDownloadGameIndexListener = nullptr;
    FHelper::_onUploadListener = nullptr;
    FHelper::_onDownloadListener = nullptr;
}

// ---- login and index ---------------------------------------------------------------------------

void CloudSync::login()
{
    // Filled for this request: a retry after a failure is answered like the first try.
    std::weak_ptr<CloudSync> weak = weak_from_this();
    FBHelper::_onLoginListener = [weak](int code, const char*) {
        if (auto self = weak.lock())
            self->onLogin(code);
    };
    // The index slot is filled along with the login slot because onLogin() requests the index
    // without setting a listener itself.
    FHelper::_onDownloadGameIndexListener = [weak](int code, const char* json, const char*) {
        if (auto self = weak.lock())
            self->onIndex(code, json);
    };
    FBHelper::login("");
    if (LoadingDialog* spinner = LoadingDialog::create())
        spinner->show(_host.node, kMessageZ, nullptr);
}

void CloudSync::onLogin(int code)
{
    FBHelper::_onLoginListener = nullptr;
    if (code != 0) {
        // No index will come for a login that failed.
        FHelper::_onDownloadGameIndexListener = nullptr;
        closeSpinner();
        showMessage(kLoginFailed, false);
        return;
    }
    FBHelper::handleUserData(true);
    FHelper::downloadGameDataIndex();
    // The host is told while the index is still on its way, so its logged-in state does not depend
    // on how the sync ends.
    if (_host.onLoggedIn)
        _host.onLoggedIn();
}

void CloudSync::onIndex(int code, const char* json)
{
    FHelper::_onDownloadGameIndexListener = nullptr;
    // An index that did not come is no empty cloud: an upload could overwrite a better copy of
    // this device's progress, so nothing is sent.
    if (code != 0) {
        eng::log("cloud index not fetched (%d): nothing uploaded", code);
        closeSpinner();
        showMessage(kUploadFailed, false);
        return;
    }
    pro::List<DeviceData> index;
    FHelper::jsonToDeviceData(json, index);
    const GameSave local = GameData::getInstance()->getLocalGameSave();
    // The count is tested before index[0] is read. Equal level and coins pass for the same
    // progress: local level 12 with 500 coins against cloud 12 and 500 uploads without asking,
    // while cloud 12 and 450 opens the dialog.
    const bool sameAsLocal = index.count > 0 && index[0].topLevel == local.documentTopLevel() &&
                             index[0].totalCoins == local.totalCoins;
    if (index.count == 0 || sameAsLocal) {
        uploadLocalData(true);
    } else {
        // The player may take any time to choose, so the spinner goes first; on the upload branch
        // it stays until onUpload().
        closeSpinner();
        showConflictDialog(index[0]);
    }
    // Released on both branches, so nothing may keep a reference into the index after this; the
    // conflict dialog copies what it needs while it is being built.
    DeviceData::releaseAll(index);
}

// ---- upload --------------------------------------------------------------------------------------

void CloudSync::uploadLocalData(bool handleResult)
{
    const std::string json = GameSaveHelper::toJson(GameData::getInstance()->getLocalGameSave());
    FHelper::uploadLevelData(json.c_str());
    // Without handleResult no listener is set here: the dialog's keep button uploads this way and
    // closes the dialog itself, with no message or gift to follow.
    if (!handleResult)
        return;
    std::weak_ptr<CloudSync> weak = weak_from_this();
    FHelper::_onUploadListener = [weak](int code, const char*) {
        if (auto self = weak.lock())
            self->onUpload(code);
    };
}

void CloudSync::onUpload(int code)
{
    FHelper::_onUploadListener = nullptr;
    closeSpinner();
    if (code != 0) {
        showMessage(kUploadFailed, false);
        return;
    }
    closeConflictDialog();
    showMessage(kUploaded, true);
}

// ---- the choice and the download ---------------------------------------------------------------

void CloudSync::showConflictDialog(const DeviceData& cloud)
{
    ConflictDlg* dialog = ConflictDlg::createWithCloudData(cloud);
    if (!dialog)
        return;
    std::weak_ptr<CloudSync> weak = weak_from_this();
    dialog->onKeep = [weak] {
        if (auto self = weak.lock())
            self->uploadLocalData(false);
    };
    dialog->onCloud = [weak](const std::string& deviceId) {
        if (auto self = weak.lock())
            self->downloadCloudSave(deviceId);
    };
    dialog->show(_host.node, kDialogZ, nullptr);
}

void CloudSync::downloadCloudSave(const std::string& deviceId)
{
    std::weak_ptr<CloudSync> weak = weak_from_this();
    FHelper::_onDownloadListener = [weak](int code, const char* json, const char*) {
        if (auto self = weak.lock())
            self->onDownload(code, json);
    };
    FHelper::downloadLevelData(deviceId.c_str());
}

void CloudSync::onDownload(int code, const char* json)
{
    FHelper::_onDownloadListener = nullptr;
    closeSpinner();
    // A copy that counts as empty (never past level 1, or unreadable) is no progress to take:
    // the local save stays, and the conflict dialog stays open for the other choice.
    const GameSave cloud = code == 0 ? GameSaveHelper::parseGameSave(json ? json : "") : GameSave{};
    // A non-zero code skips the parser and leaves a default GameSave, so failed requests and
    // unusable copies are judged by this one test, before anything local is touched.
    if (cloud.isEmpty()) {
        showMessage(kDownloadFailed, false);
        return;
    }
    // The restore has to come before onRestored and the map redraw, which would otherwise show the
    // old progress.
    GameSaveHelper::restoreGameSave(cloud);
    if (_host.onRestored)
        _host.onRestored();
    showMessage(kRestored, true);
    if (_host.refreshesMap && MetaHooks::refreshMapWorld)
        MetaHooks::refreshMapWorld();
    closeConflictDialog();
}

// ---- messages and the gift -------------------------------------------------------------------------

void CloudSync::showMessage(const char* text, bool thenReward)
{
    std::weak_ptr<CloudSync> weak = weak_from_this();
    // The gift waits for the message's callback instead of opening along with it, and is dropped
    // if the CloudSync is gone by then.
    UITools::showMessage(_host.node, text, [weak, thenReward] {
        auto self = weak.lock();
        if (self && thenReward)
            self->showFacebookReward();
    });
}

void CloudSync::showFacebookReward()
{
    GameData* data = GameData::getInstance();
    if (!data->isFirstLoginFacebook()) {
        data->setLoginFacebookSuccess();
        return;
    }
    // The login is not recorded yet at this point. If the dialog cannot be made, the gift
    // therefore remains due at a later login.
    FacebookGiftDialog* gift = FacebookGiftDialog::create();
    if (!gift)
        return;
    // Paid as it closes, whatever closed it: the coins and the login mark in one commit.
    std::weak_ptr<CloudSync> weak = weak_from_this();
    gift->closeCallbacks = {[weak](int) {
        // Payment comes before the weak pointer is locked, so it does not need the CloudSync: if
        // that is gone, the coins are still paid and just the particles are left out.
        if (!GameData::getInstance()->payFirstLoginGift(FacebookGiftDialog::kGiftCoins))
            return;
        auto self = weak.lock();
        if (!self)
            return;
        if (auto* coins = eng::ParticleSystemQuad::create(kGiftParticles)) {
            coins->setPosition(360.f, 640.f);
            coins->setAutoRemoveOnFinish(true);
            self->_host.node->addChild(coins, kMessageZ);
        }
    }};
    gift->show(_host.node, kDialogZ, nullptr);
}
