#pragma once
// The social login, run by the host's FacebookHelper, and the logged-in player's profile. The
// host's answers come to result slots on the main thread: a screen fills a slot before its
// request and empties it when done; an answer that finds its slot empty is dropped.

#include "platform/FBUserInfo.h"

#include <functional>
#include <string>

class FBHelper {
public:
    static FBUserInfo currentUser;

    static std::function<void(int code, const char* msg)> _onLoginListener;      // 0 logged in
    static std::function<void(int code, const char* msg)> _onPermissionListener;
    static std::function<void(int code)> _onLogoutListener;
    static std::function<void(const char* localPath)> _onUserPhotoDonwloadListener;

    // Empty or null permissions ask for "public_profile,email".
    static void login(const char* permissions);
    static void logout();
    // Whether the player is logged in now; false when the host cannot tell. The saved game asks
    // this (through FHelper) before it sends a value to the cloud.
    static bool isLogged();
    // Refills currentUser from the host and fetches the photo into the cache (again when
    // forceDownload); the photo slot gets the cached file's path.
    static void handleUserData(bool forceDownload);

    // The host's answers on the main thread (posted by HostCallbacks).
    static void deliverLogin(int code, const std::string& msg);
    static void deliverPermission(int code, const std::string& msg);
    static void deliverLogout(int code);
};
