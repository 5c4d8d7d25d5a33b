// Native half of the Java host test: run from HostTest.main on the JVM's main thread, which here
// plays the game's main thread. It drives the real JNI layer against the Java test host classes
// and answers the number of failed checks.

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "model/GameData.h"
#include "model/Purchases.h"
#include "platform/FBHelper.h"
#include "platform/FHelper.h"
#include "platform/HostCall.h"
#include "platform/HostState.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/JniName.h"

#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Counts over the life of the process: runChecks returns it without setting it back, so a second
// run would add to the first.
int gFailures = 0;

// A failed check is counted and printed but doesn't stop the test, so the lines after it, the
// cleanup among them, still run.
void check(bool ok, const std::string& what, int line)
{
    if (ok)
        return;
    ++gFailures;
    std::fprintf(stderr, "JniHostChecks.cpp:%d: FAILED: %s\n", line, what.c_str());
}

// Macros, so that a message carries the source text of the expression and the line of the caller.
#define CHECK(cond) check((cond), #cond, __LINE__)
#define CHECK_EQ(a, b) checkEqual((a), (b), #a, __LINE__)

void checkEqual(const std::string& got, const std::string& expected, const char* what, int line)
{
    check(got == expected, std::string(what) + ":\n  got      \"" + got + "\"\n  expected \"" + expected + "\"", line);
}

// Two bytes for the first character and four for the second. Java holds the second as a surrogate
// pair, and JNI's modified UTF-8 encodes it differently from standard UTF-8, so a conversion that
// mixes up the two shows here.
const std::string kText = "\xc3\xa9\xf0\x9f\x98\x80"; // é 😀: outside the basic plane too

// Calls a static Java method answering a String.
std::string callJavaString(JNIEnv* env, const char* cls, const char* name)
{
    // Each failure comes back as a text in brackets, which then shows up as a mismatch in the
    // caller's CHECK_EQ.
    jclass c = env->FindClass(cls);
    if (!c) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return "(no class)";
    }
    jmethodID m = env->GetStaticMethodID(c, name, "()Ljava/lang/String;");
    std::string answer = "(no method)";
    if (m) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
        // The exception is looked at before the result, which means nothing if the method threw.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            answer = "(threw)";
        } else {
            answer = JniHost::toUtf8(env, text);
        }
        // Local references otherwise live until runChecks returns to Java, and this helper is
        // called many times within that one native call.
        if (text)
            env->DeleteLocalRef(text);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(c);
    return answer;
}

const std::string kHostRecord = std::string(HostMethods::kPackage) + "/HostRecord";
const std::string kHostTest = std::string(HostMethods::kPackage) + "/test/HostTest";

// The tests rely on take() also emptying the record: they call it once to drop old entries and
// again to read just what a step added.
std::string takeRecord(JNIEnv* env) { return callJavaString(env, kHostRecord.c_str(), "take"); }

// Calls a static void Java method with the arguments of its signature.
void callJavaVoid(JNIEnv* env, const std::string& cls, const char* name, const char* signature,
                  const std::vector<jvalue>& args = {})
{
    jclass c = env->FindClass(cls.c_str());
    jmethodID m = c ? env->GetStaticMethodID(c, name, signature) : nullptr;
    if (m)
        env->CallStaticVoidMethodA(c, m, args.data());
    // A missing class, a missing method and a thrown exception all count as one failure here. The
    // message names the method, as the line is the helper's own.
    check(m && !env->ExceptionCheck(), cls + "." + name + " called", __LINE__);
    // The exception is printed and cleared so that the following checks can go on using JNI.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    if (c)
        env->DeleteLocalRef(c);
}

