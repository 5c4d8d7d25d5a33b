/*
 * Checks the path of a reward video from request to receiver, and the plain calls and notices that
 * cross the bridge. Showing a video marks its type as expected, and a result is delivered if that
 * type is expected and has a receiver. Results and notices from the host thread wait in the main
 * thread queue until it is drained. Dispatch slots and bridge members are static, so the fixture
 * resets them around each test.
 */
#include "RecordingHost.h"
#include "engine/core/Director.h"
#include "platform/HostCallbacks.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starting from a reset director and dispatch table keeps queued work and receivers of an
        // earlier test out of this one.
        eng::Director::getInstance()->reset();
        RewardVideoDispatch::reset();
    }
    void TearDown() override
    {
        RewardVideoDispatch::reset();
        TesselBridge::_hasNewVersion = false;
        TesselBridge::_onBillingSetupSuccess = nullptr;
        TesselBridge::_purchaseReceiver = nullptr;
        eng::Director::getInstance()->reset();
    }
    // One receiver per video type, each writing what it got into `got`.
    void openAll()
    {
        // The fixture's address serves as the owner of each slot; clearReceiver takes the same
        // kind of key to tell one owner from another.
        for (int type : kTypes)
            RewardVideoDispatch::setReceiver(type, this, [this, type](bool rewarded) {
                got.push_back(std::to_string(type) + (rewarded ? "+" : "-"));
            });
    }
    // The values are 1, 2, 4 and 16, so the numbers 0, 3 and 8 in the dispatch table below have no
    // receiver even after openAll.
    static constexpr int kTypes[] = {RewardVideoType::Coin, RewardVideoType::Move5,
                                     RewardVideoType::StartBooster, RewardVideoType::CoinDouble};
    platformtest::RecordingHost host;
    std::vector<std::string> got;
};

} // namespace

// An unrewarded result reaches a receiver for type 16 alone; for 1, 2 and 4 it is swallowed.
// Without a receiver nothing is delivered, whatever the result.
TEST_F(BridgeTest, VideoDispatchTable)
{
    struct Case {
        int type;
        bool rewarded;
        bool open;
        const char* expected; // what the receiver gets, "" for nothing
    };
    const Case cases[] = {
        {1, true, true, "1+"},   {1, false, true, ""},   {1, true, false, ""},
        {2, true, true, "2+"},   {2, false, true, ""},   {2, true, false, ""},
        {4, true, true, "4+"},   {4, false, true, ""},   {4, true, false, ""},
        {16, true, true, "16+"}, {16, false, true, "16-"}, {16, true, false, ""},
        {3, true, true, ""},     {8, true, true, ""},    {0, true, true, ""},
    };
    for (const Case& c : cases) {
        // A case may leave its type expected, as an unrewarded result does, so each case starts
        // from an empty table.
        RewardVideoDispatch::reset();
        got.clear();
        if (c.open)
            openAll();
        // The request has to come first, since a result that nobody asked for is dropped.
        TesselBridge::showRewardVideoAds(c.type);
        TesselBridge::onRewardedVideo(c.rewarded, c.type);
        const std::string result = got.empty() ? "" : got.front();
        EXPECT_EQ(result, c.expected) << "type " << c.type << " rewarded " << c.rewarded
                                      << " open " << c.open;
        // The comparison above looks at the first entry only, so a second delivery would otherwise
        // go unnoticed.
        EXPECT_LE(got.size(), 1u);
    }
}

// Both results are queued before either is handled. The first one uses up the request and gives
// "2+"; the second finds nothing expected and is dropped.
TEST_F(BridgeTest, DuplicateResultGrantsOnce)
{
    openAll();
    TesselBridge::showRewardVideoAds(RewardVideoType::Move5);
    std::thread hostThread([] {
        HostCallbacks::rewardedVideoOnRedward(true, RewardVideoType::Move5);
        HostCallbacks::rewardedVideoOnRedward(true, RewardVideoType::Move5);
    });
    hostThread.join();
    // The host thread has finished, yet nothing may arrive until the main thread drains its queue.
    EXPECT_TRUE(got.empty());
    eng::Director::getInstance()->getMainThreadQueue().drain();
    EXPECT_EQ(got, std::vector<std::string>{"2+"});
    // A result nobody asked for is dropped too; a new request is granted again.
    TesselBridge::onRewardedVideo(true, RewardVideoType::Coin);
    // Each request allows one reward, so asking again brings a second "2+".
    TesselBridge::showRewardVideoAds(RewardVideoType::Move5);
    TesselBridge::onRewardedVideo(true, RewardVideoType::Move5);
    EXPECT_EQ(got, (std::vector<std::string>{"2+", "2+"}));
}

TEST_F(BridgeTest, RewardReportedAfterTheCloseStillGrantsOnce)
{
    // Some hosts report the video's close (unrewarded) before its reward: the reward counts.
    for (int type : kTypes) {
        RewardVideoDispatch::reset();
        got.clear();
        openAll();
        TesselBridge::showRewardVideoAds(type);
        TesselBridge::onRewardedVideo(false, type);
        // An unrewarded result must not end the wait, or the reward that follows it would be lost.
        EXPECT_TRUE(RewardVideoDispatch::isExpected(type)) << type;
        TesselBridge::onRewardedVideo(true, type);
        // The reward above ended the request, so this repeat and the late close after it must both
        // be ignored.
        TesselBridge::onRewardedVideo(true, type);
        TesselBridge::onRewardedVideo(false, type);
        const std::string t = std::to_string(type);
        // For type 2 the four results leave just "2+". For type 16 the first close is heard as
        // well, which gives "16-" and then "16+".
        const std::vector<std::string> expected =
            type == RewardVideoType::CoinDouble ? std::vector<std::string>{t + "-", t + "+"}
                                                : std::vector<std::string>{t + "+"};
        EXPECT_EQ(got, expected) << "the CoinDouble receiver hears both and acts once";
        EXPECT_FALSE(RewardVideoDispatch::isExpected(type));
    }
}

