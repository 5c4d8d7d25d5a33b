#include "host/desktop/SimulatedHost.h"

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "platform/FBHelper.h"
#include "platform/FHelper.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

class SimulatedHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::getInstance()->reset();
        dir = std::filesystem::temp_directory_path() / ("fw_simhost_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        eng::FileUtils::getInstance().setWritablePath(dir.string());
        host().reset();
        host().install();
    }
    void TearDown() override
    {
        // The slots hold lambdas that refer to locals of the test body, so they are emptied before
        // the host and the Director are reset.
        FBHelper::_onLoginListener = nullptr;
        FHelper::_onUploadListener = nullptr;
        FHelper::_onDownloadGameIndexListener = nullptr;
        FHelper::_onDownloadListener = nullptr;
        HostCall::setBackend(nullptr);
        host().reset();
        eng::Director::getInstance()->reset();
        std::filesystem::remove_all(dir);
    }
    static SimulatedHost& host() { return SimulatedHost::getInstance(); }
    // Writes down each cloud answer as it reaches its slot; TearDown empties the slots.
    static void listenToTheCloud(std::vector<std::string>& got)
    {
        FHelper::_onUploadListener = [&](int code, const char*) {
            got.push_back("upload " + std::to_string(code));
        };
        // The text follows the code after a space, so an answer with empty text is written with a
        // trailing space, as in "index 2 ".
        FHelper::_onDownloadGameIndexListener = [&](int code, const char* json, const char*) {
            got.push_back("index " + std::to_string(code) + " " + json);
        };
        FHelper::_onDownloadListener = [&](int code, const char* json, const char*) {
            got.push_back("save " + std::to_string(code) + " " + json);
        };
    }
    // The host counts its delays in steps and not in seconds, so n steps move each waiting answer
    // n frames nearer.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance()->step(1.f / 60);
    }
    std::filesystem::path dir;
};

} // namespace

TEST_F(SimulatedHostTest, AnswersLikeACooperativeDeviceAndRecordsCalls)
{
    EXPECT_TRUE(HostCall::callBool(HostMethodId::AppActivity_isUseIab));
    EXPECT_TRUE(HostCall::callBool(HostMethodId::AdsController_hasRewardVideoAds));
    EXPECT_FALSE(HostCall::callBool(HostMethodId::FacebookHelper_isLoggedIn));
    EXPECT_EQ(HostCall::callString(HostMethodId::FacebookHelper_getCurrentUserInfo), "{}");
    HostCall::callVoid(HostMethodId::AdsController_showBanner);
    EXPECT_TRUE(host().isBannerShown());
    HostCall::callVoid(HostMethodId::AppActivity_addInAppSku, {std::string("a|b")});
    // Naming the products is not enough: the price list stays empty until the inventory has been
    // queried. The names are split at "|", and the list keeps their order.
    EXPECT_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp), "");
    HostCall::callVoid(HostMethodId::AppActivity_queryInventoryInApp);
    EXPECT_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp),
              "[{\"price\":\"US$0.99\",\"sku\":\"a\",\"code\":\"USD\"},"
              "{\"price\":\"US$0.99\",\"sku\":\"b\",\"code\":\"USD\"}]");
    EXPECT_EQ(host().getCalls().front(), "AppActivity.isUseIab()");
    // Queries count as well as commands: four questions, the banner, the added products, the
    // inventory query and two reads of the price list make 9.
    EXPECT_EQ(host().getCalls().size(), 9u);
}

TEST_F(SimulatedHostTest, LoginAnswersAfterTheDelayInFrames)
{
    host().setDelayFrames(3);
    HostCall::callVoid(HostMethodId::FacebookHelper_logInWithReadPermissions, {std::string("x")});
    EXPECT_EQ(host().pendingAnswers(), 1u);
    // With a delay of 3 the login is still open after two steps and done on the third. The host's
    // own state changes on that due frame, one frame before a listener would hear of it.
    frames(2);
    EXPECT_FALSE(host().isLoggedIn());
    frames(1);
    EXPECT_TRUE(host().isLoggedIn());
    EXPECT_EQ(host().pendingAnswers(), 0u);
    EXPECT_EQ(HostCall::callString(HostMethodId::FacebookHelper_getCurrentUserInfo),
              SimulatedHost::profileJson());
}