void setQueriesReady(JNIEnv* env, bool inApp, bool subs)
{
    // A jvalue is an untagged union, so the member set has to match the signature: z for each Z of
    // "(ZZ)V".
    jvalue args[2];
    args[0].z = inApp ? JNI_TRUE : JNI_FALSE;
    args[1].z = subs ? JNI_TRUE : JNI_FALSE;
    callJavaVoid(env, std::string(HostMethods::kPackage) + "/AppActivity", "setQueriesReady", "(ZZ)V",
                 {args[0], args[1]});
}

// Builds one argument per parameter letter, in order, so "(IF)V" gives 7 and 2.5. Any letter other
// than I, F or Z is taken to be a string and gets kText.
HostArgs argsFor(const HostMethod& method)
{
    HostArgs args;
    for (char kind : HostMethods::parseSignature(method.signature).params) {
        if (kind == 'I')
            args.emplace_back(7);
        else if (kind == 'F')
            args.emplace_back(2.5f);
        else if (kind == 'Z')
            args.emplace_back(true);
        else
            args.emplace_back(kText);
    }
    return args;
}

// Every method of the table is found with its signature and called with its arguments.
void everyMethodIsCalled(JNIEnv* env)
{
    // Drops whatever was recorded before, so the comparison after the loop sees this test's calls
    // alone.
    takeRecord(env);
    std::string expected;
    for (const HostMethod& method : HostMethods::all()) {
        const HostArgs args = argsFor(method);
        const HostSignature sig = HostMethods::parseSignature(method.signature);
        const std::string name = HostMethods::qualifiedName(method);
        // The result letter picks the call and what proves that Java was reached. A void call
        // reports whether it was made, a boolean has to be true because a skipped call gives
        // false, and a text has to differ from the method's skipped text.
        if (sig.result == 'V')
            check(HostCall::callVoid(method.id, args), name + " found", __LINE__);
        else if (sig.result == 'Z')
            check(HostCall::callBool(method.id, args), name + " answers true", __LINE__);
        else
            check(HostCall::callString(method.id, args) != HostCall::skippedText(method.id),
                  name + " answers its text", __LINE__);
        CHECK(!env->ExceptionCheck());
        // One line per call in table order, in the form describe gives, so the Java side must have
        // received the same arguments, kText included.
        expected += (expected.empty() ? "" : "\n") + HostCall::describe(method, args);
    }
    CHECK_EQ(takeRecord(env), expected);
    // The prices hold a no-break space and currency signs beyond ASCII. The literal is split
    // before 85 because a hex escape takes in every hex digit that follows it.
    CHECK_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp),
             std::string("[{\"price\":\"1,99\xc2\xa0\xe2\x82\xac\",\"sku\":\"pay_gems1000\",\"code\":\"EUR\"},"
                         "{\"price\":\"\xe2\x82\xb9" "85\",\"sku\":\"pay_gems5000\",\"code\":\"INR\"}]"));
    FBHelper::handleUserData(false);
    CHECK_EQ(FBHelper::currentUser.displayName, std::string("Zo\xc3\xab \xf0\x9f\x98\x80"));
    takeRecord(env);
}

// A host whose classes lack the methods (or have them with other signatures), and one without
// the classes at all: every call gives its skipped answer and leaves no exception pending.
void missingMethodsAreSkipped(JNIEnv* env)
{
    // Kept so that the real backend can be put back after each package.
    HostBackend* device = HostCall::getBackend();
    for (const std::string& package : {std::string(HostMethods::kPackage) + "/bare", std::string(HostMethods::kPackage) + "/none"}) {
        JniHost host(package);
        HostCall::setBackend(&host);
        for (const HostMethod& method : HostMethods::all()) {
            const HostArgs args = argsFor(method);
            const HostSignature sig = HostMethods::parseSignature(method.signature);
            const std::string name = package + " " + HostMethods::qualifiedName(method);
            if (sig.result == 'V')
                check(!HostCall::callVoid(method.id, args), name + " skipped", __LINE__);
            else if (sig.result == 'Z')
                check(!HostCall::callBool(method.id, args), name + " answers false", __LINE__);
            else
                check(HostCall::callString(method.id, args) == HostCall::skippedText(method.id),
                      name + " answers its skipped text", __LINE__);
            check(!env->ExceptionCheck(), name + " leaves no exception", __LINE__);
        }
        CHECK_EQ(HostCall::callString(HostMethodId::FacebookHelper_getCurrentUserInfo), std::string("{}"));
        // host is destroyed at the end of this pass, so the backend must stop pointing to it
        // before then.
        HostCall::setBackend(device);
    }
    // The record was empty when the test began, so an empty one now shows that none of the skipped
    // calls reached a recording method.
    CHECK_EQ(takeRecord(env), std::string());
}

