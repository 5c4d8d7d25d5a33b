/*
 * Checks the table of host methods and the typed calls that go through it. The first tests read
 * the table and its signatures with no host at all; the later ones install a RecordingHost as the
 * backend and compare what HostCall returns with what that host was told to answer. The backend is
 * one process-wide setting, which RecordingHost takes in its constructor and clears in its
 * destructor, so each host lives in a local scope.
 */
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <set>

TEST(HostMethods, TableHasEveryMethodOnceInIdOrder)
{
    const auto& all = HostMethods::all();
    ASSERT_EQ(all.size(), static_cast<size_t>(HostMethodId::Count));
    std::set<std::string> names;
    for (size_t i = 0; i < all.size(); ++i) {
        // An id equal to its position is what lets the table be indexed by id; a row inserted out
        // of order fails here.
        EXPECT_EQ(static_cast<size_t>(all[i].id), i) << all[i].name;
        EXPECT_TRUE(HostMethods::parseSignature(all[i].signature).valid) << all[i].name;
        names.insert(HostMethods::qualifiedName(all[i]));
    }
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(HostMethods::classPath(HostClass::GAHelper), "com/fernwick/fernwick3/GAHelper");
    EXPECT_STREQ(HostMethods::get(HostMethodId::GAHelper_logSpendCoin).signature,
                 "(Ljava/lang/String;ILjava/lang/String;)V");
}

TEST(HostMethods, SignatureParsing)
{
    struct Case {
        const char* sig;
        bool valid;
        std::string params;
        char result;
    };
    // Parameters shrink to one letter each, with S for a Java string, so "(Ljava/lang/String;I)V"
    // gives "SI" and 'V'. Long, other object types, void as a parameter, and missing or surplus
    // characters are refused.
    const Case cases[] = {
        {"()V", true, "", 'V'},
        {"(FI)V", true, "FI", 'V'},
        {"(Ljava/lang/String;I)V", true, "SI", 'V'},
        {"()Ljava/lang/String;", true, "", 'S'},
        {"(Z)Z", true, "Z", 'Z'},
        {"(J)V", false, "", 0},
        {"(Ljava/lang/Object;)V", false, "", 0},
        {"(V)V", false, "", 0},
        {"()", false, "", 0},
        {"I)V", false, "", 0},
        {"()VV", false, "", 0},
    };
    for (const Case& c : cases) {
        const HostSignature sig = HostMethods::parseSignature(c.sig);
        EXPECT_EQ(sig.valid, c.valid) << c.sig;
        if (c.valid) {
            EXPECT_EQ(std::string(sig.params.begin(), sig.params.end()), c.params) << c.sig;
            EXPECT_EQ(sig.result, c.result) << c.sig;
        }
    }
}

TEST(HostCall, MissingMethodsGiveSkippedAnswers)
{
    // Both passes must look the same to the caller: no backend at all, and a backend that lacks
    // every class. The profile query falls back to "{}" while the price query falls back to empty
    // text.
    for (bool withBackend : {false, true}) {
        platformtest::RecordingHost host;
        if (!withBackend)
            HostCall::setBackend(nullptr);
        for (int c = 0; c < static_cast<int>(HostClass::Count); ++c)
            host.missingClasses.insert(static_cast<HostClass>(c));
        EXPECT_FALSE(HostCall::callVoid(HostMethodId::AdsController_showBanner));
        EXPECT_FALSE(HostCall::callBool(HostMethodId::FacebookHelper_isLoggedIn));
        EXPECT_EQ(HostCall::callString(HostMethodId::FacebookHelper_getCurrentUserInfo), "{}");
        EXPECT_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp), "");
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST(HostCall, AnswersAndRefusals)
{
    platformtest::RecordingHost host;
    host.answers[HostMethodId::FacebookHelper_isLoggedIn] = true;
    host.answers[HostMethodId::AppActivity_isUseIab] = std::string("yes"); // wrong kind
    host.answers[HostMethodId::AppActivity_getSkuDetailsForInApp] = std::string("[]");
    EXPECT_TRUE(HostCall::callBool(HostMethodId::FacebookHelper_isLoggedIn));
    // A text answer to a yes/no question counts as false, yet the call did reach the host and is
    // one of the four counted below.
    EXPECT_FALSE(HostCall::callBool(HostMethodId::AppActivity_isUseIab));
    EXPECT_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp), "[]");
    // Arguments that do not fit the signature never reach the host.
    EXPECT_FALSE(HostCall::callVoid(HostMethodId::AdsController_showRewardVideoAds, {std::string("2")}));
    EXPECT_FALSE(HostCall::callVoid(HostMethodId::AppActivity_sendLevelLog, {1}));
    EXPECT_TRUE(HostCall::callVoid(HostMethodId::AdsController_delayShowInterstitial, {0.5f, 1}));
    EXPECT_EQ(host.texts.back(), "AdsController.delayShowInterstitial(0.5, 1)");
    EXPECT_EQ(host.calls.size(), 4u);
}
