/*
 * Requests for login and logout go to the host as void calls, and their results come back later
 * through the deliver methods, which hand them to the handler in the static slot at that moment.
 * The profile works differently: handleUserData gets it from the host as a direct answer, stores
 * it in currentUser and then starts the photo download.
 */
#include "platform/FBHelper.h"

#include "platform/HostCall.h"
#include "platform/NetTools.h"

FBUserInfo FBHelper::currentUser;
std::function<void(int, const char*)> FBHelper::_onLoginListener;
std::function<void(int, const char*)> FBHelper::_onPermissionListener;
std::function<void(int)> FBHelper::_onLogoutListener;
std::function<void(const char*)> FBHelper::_onUserPhotoDonwloadListener;

void FBHelper::login(const char* permissions)
{
    const std::string asked = permissions && *permissions ? permissions : "public_profile,email";
    HostCall::callVoid(HostMethodId::FacebookHelper_logInWithReadPermissions, {asked});
}

void FBHelper::logout() { HostCall::callVoid(HostMethodId::FacebookHelper_logout); }

bool FBHelper::isLogged() { return HostCall::callBool(HostMethodId::FacebookHelper_isLoggedIn); }

void FBHelper::handleUserData(bool forceDownload)
{
    const std::string text = HostCall::callString(HostMethodId::FacebookHelper_getCurrentUserInfo);
    // parseJson leaves the fields alone when it rejects a text, such as the "{}" of a skipped
    // call, so without this the previous profile would stay.
    currentUser.clear();
    currentUser.parseJson(text.c_str());
    // Without an address there is no photo to fetch, and the screen keeps its default picture.
    if (currentUser.photoUrl.empty())
        return;
    NetTools::asyncLoadImageFromUrl(
        currentUser.photoUrl.c_str(),
        [](const char* path) {
            // The slot is read when the download reports back, not when it was started, so a
            // handler set or emptied in between counts.
            auto listener = _onUserPhotoDonwloadListener;
            if (path && listener)
                listener(path);
        },
        forceDownload);
}

// Each delivery calls a copy of its slot, so the handler may empty or replace the slot.
void FBHelper::deliverLogin(int code, const std::string& msg)
{
    auto listener = _onLoginListener;
    if (listener)
        listener(code, msg.c_str());
}

void FBHelper::deliverPermission(int code, const std::string& msg)
{
    auto listener = _onPermissionListener;
    if (listener)
        listener(code, msg.c_str());
}

void FBHelper::deliverLogout(int code)
{
    auto listener = _onLogoutListener;
    if (listener)
        listener(code);
}