TEST_F(SimulatedHostTest, AnswersSurviveADirectorReset)
{
    host().setDelayFrames(2);
    HostCall::callVoid(HostMethodId::FacebookHelper_logInWithReadPermissions, {std::string("")});
    eng::Director::getInstance()->reset(); // drops the waiting tick
    // A further request follows the reset, and two frames later neither answer is pending, the
    // login from before the reset included.
    HostCall::callVoid(HostMethodId::AdsController_showRewardVideoAds, {1});
    frames(2);
    EXPECT_TRUE(host().isLoggedIn());
    EXPECT_EQ(host().pendingAnswers(), 0u);
}

TEST_F(SimulatedHostTest, CloudFolderKeepsSavesAndValues)
{
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_uploadGameData,
                       {std::string("{\"topLevel\":9,\"totalCoins\":70}")});
    // The file is up to date as soon as the call returns, as no frame is stepped here. The top
    // level goes from 9 to 14 to 15 and keeps its place in the text, the coins stay at 70, and
    // "levelData/Level_3" is one flat key, slash included.
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_setGameSaveData, {std::string("topLevel"), 14});
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_setGameSaveData, {std::string("levelData/Level_3"), 2});
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_setGameSaveData, {std::string("topLevel"), 15});
    auto& files = eng::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile(host().cloudFolder() + "desktop/save.json").value_or(""),
              "{\"topLevel\":9,\"totalCoins\":70}");
    // The whole save's top level and coins, then the single values sent after it.
    EXPECT_EQ(files.getStringFromFile(host().cloudFolder() + "desktop/values.json").value_or(""),
              "{\"topLevel\":15,\"totalCoins\":70,\"levelData/Level_3\":2}");
}

TEST_F(SimulatedHostTest, ScriptedCodesFailTheLoginAndTheCloudRequests)
{
    host().setDelayFrames(1);
    std::vector<std::string> got;
    FBHelper::_onLoginListener = [&](int code, const char*) {
        got.push_back("login " + std::to_string(code));
    };
    listenToTheCloud(got);
    FHelper::uploadLevelData("{\"topLevel\":3}");
    // With a delay of 1 the answer is posted on the first frame and delivered on the second, so
    // the good upload is finished before the failing codes are set.
    frames(2);
    host().setLoginCode(7);
    host().setUploadCode(4);
    host().setIndexCode(2);
    host().setDownloadCode(1);
    FBHelper::login("");
    FHelper::uploadLevelData("{\"topLevel\":5}");
    FHelper::downloadGameDataIndex();
    FHelper::downloadLevelData("desktop");
    frames(2);
    // Each scripted code reaches its own listener unchanged, in the order of the requests, and a
    // failed download brings empty text.
    const std::vector<std::string> expected = {"upload 0", "login 7", "upload 4", "index 2 ", "save 1 "};
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(host().isLoggedIn());
    EXPECT_EQ(eng::FileUtils::getInstance().getStringFromFile(host().cloudFolder() + "desktop/save.json"),
              "{\"topLevel\":3}")
        << "a refused upload stores nothing";
}

TEST_F(SimulatedHostTest, CloudRoundTripReachesTheSlots)
{
    host().setDelayFrames(2);
    std::vector<std::string> got;
    listenToTheCloud(got);
    FHelper::uploadLevelData("{\"top\":3}");
    FHelper::uploadTopLevel(3); // logged out: not sent
    FHelper::downloadGameDataIndex();
    FHelper::downloadLevelData("desktop");
    // An id that is a path out of the cloud folder gets code 1 and empty text, and the other
    // requests are answered as usual.
    FHelper::downloadLevelData("../etc");
    // Due on frame 2 and delivered on frame 3, so four frames leave one to spare.
    frames(4);
    // The uploaded save has neither "topLevel" nor "totalCoins", so the index lists it with level
    // 1 and 0 coins.
    const std::vector<std::string> expected = {
        "upload 0",
        "index 0 [{\"deviceId\":\"desktop\",\"topLevel\":1,\"totalCoins\":0}]",
        "save 0 {\"top\":3}",
        "save 1 ",
    };
    EXPECT_EQ(got, expected);
}

