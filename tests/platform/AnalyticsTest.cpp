/*
 * Checks how analytics reports become text and which host method receives it. The first two tests
 * compare the JSON payload builders with exact strings. The others create a RecordingHost, call
 * the helper and then read what was recorded, so the host object has to exist before the first
 * report. Some expected values there come from the builders themselves, which leaves the exact
 * format to the first two tests.
 */
#include "RecordingHost.h"
#include "platform/FirebaseAnalyticsHelper.h"

#include <gtest/gtest.h>

TEST(Analytics, LevelUpPayloadHasMembersInOrder)
{
    // Six different numbers make any two swapped arguments visible in the text.
    EXPECT_EQ(FirebaseAnalyticsHelper::levelUpPayload(12, 95, 4000, 0, 3, 17, "", "", "", ""),
              "{\"levelId\":12,\"timeMillis\":95,\"score\":4000,\"addMove\":0,\"remainMove\":3,"
              "\"useMove\":17,\"startBooster\":\"\",\"levelBooster\":\"\",\"generateElems\":\"\","
              "\"activeElems\":\"\"}");
}

TEST(Analytics, LevelEndPayloadEscapesQuoteAndBackslash)
{
    // The input a"b\c gains a backslash before the quote and another before its own backslash, and
    // the null argument becomes an empty JSON string.
    EXPECT_EQ(FirebaseAnalyticsHelper::levelEndPayload(7, 60, -5, 5, "a\"b\\c", "1,0,2",
                                                       "0,0,0,0,1", nullptr, "x"),
              "{\"levelId\":7,\"timeMillis\":60,\"score\":-5,\"addMove\":5,"
              "\"remainTargets\":\"a\\\"b\\\\c\",\"startBooster\":\"1,0,2\","
              "\"levelBooster\":\"0,0,0,0,1\",\"generateElems\":\"\",\"activeElems\":\"x\"}");
}

TEST(Analytics, EndAndQuitSendEqualTextsToDifferentMethods)
{
    platformtest::RecordingHost host;
    FirebaseAnalyticsHelper::logLevelEnd(3, 10, 200, 0, "t", "s", "l", "g", "a");
    FirebaseAnalyticsHelper::logLevelQuit(3, 10, 200, 0, "t", "s", "l", "g", "a");
    const std::string end = host.textArg(HostMethodId::GAHelper_logLevelEnd);
    // Two empty texts would also compare equal, so an empty one has to stop the test here.
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end, host.textArg(HostMethodId::GAHelper_logLevelQuit));
    EXPECT_EQ(end, FirebaseAnalyticsHelper::levelEndPayload(3, 10, 200, 0, "t", "s", "l", "g", "a"));
}

TEST(Analytics, EachReportReachesItsHostMethod)
{
    platformtest::RecordingHost host;
    FirebaseAnalyticsHelper::setCurrentScene("LevelMap");
    FirebaseAnalyticsHelper::setCurrentDialog("level_start");
    FirebaseAnalyticsHelper::clickButton("dlg_buycoin_pay_gems1000");
    FirebaseAnalyticsHelper::spendCoin("buybooster4", 300, "");
    FirebaseAnalyticsHelper::earnCoin("video", 100, nullptr);
    FirebaseAnalyticsHelper::logLevelStart(21);
    FirebaseAnalyticsHelper::logLevelUp(21, 1, 2, 3, 4, 5, "", "", "", "");
    // The null given to earnCoin is expected as an empty string, and the payload stands between
    // the quotes without further escaping.
    const std::vector<std::string> expected = {
        "GAHelper.setCurrentScene(\"LevelMap\")",
        "GAHelper.setCurrentDialog(\"level_start\")",
        "GAHelper.clickButton(\"dlg_buycoin_pay_gems1000\")",
        "GAHelper.logSpendCoin(\"buybooster4\", 300, \"\")",
        "GAHelper.logEarnCoin(\"video\", 100, \"\")",
        "GAHelper.logLevelStart(21)",
        "GAHelper.logLevelUp(\"" +
            FirebaseAnalyticsHelper::levelUpPayload(21, 1, 2, 3, 4, 5, "", "", "", "") + "\")",
    };
    EXPECT_EQ(host.texts, expected);
}

TEST(Analytics, HostWithoutAnalyticsReceivesNothing)
{
    platformtest::RecordingHost host;
    // With this class missing, reports have to end quietly instead of being recorded as calls.
    host.missingClasses.insert(HostClass::GAHelper);
    FirebaseAnalyticsHelper::setCurrentScene("Start");
    FirebaseAnalyticsHelper::logLevelEnd(1, 1, 1, 1, "", "", "", "", "");
    EXPECT_TRUE(host.calls.empty());
}
