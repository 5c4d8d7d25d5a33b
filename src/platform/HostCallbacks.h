#pragma once
// What the host tells the game. The host calls these on its own thread (the JNI exports and the
// simulated host forward to them): each copies its arguments and posts its work to the main
// thread, so no game state is touched on the host's thread. The two ads queries are the
// exception: they answer at once from HostState, which the main thread keeps up to date.

#include <string>

class HostCallbacks {
public:
    // AdsController
    static void rewardedVideoOnRedward(bool rewarded, int type);
    static int getTopLevel();
    static bool isNoAds();
    // AppActivity
    static void onNativePayFinish(const std::string& productId, bool ok);
    static void onNativeBillingSetupSuccess();
    static void onAppUpdateNotice();
    // FirebaseStorageHelper
    static void onDownloadGameSaveResult(int code, const std::string& json, const std::string& errMsg);
    static void onGameSaveUploadResult(int code, const std::string& msg);
    static void onDownloadGameSaveIndexResult(int code, const std::string& json,
                                              const std::string& errMsg);
    // FacebookHelper
    static void onPermission(int code, const std::string& msg);
    static void onLogin(int code, const std::string& msg);
    static void onLogout(int code);
    static void onUserInfo(const std::string& json);
};