// The addresses of the two counters act as the owners of the slot, standing for two dialogs of the
// same kind. Clearing a slot works for its current owner and also cancels the pending request.
TEST_F(BridgeTest, ResultAfterTheDialogClosedChangesNothing)
{
    int older = 0, newer = 0;
    RewardVideoDispatch::setReceiver(RewardVideoType::Move5, &older, [&](bool) { ++older; });
    TesselBridge::showRewardVideoAds(RewardVideoType::Move5);
    RewardVideoDispatch::clearReceiver(RewardVideoType::Move5, &older);
    EXPECT_FALSE(RewardVideoDispatch::isExpected(RewardVideoType::Move5)) << "the request went with it";
    // Nor does the late result reach a dialog of the same kind opened meanwhile.
    RewardVideoDispatch::setReceiver(RewardVideoType::Move5, &newer, [&](bool) { ++newer; });
    // The new receiver made no request of its own, so this result belongs to the closed dialog and
    // must not count for either.
    TesselBridge::onRewardedVideo(true, RewardVideoType::Move5);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 0);
    // An older dialog going away does not empty the slot of the one that replaced it.
    RewardVideoDispatch::setReceiver(RewardVideoType::Move5, &older, [&](bool) { ++older; });
    RewardVideoDispatch::setReceiver(RewardVideoType::Move5, &newer, [&](bool) { ++newer; });
    // The slot now belongs to newer, so clearing it in the name of older must leave it alone.
    RewardVideoDispatch::clearReceiver(RewardVideoType::Move5, &older);
    EXPECT_TRUE(RewardVideoDispatch::isOpen(RewardVideoType::Move5));
    TesselBridge::showRewardVideoAds(RewardVideoType::Move5);
    TesselBridge::onRewardedVideo(true, RewardVideoType::Move5);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
}

// A video that cannot be shown must not leave its type expected. Otherwise a stray result could
// grant a reward for a video that never ran.
TEST_F(BridgeTest, HostWithoutAdsLeavesNothingWaiting)
{
    host.missingClasses.insert(HostClass::AdsController);
    openAll();
    EXPECT_FALSE(TesselBridge::hasRewardVideoAds());
    TesselBridge::showRewardVideoAds(RewardVideoType::Coin);
    EXPECT_FALSE(RewardVideoDispatch::isExpected(RewardVideoType::Coin));
    TesselBridge::onRewardedVideo(true, RewardVideoType::Coin);
    EXPECT_TRUE(got.empty());
}

TEST_F(BridgeTest, CallsReachTheirHostMethods)
{
    host.answers[HostMethodId::AppActivity_isUseIab] = true;
    host.answers[HostMethodId::AdsController_hasInterstitial] = true;
    // Set to true beforehand so that the check after init proves the flag is cleared.
    TesselBridge::_hasNewVersion = true;
    TesselBridge::init();
    EXPECT_FALSE(TesselBridge::_hasNewVersion);
    EXPECT_TRUE(TesselBridge::useIap);
    EXPECT_TRUE(TesselBridge::hasInterstitialAd());
    TesselBridge::showRewardVideoAds(RewardVideoType::CoinDouble);
    TesselBridge::delayShowInterstitialAd(0, 1);
    // The second class leads to the same host method as the call above, with its arguments
    // unchanged.
    AdsControl::delayFullAds(0, 0);
    TesselBridge::showBanner();
    TesselBridge::hideBanner();
    TesselBridge::rateApp();
    TesselBridge::openGooglePlayApp("https://example.com/fernwick3");
    // A null address is expected to reach the host as an empty string.
    TesselBridge::openGooglePlayApp(nullptr);
    TesselBridge::sendUMEvent(14, 2);
    // The texts are compared as one list, so order counts as well, and an extra host call would
    // fail the test. The first entry comes from init, which takes useIap from the host's answer.
    const std::vector<std::string> expected = {
        "AppActivity.isUseIab()",
        "AdsController.hasInterstitial()",
        "AdsController.showRewardVideoAds(16)",
        "AdsController.delayShowInterstitial(0, 1)",
        "AdsController.delayShowInterstitial(0, 0)",
        "AdsController.showBanner()",
        "AdsController.hideBanner()",
        "CPController.rateApp()",
        "CPController.openGooglePlayApp(\"https://example.com/fernwick3\")",
        "CPController.openGooglePlayApp(\"\")",
        "AppActivity.sendLevelLog(14, 2)",
    };
    EXPECT_EQ(host.texts, expected);
}

TEST_F(BridgeTest, NoticesAndBillingAnswersWaitForTheMainThread)
{
    int ready = 0;
    std::string bought;
    TesselBridge::_onBillingSetupSuccess = [&] { ++ready; };
    TesselBridge::_purchaseReceiver = [&](const char* id, bool ok) { bought = std::string(id) + (ok ? "+" : "-"); };
    std::thread hostThread([] {
        HostCallbacks::onAppUpdateNotice();
        HostCallbacks::onNativeBillingSetupSuccess();
        HostCallbacks::onNativePayFinish("pay_piggybank", true);
    });
    hostThread.join();
    // These checks come after the join, so they show that the values wait for the drain and not
    // merely for the thread.
    EXPECT_FALSE(TesselBridge::_hasNewVersion);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(bought, "");
    eng::Director::getInstance()->getMainThreadQueue().drain();
    EXPECT_TRUE(TesselBridge::_hasNewVersion);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(bought, "pay_piggybank+");
}
