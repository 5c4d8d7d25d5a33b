#include "platform/HostCallbacks.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "platform/FBHelper.h"
#include "platform/FHelper.h"
#include "platform/HostState.h"
#include "platform/TesselBridge.h"

#include <utility>

namespace {
void post(std::function<void()> task)
{
    eng::Director::getInstance()->performFunctionInMainThread(std::move(task));
}
} // namespace

void HostCallbacks::rewardedVideoOnRedward(bool rewarded, int type)
{
    post([rewarded, type] { TesselBridge::onRewardedVideo(rewarded, type); });
}

// The two queries answer at once on the host's thread, from the copies the saved game keeps.
int HostCallbacks::getTopLevel() { return HostState::getTopLevel(); }
bool HostCallbacks::isNoAds() { return HostState::isNoAds(); }

void HostCallbacks::onNativePayFinish(const std::string& productId, bool ok)
{
    post([productId, ok] { TesselBridge::buySuccess(productId.c_str(), ok); });
}

void HostCallbacks::onNativeBillingSetupSuccess()
{
    post([] { TesselBridge::onBillingSetupSuccess(); });
}

void HostCallbacks::onAppUpdateNotice()
{
    post([] { TesselBridge::onAppUpdateNotice(); });
}

void HostCallbacks::onDownloadGameSaveResult(int code, const std::string& json, const std::string& errMsg)
{
    post([code, json, errMsg] { FHelper::deliverDownload(code, json, errMsg); });
}

void HostCallbacks::onGameSaveUploadResult(int code, const std::string& msg)
{
    post([code, msg] { FHelper::deliverUpload(code, msg); });
}

void HostCallbacks::onDownloadGameSaveIndexResult(int code, const std::string& json,
                                                  const std::string& errMsg)
{
    post([code, json, errMsg] { FHelper::deliverIndex(code, json, errMsg); });
}

void HostCallbacks::onPermission(int code, const std::string& msg)
{
    post([code, msg] { FBHelper::deliverPermission(code, msg); });
}

void HostCallbacks::onLogin(int code, const std::string& msg)
{
    post([code, msg] { FBHelper::deliverLogin(code, msg); });
}

void HostCallbacks::onLogout(int code)
{
    post([code] { FBHelper::deliverLogout(code); });
}

void HostCallbacks::onUserInfo(const std::string& json)
{
    // The profile holds the player's e-mail and phone number: the log says only that it came.
    eng::log("Facebook userInfo arrived (%zu bytes)", json.size());
    // The profile is read from the host when a screen asks for it (FBHelper::handleUserData).
    post([] {});
}