// Each callback fired from a host thread changes nothing until the main queue is drained; the
// two queries answer at once from the host-state copies.
void callbacksWaitForTheMainThread(JNIEnv* env)
{
    auto* director = eng::Director::getInstance();
    // Starts from an empty queue, as the count of pending tasks below must cover this test's
    // callbacks alone.
    director->reset();
    RewardVideoDispatch::reset();
    std::vector<std::string> got;
    RewardVideoDispatch::setReceiver(RewardVideoType::Move5, &got, [&](bool) { got.push_back("move5"); });
    TesselBridge::showRewardVideoAds(RewardVideoType::Move5);
    TesselBridge::_hasNewVersion = false;
    TesselBridge::_purchaseReceiver = [&](const char* id, bool ok) {
        got.push_back(std::string("pay ") + id + (ok ? " ok" : " failed"));
    };
    TesselBridge::_onBillingSetupSuccess = [&] { got.push_back("billing"); };
    FHelper::_onDownloadListener = [&](int code, const char* json, const char* err) {
        got.push_back("download " + std::to_string(code) + " " + json + " [" + err + "]");
    };
    FHelper::_onUploadListener = [&](int code, const char* msg) {
        got.push_back("upload " + std::to_string(code) + " " + msg);
    };
    FHelper::_onDownloadGameIndexListener = [&](int code, const char* json, const char*) {
        got.push_back("index " + std::to_string(code) + " " + json);
    };
    FBHelper::_onPermissionListener = [&](int code, const char* msg) {
        got.push_back("permission " + std::to_string(code) + " " + msg);
    };
    FBHelper::_onLoginListener = [&](int code, const char* msg) {
        got.push_back("login " + std::to_string(code) + " [" + msg + "]");
    };
    FBHelper::_onLogoutListener = [&](int code) { got.push_back("logout " + std::to_string(code)); };
    // Values that differ from the defaults 1 and false, so the queries' answer must come from what
    // was set here.
    HostState::setTopLevel(57);
    HostState::setNoAds(true);
    std::vector<std::string> logged;
    eng::Log::setSink([&](const std::string& line) { logged.push_back(line); });

    const std::string queries =
        callJavaString(env, kHostTest.c_str(), "fireAllCallbacksFromHostThread");
    CHECK_EQ(queries, std::string("57 true"));
    // All callbacks have been fired by now, yet no slot has run, because their tasks wait for the
    // drain below.
    CHECK(got.empty());
    CHECK(!TesselBridge::_hasNewVersion);
    // Eleven tasks for nine lines in got: the new version flag, for one, changes during the drain
    // without adding a line.
    CHECK(director->getMainThreadQueue().pending() == 11);

    director->getMainThreadQueue().drain();
    // The sink refers to the local logged, so it is taken out as soon as the drain is over.
    eng::Log::setSink(nullptr);
    CHECK(TesselBridge::_hasNewVersion);
    const std::vector<std::string> expected = {
        "move5",
        "pay pay_gems1000_onetime ok",
        "billing",
        "download 0 {\"name\":\"\xc3\xa9\xf0\x9f\x98\x80\"} []",
        "upload 4 quota",
        "index 0 []",
        "permission 1 denied",
        "login 0 []",
        "logout 0",
    };
    check(got == expected, "every callback reached its slot or receiver in order", __LINE__);
    for (const std::string& line : got)
        std::fprintf(stderr, "  delivered: %s\n", line.c_str());
    // Exactly one line is expected, so the search below can't pass merely because nothing was
    // logged.
    CHECK(logged.size() == 1);
    for (const std::string& line : logged)
        check(line.find("secret") == std::string::npos && line.find("55501") == std::string::npos,
              "profile content kept out of the log: " + line, __LINE__);

    // With the state cleared, the same queries fall back to top level 1 and ads not removed.
    HostState::clear();
    CHECK_EQ(callJavaString(env, kHostTest.c_str(), "fireAllCallbacksFromHostThread"),
             std::string("1 false"));
    // The second firing queued its callbacks again; the reset drops them, so they are not
    // delivered to a later test.
    director->reset();
    RewardVideoDispatch::reset();
    // These slots are static and their lambdas refer to the local got, so they must be emptied
    // before this function returns.
    TesselBridge::_purchaseReceiver = nullptr;
    TesselBridge::_onBillingSetupSuccess = nullptr;
    FHelper::_onDownloadListener = nullptr;
    FHelper::_onUploadListener = nullptr;
    FHelper::_onDownloadGameIndexListener = nullptr;
    FBHelper::_onPermissionListener = nullptr;
    FBHelper::_onLoginListener = nullptr;
    FBHelper::_onLogoutListener = nullptr;
    takeRecord(env);
}

