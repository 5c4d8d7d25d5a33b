#include "platform/HostCallbacks.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <utility>

namespace {
void post(std::function<void()> task)
{
    eng::Director::getInstance()->performFunctionInMainThread(std::move(task));
}
} // namespace

// Receivers land one by one; until then a callback's task does nothing.
void HostCallbacks::rewardedVideoOnRedward(bool, int) { post([] {}); }
int HostCallbacks::getTopLevel() { return 1; }
bool HostCallbacks::isNoAds() { return false; }
void HostCallbacks::onNativePayFinish(const std::string&, bool) { post([] {}); }
void HostCallbacks::onNativeBillingSetupSuccess() { post([] {}); }
void HostCallbacks::onAppUpdateNotice() { post([] {}); }
void HostCallbacks::onDownloadGameSaveResult(int, const std::string&, const std::string&) { post([] {}); }
void HostCallbacks::onGameSaveUploadResult(int, const std::string&) { post([] {}); }
void HostCallbacks::onDownloadGameSaveIndexResult(int, const std::string&, const std::string&) { post([] {}); }
void HostCallbacks::onPermission(int, const std::string&) { post([] {}); }
void HostCallbacks::onLogin(int, const std::string&) { post([] {}); }
void HostCallbacks::onLogout(int) { post([] {}); }

void HostCallbacks::onUserInfo(const std::string& json)
{
    // The profile holds the player's e-mail and phone number: the log says only that it came.
    eng::log("Facebook userInfo arrived (%zu bytes)", json.size());
    post([] {});
}
