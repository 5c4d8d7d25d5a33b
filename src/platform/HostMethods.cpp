/*
 * Ties each HostMethodId to its class, Java method name and JNI signature, and answers lookups on
 * that constant table. get() uses the id itself as an index, so the rows and the enum must stay in
 * step. className() supplies the bare class name from which classPath() and qualifiedName() build
 * their text. parseSignature() works apart from the table: it turns a signature into one-letter
 * kinds with the help of readKind().
 */
#include "platform/HostMethods.h"

#include <cstring>

namespace {

// The JNI descriptor of a string, as a literal so that the compiler joins it to its neighbours:
// "(" FW_S "I)V" becomes "(Ljava/lang/String;I)V". It is undefined again right after the table.
#define FW_S "Ljava/lang/String;"

// Rows stand in the order of the HostMethodId enumerators, because get() does not search:
// AdsController_hasInterstitial has the value 12 and is row 12, counted from 0. A method added in
// the middle of the enum needs its row at the same place here, or later ids would give the wrong
// method.
const std::vector<HostMethod> kMethods = {
    {HostMethodId::AppActivity_initGoogleBilling, HostClass::AppActivity, "initGoogleBilling", "()V"},
    {HostMethodId::AppActivity_isUseIab, HostClass::AppActivity, "isUseIab", "()Z"},
    {HostMethodId::AppActivity_addInAppSku, HostClass::AppActivity, "addInAppSku", "(" FW_S ")V"},
    {HostMethodId::AppActivity_queryInventoryInApp, HostClass::AppActivity, "queryInventoryInApp", "()V"},
    {HostMethodId::AppActivity_addSubsSuk, HostClass::AppActivity, "addSubsSuk", "(" FW_S ")V"},
    {HostMethodId::AppActivity_queryInventorySubs, HostClass::AppActivity, "queryInventorySubs", "()V"},
    {HostMethodId::AppActivity_isQuerySuccessInApp, HostClass::AppActivity, "isQuerySuccessInApp", "()Z"},
    {HostMethodId::AppActivity_isQuerySuccessSubs, HostClass::AppActivity, "isQuerySuccessSubs", "()Z"},
    {HostMethodId::AppActivity_getSkuDetailsForInApp, HostClass::AppActivity, "getSkuDetailsForInApp", "()" FW_S},
    {HostMethodId::AppActivity_buyProduct, HostClass::AppActivity, "buyProduct", "(" FW_S ")V"},
    {HostMethodId::AppActivity_sendUmengPayInfo, HostClass::AppActivity, "sendUmengPayInfo", "(FF)V"},
    {HostMethodId::AppActivity_sendLevelLog, HostClass::AppActivity, "sendLevelLog", "(II)V"},
    {HostMethodId::AdsController_hasInterstitial, HostClass::AdsController, "hasInterstitial", "()Z"},
    {HostMethodId::AdsController_hasRewardVideoAds, HostClass::AdsController, "hasRewardVideoAds", "()Z"},
    {HostMethodId::AdsController_showRewardVideoAds, HostClass::AdsController, "showRewardVideoAds", "(I)V"},
    {HostMethodId::AdsController_delayShowInterstitial, HostClass::AdsController, "delayShowInterstitial", "(FI)V"},
    {HostMethodId::AdsController_showBanner, HostClass::AdsController, "showBanner", "()V"},
    {HostMethodId::AdsController_hideBanner, HostClass::AdsController, "hideBanner", "()V"},
    {HostMethodId::CPController_rateApp, HostClass::CPController, "rateApp", "()V"},
    {HostMethodId::CPController_openGooglePlayApp, HostClass::CPController, "openGooglePlayApp", "(" FW_S ")V"},
    {HostMethodId::FirebaseStorageHelper_uploadGameData, HostClass::FirebaseStorageHelper, "uploadGameData", "(" FW_S ")V"},
    {HostMethodId::FirebaseStorageHelper_downloadGameData, HostClass::FirebaseStorageHelper, "downloadGameData", "(" FW_S ")V"},
    {HostMethodId::FirebaseStorageHelper_downloadGameDataIndex, HostClass::FirebaseStorageHelper, "downloadGameDataIndex", "()V"},
    {HostMethodId::FirebaseStorageHelper_setGameSaveData, HostClass::FirebaseStorageHelper, "setGameSaveData", "(" FW_S "I)V"},
    {HostMethodId::FacebookHelper_logInWithReadPermissions, HostClass::FacebookHelper, "logInWithReadPermissions", "(" FW_S ")V"},
    {HostMethodId::FacebookHelper_logout, HostClass::FacebookHelper, "logout", "()V"},
    {HostMethodId::FacebookHelper_isLoggedIn, HostClass::FacebookHelper, "isLoggedIn", "()Z"},
    {HostMethodId::FacebookHelper_getCurrentUserInfo, HostClass::FacebookHelper, "getCurrentUserInfo", "()" FW_S},
    {HostMethodId::GAHelper_logLevelUp, HostClass::GAHelper, "logLevelUp", "(" FW_S ")V"},
    {HostMethodId::GAHelper_logLevelStart, HostClass::GAHelper, "logLevelStart", "(I)V"},
    {HostMethodId::GAHelper_logLevelEnd, HostClass::GAHelper, "logLevelEnd", "(" FW_S ")V"},
    {HostMethodId::GAHelper_logLevelQuit, HostClass::GAHelper, "logLevelQuit", "(" FW_S ")V"},
    {HostMethodId::GAHelper_setCurrentScene, HostClass::GAHelper, "setCurrentScene", "(" FW_S ")V"},
    {HostMethodId::GAHelper_setCurrentDialog, HostClass::GAHelper, "setCurrentDialog", "(" FW_S ")V"},
    {HostMethodId::GAHelper_clickButton, HostClass::GAHelper, "clickButton", "(" FW_S ")V"},
    {HostMethodId::GAHelper_logSpendCoin, HostClass::GAHelper, "logSpendCoin", "(" FW_S "I" FW_S ")V"},
    {HostMethodId::GAHelper_logEarnCoin, HostClass::GAHelper, "logEarnCoin", "(" FW_S "I" FW_S ")V"},
};

#undef FW_S

// Indexed by HostClass, so the names follow the order of that enum; Count has no entry here.
const char* const kClassNames[] = {"AppActivity",           "AdsController",  "CPController",
                                   "FirebaseStorageHelper", "FacebookHelper", "GAHelper"};

// One parameter or result kind at p; advances p. 0 when it is not one the table uses.
char readKind(const char*& p)
{
    // sizeof counts the closing zero, so the comparison and the step forward both use sizeof - 1,
    // which is 18 characters. strncmp stops at the end of a shorter text, so a cut-off descriptor
    // is refused without reading past it.
    static const char kString[] = "Ljava/lang/String;";
    switch (*p) {
    case 'V':
    case 'Z':
    case 'I':
    case 'F': return *p++;
    case 'L':
        if (std::strncmp(p, kString, sizeof(kString) - 1) != 0)
            return 0;
        p += sizeof(kString) - 1;
        return 'S';
    default: return 0;
    }
}

} // namespace