// Billing starts at once; once the host reports it ready (from a host thread) the store is told
// every product of the catalogue and the subscriptions, and its price list keeps its texts whole.
void billingRegistersTheCatalogueAndReadsPrices(JNIEnv* env)
{
    auto* director = eng::Director::getInstance();
    director->reset();
    takeRecord(env);
    // With both queries reported as not done, the billing answer has to register the products and
    // the subscriptions; a true here would change the expected record.
    setQueriesReady(env, false, false);
    Purchases::start();
    CHECK_EQ(takeRecord(env), std::string("AppActivity.initGoogleBilling()"));
    callJavaVoid(env, kHostTest, "fireBillingReadyFromHostThread", "()V");
    // The host thread's report alone calls nothing on the store; the registration waits in the
    // queue as a single task.
    CHECK_EQ(takeRecord(env), std::string());
    CHECK(director->getMainThreadQueue().pending() == 1);
    director->getMainThreadQueue().drain();
    std::string ids;
    for (const std::string& id : inAppProductIds())
        ids += (ids.empty() ? "" : "|") + id;
    // Fifteen separators mean sixteen products, which keeps the comparison below from passing with
    // a shortened catalogue.
    CHECK(std::count(ids.begin(), ids.end(), '|') == 15);
    // The order matters: for products and then for subscriptions, the query state is asked first,
    // then the ids are registered, then the query is started.
    CHECK_EQ(takeRecord(env), "AppActivity.isQuerySuccessInApp()\nAppActivity.addInAppSku(\"" + ids +
                                  "\")\nAppActivity.queryInventoryInApp()\nAppActivity.isQuerySuccessSubs()\n"
                                  "AppActivity.addSubsSuk(\"pack.monthly|pack.yearly\")\nAppActivity.queryInventorySubs()");

    setQueriesReady(env, true, true);
    TesselBridge::getSkuDetailsForInApp();
    CHECK(TesselBridge::InAPPSkuList.size() == 2);
    // A product in the store's list shows the store's own text and ignores the price passed in.
    // pay_gems12000 is not among the two rows, so its 9.99 is formatted as "$9.99".
    CHECK_EQ(priceLabel("pay_gems1000", 0.99f), std::string("1,99\xc2\xa0\xe2\x82\xac"));
    CHECK_EQ(priceLabel("pay_gems5000", 4.99f), std::string("\xe2\x82\xb9" "85"));
    CHECK_EQ(priceLabel("pay_gems12000", 9.99f), std::string("$9.99"));
    Purchases::uninstall();
    // The list is static, and rows left in it would go on supplying price labels after this test.
    TesselBridge::InAPPSkuList.clear();
    TesselBridge::_onBillingSetupSuccess = nullptr;
    takeRecord(env);
}

