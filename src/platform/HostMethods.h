#pragma once
// The host's static methods that the game calls: six classes of the host's Java package, each
// method found by class, name and JNI signature. One table, shared by every call facility.

#include <string>
#include <vector>

enum class HostClass : int {
    AppActivity,
    AdsController,
    CPController,
    FirebaseStorageHelper,
    FacebookHelper,
    GAHelper,
    Count,
};

enum class HostMethodId : int {
    AppActivity_initGoogleBilling,
    AppActivity_isUseIab,
    AppActivity_addInAppSku,
    AppActivity_queryInventoryInApp,
    AppActivity_addSubsSuk,
    AppActivity_queryInventorySubs,
    AppActivity_isQuerySuccessInApp,
    AppActivity_isQuerySuccessSubs,
    AppActivity_getSkuDetailsForInApp,
    AppActivity_buyProduct,
    AppActivity_sendUmengPayInfo,
    AppActivity_sendLevelLog,
    AdsController_hasInterstitial,
    AdsController_hasRewardVideoAds,
    AdsController_showRewardVideoAds,
    AdsController_delayShowInterstitial,
    AdsController_showBanner,
    AdsController_hideBanner,
    CPController_rateApp,
    CPController_openGooglePlayApp,
    FirebaseStorageHelper_uploadGameData,
    FirebaseStorageHelper_downloadGameData,
    FirebaseStorageHelper_downloadGameDataIndex,
    FirebaseStorageHelper_setGameSaveData,
    FacebookHelper_logInWithReadPermissions,
    FacebookHelper_logout,
    FacebookHelper_isLoggedIn,
    FacebookHelper_getCurrentUserInfo,
    GAHelper_logLevelUp,
    GAHelper_logLevelStart,
    GAHelper_logLevelEnd,
    GAHelper_logLevelQuit,
    GAHelper_setCurrentScene,
    GAHelper_setCurrentDialog,
    GAHelper_clickButton,
    GAHelper_logSpendCoin,
    GAHelper_logEarnCoin,
    Count,
};

struct HostMethod {
    HostMethodId id;
    HostClass owner;
    const char* name;
    const char* signature; // JNI form, e.g. "(Ljava/lang/String;I)V"
};

// The parameter and return kinds of a signature, one letter each: 'V' void (return only),
// 'Z' boolean, 'I' int, 'F' float, 'S' java.lang.String.
struct HostSignature {
    std::vector<char> params;
    char result = 'V';
    bool valid = false;
};

class HostMethods {
public:
    // The host's Java package as a class path prefix (the build's FW_ANDROID_PACKAGE).
    static constexpr const char* kPackage = FW_JAVA_PACKAGE_PATH;

    static const HostMethod& get(HostMethodId id);
    static const std::vector<HostMethod>& all();
    static const char* className(HostClass owner);
    // package + "/" + class name.
    static std::string classPath(HostClass owner, const std::string& package = kPackage);
    // "AdsController.showRewardVideoAds": how calls are named in logs and records.
    static std::string qualifiedName(const HostMethod& method);
    // Only the kinds the table uses are understood; anything else gives valid = false.
    static HostSignature parseSignature(const char* signature);
};
