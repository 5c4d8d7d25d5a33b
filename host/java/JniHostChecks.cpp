// Native half of the Java host test: run from HostTest.main on the JVM's main thread, which here
// plays the game's main thread. It drives the real JNI layer against the Java test host classes
// and answers the number of failed checks.

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "platform/FBHelper.h"
#include "platform/FHelper.h"
#include "platform/HostCall.h"
#include "platform/HostState.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"
#include "platform/jni/JniHost.h"

#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int gFailures = 0;

void check(bool ok, const std::string& what, int line)
{
    if (ok)
        return;
    ++gFailures;
    std::fprintf(stderr, "JniHostChecks.cpp:%d: FAILED: %s\n", line, what.c_str());
}

#define CHECK(cond) check((cond), #cond, __LINE__)
#define CHECK_EQ(a, b) checkEqual((a), (b), #a, __LINE__)

void checkEqual(const std::string& got, const std::string& expected, const char* what, int line)
{
    check(got == expected, std::string(what) + ":\n  got      \"" + got + "\"\n  expected \"" + expected + "\"", line);
}

const std::string kText = "\xc3\xa9\xf0\x9f\x98\x80"; // é 😀: outside the basic plane too

// Calls a static Java method answering a String.
std::string callJavaString(JNIEnv* env, const char* cls, const char* name)
{
    jclass c = env->FindClass(cls);
    if (!c) {
        env->ExceptionClear();
        return "(no class)";
    }
    jmethodID m = env->GetStaticMethodID(c, name, "()Ljava/lang/String;");
    std::string answer = "(no method)";
    if (m) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            answer = "(threw)";
        } else {
            answer = JniHost::toUtf8(env, text);
        }
        if (text)
            env->DeleteLocalRef(text);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(c);
    return answer;
}

std::string takeRecord(JNIEnv* env) { return callJavaString(env, "com/fernwick/fernwick3/HostRecord", "take"); }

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
    takeRecord(env);
    std::string expected;
    for (const HostMethod& method : HostMethods::all()) {
        const HostArgs args = argsFor(method);
        const HostSignature sig = HostMethods::parseSignature(method.signature);
        const std::string name = HostMethods::qualifiedName(method);
        if (sig.result == 'V')
            check(HostCall::callVoid(method.id, args), name + " found", __LINE__);
        else if (sig.result == 'Z')
            check(HostCall::callBool(method.id, args), name + " answers true", __LINE__);
        else
            check(HostCall::callString(method.id, args) != HostCall::skippedText(method.id),
                  name + " answers its text", __LINE__);
        CHECK(!env->ExceptionCheck());
        expected += (expected.empty() ? "" : "\n") + HostCall::describe(method, args);
    }
    CHECK_EQ(takeRecord(env), expected);
    CHECK_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp),
             std::string("[{\"price\":\"1,99\xc2\xa0\xe2\x82\xac\",\"sku\":\"pay_piggybank\",\"code\":\"EUR\"}]"));
    FBHelper::handleUserData(false);
    CHECK_EQ(FBHelper::currentUser.displayName, std::string("Zo\xc3\xab \xf0\x9f\x98\x80"));
    takeRecord(env);
}

// A host whose classes lack the methods (or have them with other signatures), and one without
// the classes at all: every call gives its skipped answer and leaves no exception pending.
void missingMethodsAreSkipped(JNIEnv* env)
{
    HostBackend* device = HostCall::getBackend();
    for (const char* package : {"com/fernwick/fernwick3/bare", "com/fernwick/fernwick3/none"}) {
        JniHost host(package);
        HostCall::setBackend(&host);
        for (const HostMethod& method : HostMethods::all()) {
            const HostArgs args = argsFor(method);
            const HostSignature sig = HostMethods::parseSignature(method.signature);
            const std::string name = std::string(package) + " " + HostMethods::qualifiedName(method);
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
        HostCall::setBackend(device);
    }
    CHECK_EQ(takeRecord(env), std::string());
}

// Each callback fired from a host thread changes nothing until the main queue is drained; the
// two queries answer at once from the host-state copies.
void callbacksWaitForTheMainThread(JNIEnv* env)
{
    auto* director = eng::Director::getInstance();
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
    HostState::setTopLevel(57);
    HostState::setNoAds(true);
    std::vector<std::string> logged;
    eng::Log::setSink([&](const std::string& line) { logged.push_back(line); });

    const std::string queries =
        callJavaString(env, "com/fernwick/fernwick3/test/HostTest", "fireAllCallbacksFromHostThread");
    CHECK_EQ(queries, std::string("57 true"));
    CHECK(got.empty());
    CHECK(!TesselBridge::_hasNewVersion);
    CHECK(director->getMainThreadQueue().pending() == 11);

    director->getMainThreadQueue().drain();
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
    CHECK(logged.size() == 1);
    for (const std::string& line : logged)
        check(line.find("secret") == std::string::npos && line.find("55501") == std::string::npos,
              "profile content kept out of the log: " + line, __LINE__);

    HostState::clear();
    CHECK_EQ(callJavaString(env, "com/fernwick/fernwick3/test/HostTest", "fireAllCallbacksFromHostThread"),
             std::string("1 false"));
    director->reset();
    RewardVideoDispatch::reset();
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

} // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_fernwick_fernwick3_test_HostTest_runChecks(JNIEnv* env, jclass)
{
    CHECK(JniHost::getJavaVM() != nullptr);
    CHECK(HostCall::getBackend() != nullptr);
    CHECK(JniHost::currentEnv() == env);
    everyMethodIsCalled(env);
    missingMethodsAreSkipped(env);
    callbacksWaitForTheMainThread(env);
    std::fprintf(stderr, "%d failed check(s)\n", gFailures);
    return gFailures;
}