// There is no range check: id must name a real method. HostMethodId::Count would index one past
// the last row.
const HostMethod& HostMethods::get(HostMethodId id) { return kMethods[static_cast<size_t>(id)]; }

const std::vector<HostMethod>& HostMethods::all() { return kMethods; }

const char* HostMethods::className(HostClass owner)
{
    // The cast to an unsigned type turns a negative value into a very large one, so the single
    // comparison below catches both ends; Count and other values out of range give "".
    const auto i = static_cast<size_t>(owner);
    return i < std::size(kClassNames) ? kClassNames[i] : "";
}

std::string HostMethods::classPath(HostClass owner, const std::string& package)
{
    return package + "/" + className(owner);
}

std::string HostMethods::qualifiedName(const HostMethod& method)
{
    return std::string(className(method.owner)) + "." + method.name;
}

// Reads "(", parameter kinds up to ")", then one result kind. "(Ljava/lang/String;I)V" gives
// params {'S', 'I'}, result 'V' and valid true. After a failure params may still hold the kinds
// read so far, as with "(IJ)V", which leaves {'I'}, so look at valid first.
HostSignature HostMethods::parseSignature(const char* signature)
{
    HostSignature sig;
    if (!signature || *signature != '(')
        return sig;
    const char* p = signature + 1;
    while (*p && *p != ')') {
        const char kind = readKind(p);
        // Void is a kind readKind() accepts, but it can only be a result, so "(V)V" is refused
        // here.
        if (kind == 0 || kind == 'V')
            return sig;
        sig.params.push_back(kind);
    }
    // The loop also stops at the end of the text, so "(I" arrives here without its bracket.
    if (*p != ')')
        return sig;
    ++p;
    sig.result = readKind(p);
    // The result must be the last character: "()VV" reads a result but stays invalid, and "()"
    // fails because readKind() gives 0 at the end of the text.
    sig.valid = sig.result != 0 && *p == '\0';
    return sig;
}