// A purchase answered from a host thread with a null id and then twice: nothing before the main
// thread drains its queue, then the purchase is granted once.
void purchaseAnswersGrantOnce(JNIEnv* env)
{
    auto* director = eng::Director::getInstance();
    director->reset();
    // An in-memory store keeps the coins granted here out of any saved game, and it is set before
    // this test touches GameData.
    eng::Store::setInstance(eng::Store::createInMemory());
    GameData& game = *GameData::getInstance();
    Purchases::install();
    takeRecord(env);
    CHECK(Purchases::buy("pay_gems5000"));
    CHECK_EQ(takeRecord(env), std::string("AppActivity.buyProduct(\"pay_gems5000\")"));
    // Taken after buy, so the checks below measure just what the answers add.
    const int coins = game.coin;
    jvalue id;
    // The Java string is a local reference owned by this code. It must stay alive through the call
    // and is deleted right after it.
    id.l = JniHost::toJava(env, "pay_gems5000");
    callJavaVoid(env, kHostTest, "firePurchaseAnswersFromHostThread", "(Ljava/lang/String;)V", {id});
    env->DeleteLocalRef(id.l);
    CHECK(game.coin == coins);
    // Three tasks: the answer with the null id and the two for the product.
    CHECK(director->getMainThreadQueue().pending() == 3);
    director->getMainThreadQueue().drain();
    // Two successful answers add 5000 coins once, not 10000, and the null id adds nothing.
    CHECK(game.coin == coins + 5000);
    CHECK(Purchases::pendingCount("pay_gems5000") == 0);
    const std::string record = takeRecord(env);
    size_t reports = 0;
    // Counts the reports by searching again one character past each hit; npos ends the loop.
    for (size_t at = record.find("AppActivity.sendUmengPayInfo"); at != std::string::npos;
         at = record.find("AppActivity.sendUmengPayInfo", at + 1))
        ++reports;
    CHECK(reports == 1);
    // The report carries the price and the coin amount of the product, with both numbers printed
    // as Java floating-point values.
    CHECK(record.find("AppActivity.sendUmengPayInfo(4.99, 5000.0)") != std::string::npos);
    Purchases::uninstall();
    // game refers to this object, so it must not be used from here on. The object goes while the
    // in-memory store is still set.
    delete GameData::getInstance();
    eng::Store::setInstance(nullptr);
    director->reset();
}

} // namespace

extern "C" JNIEXPORT jint JNICALL FW_JNI(test_HostTest, runChecks)(JNIEnv* env, jclass)
{
    // The tests depend on these: a known VM, a backend already installed, and an env for this
    // thread equal to the one Java passed in.
    CHECK(JniHost::getJavaVM() != nullptr);
    CHECK(HostCall::getBackend() != nullptr);
    CHECK(JniHost::currentEnv() == env);
    // The exported callbacks are named after the build's package: it must be the host's.
    CHECK_EQ(callJavaString(env, kHostTest.c_str(), "hostPackage"), std::string(FW_ANDROID_PACKAGE));
    // The order counts: each test leaves the record empty, and missingMethodsAreSkipped relies on
    // that without clearing it first.
    everyMethodIsCalled(env);
    missingMethodsAreSkipped(env);
    callbacksWaitForTheMainThread(env);
    billingRegistersTheCatalogueAndReadsPrices(env);
    purchaseAnswersGrantOnce(env);
    std::fprintf(stderr, "%d failed check(s)\n", gFailures);
    return gFailures;
}