TEST_F(SimulatedHostTest, VideosEndAfterTheDelayAndReachTheirReceiver)
{
    host().setDelayFrames(5);
    RewardVideoDispatch::reset();
    int granted = 0;
    // The receiver ignores its argument and counts every call, so an unchanged count further down
    // means that it was not called at all for the video closed early.
    RewardVideoDispatch::setReceiver(RewardVideoType::StartBooster, this, [&](bool) { ++granted; });
    TesselBridge::showRewardVideoAds(RewardVideoType::StartBooster);
    frames(5);
    EXPECT_EQ(granted, 0); // the answer is posted on frame 5 and runs on the next
    frames(1);
    EXPECT_EQ(granted, 1);
    host().setVideoRewarded(false); // closed before its end: no start booster
    TesselBridge::showRewardVideoAds(RewardVideoType::StartBooster);
    frames(6);
    EXPECT_EQ(granted, 1);
    // The receiver refers to a local counter and TearDown does not clear it, so it is removed
    // here.
    RewardVideoDispatch::reset();
}

TEST_F(SimulatedHostTest, PurchasesAreAnsweredAsScripted)
{
    using Answer = SimulatedHost::PurchaseAnswer;
    host().setDelayFrames(2);
    host().setLateFrames(10);
    host().setTwiceGapFrames(1);
    std::vector<std::string> got; // "frame id ok"
    int frame = 0;
    TesselBridge::_purchaseReceiver = [&](const char* id, bool ok) {
        got.push_back(std::to_string(frame) + " " + id + (ok ? " ok" : " failed"));
    };
    // Scripted answers are used up in order, one for each purchase. The fifth purchase finds none
    // left and succeeds after the normal delay.
    for (Answer answer : {Answer::Failed, Answer::None, Answer::Twice, Answer::Late})
        host().scriptPurchase(answer);
    for (const char* id : {"failed", "none", "twice", "late", "ok"})
        TesselBridge::buyProduct(id);
    // The loop counts in the variable that the receiver reads, which is how each entry gets its
    // frame number. Twelve frames reach past the latest answer, on frame 11.
    for (frame = 1; frame <= 12; ++frame)
        frames(1);
    TesselBridge::_purchaseReceiver = nullptr;
    // An answer due on frame n is posted then and runs at the start of frame n + 1.
    const std::vector<std::string> expected = {"3 failed failed", "3 twice ok", "3 ok ok", "4 twice ok",
                                               "11 late ok"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(host().pendingAnswers(), 0u);
}

TEST_F(SimulatedHostTest, VideosAreAnsweredAsScripted)
{
    using Answer = SimulatedHost::VideoAnswer;
    host().setDelayFrames(2);
    host().setLateFrames(10);
    host().setTwiceGapFrames(1);
    // Each answer for one doubling video, whose receiver hears rewarded and unrewarded results
    // ("frame +/-"); a second rewarded result finds no request waiting.
    const std::pair<Answer, std::vector<std::string>> cases[] = {
        {Answer::Rewarded, {"3 +"}},       {Answer::Unrewarded, {"3 -"}},
        {Answer::CloseThenReward, {"3 -", "4 +"}}, {Answer::Twice, {"3 +"}},
        {Answer::Late, {"11 +"}},          {Answer::None, {}},
    };
    for (const auto& [answer, expected] : cases) {
        // The receiver of the previous round refers to locals that no longer exist, so it is
        // dropped before the next one is set.
        RewardVideoDispatch::reset();
        std::vector<std::string> got;
        int frame = 0;
        RewardVideoDispatch::setReceiver(RewardVideoType::CoinDouble, this, [&](bool rewarded) {
            got.push_back(std::to_string(frame) + (rewarded ? " +" : " -"));
        });
        host().scriptVideo(answer);
        TesselBridge::showRewardVideoAds(RewardVideoType::CoinDouble);
        for (frame = 1; frame <= 12; ++frame)
            frames(1);
        EXPECT_EQ(got, expected) << static_cast<int>(answer);
        // Nothing may stay pending, not even after the answer that does not come, or it would
        // spill into the next round.
        EXPECT_EQ(host().pendingAnswers(), 0u);
    }
    RewardVideoDispatch::reset();
}

TEST_F(SimulatedHostTest, ScriptedPriceListIsGivenOnceTheDetailsWereAskedFor)
{
    // The scripted text comes back exactly as given, with its comma, its euro sign and a product
    // that was not among those added, where the built-in list would name "a" and "b".
    const std::string list = R"([{"price":"1,99 €","sku":"pay_gems1000","code":"EUR"}])";
    host().setPriceList(list);
    HostCall::callVoid(HostMethodId::AppActivity_addInAppSku, {std::string("a|b")});
    EXPECT_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp), "");
    HostCall::callVoid(HostMethodId::AppActivity_queryInventoryInApp);
    EXPECT_EQ(HostCall::callString(HostMethodId::AppActivity_getSkuDetailsForInApp), list);
}
