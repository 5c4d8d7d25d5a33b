// The coin video, the exit and the update dialogs, by touches on the simulated host.

#include "MetaFixture.h"
#include "meta/AppUpdateDialog.h"
#include "meta/ExitGameDialog.h"
#include "meta/WatchVideoDialog.h"

#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/HostCallbacks.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"

#include <string>
#include <vector>

namespace {

// Shows the coin video, exit and update dialogs in a scene and checks what a tap leaves in the
// saved game, the store, the map hooks and the simulated host's call record. Taps go in through
// tapNode and time moves on through run and step; the host's answer arrives some frames after the
// request, so the order of taps and waits decides what a test sees. SetUp stands in for the map
// with a counter label and a refresh hook whose results the tests read back. In the reward tests
// the coins, watch time and used play are recorded as the answer arrives, while sprites and
// counter text follow.
class VideoDialogsTest : public MetaFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the lines below add to its scene.
        MetaFixture::SetUp();
        // The map's coin counter, and its video button as the map evaluates it (with the shortest
        // wait it may draw).
        counter = eng::ui::Text::create("", "", 30);
        counter->setPosition({600.f, 1240.f});
        scene->addChild(counter);
        // Both hooks capture this fixture, so they may be called only while it is alive.
        MapHooks::coinCounter = [this] { return counter; };
        MapHooks::refreshVideo = [this] {
            ++refreshes;
            // With the last watch at kNow the button stays off until the clock reaches kNow + 300,
            // even if plays are left and the host has a video.
            videoButtonOn = eng::Clock::now() >= game().lastWatchVideoTime + 300 &&
                            game().getTodayAvailableAds() >= 1 && TesselBridge::hasRewardVideoAds();
        };
    }
    WatchVideoDialog* openVideo()
    {
        // The && keeps initWithScene from being called on a null dialog; showMade gets the outcome
        // as its second argument.
        WatchVideoDialog* dialog = WatchVideoDialog::create();
        return showMade(dialog, dialog && dialog->initWithScene(nullptr));
    }
    // Taps "btn_watch" and waits for the host's answer (the press, the host's delay, the post).
    void watch(WatchVideoDialog* dialog)
    {
        tapNode(find(dialog, "btn_watch"));
        // The two frames on top of the host's delay leave room for the posted answer to run.
        run(0.15f + (kAnswerFrames + 2) / 60.f);
    }
    int adsLeft() { return game().getTodayAvailableAds(); }
    // The coins flying to the counter: sprites of the dialog at z 10.
    static std::vector<eng::Node*> flyingCoins(eng::Node* dialog)
    {
        // These are plain pointers that hold no reference, so use them before the dialog drops its
        // children.
        std::vector<eng::Node*> coins;
        for (eng::Node* node : dialog->getChildren())
            if (node->getLocalZOrder() == 10 && dynamic_cast<eng::Sprite*>(node))
                coins.push_back(node);
        return coins;
    }

    eng::ui::Text* counter = nullptr;
    int refreshes = 0;
    // Starts true, so finding it false proves that the refresh hook ran and switched the button
    // off.
    bool videoButtonOn = true;
};

TEST_F(VideoDialogsTest, RewardedVideoGrantsAtOnceAndCountsTheCoinsInForTwoSeconds)
{
    // The reference held here keeps the dialog readable after it has left the scene, which the
    // checks on getParent() at the end depend on.
    eng::RefPtr<WatchVideoDialog> dialog(openVideo());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(WatchVideoDialog::_instance, dialog.get());
    EXPECT_EQ(textOf(find(dialog.get(), "lbl_coin")), "100");
    EXPECT_EQ(hostCalls("GAHelper.setCurrentDialog(\"watchvideo\")"), 1);
    tapNode(dialog->watchButton);
    EXPECT_EQ(soundCount(0), 1);
    run(0.15f); // the press
    EXPECT_EQ(hostCalls("AdsController.showRewardVideoAds(1)"), 1);
    EXPECT_EQ(game().coin, 1000) << "nothing before the host's answer";

    // Step to the answer, then note what each frame of the count-in shows.
    int frames = 0;
    // Stops at the very frame that pays, so the count-in can be followed from its start. The limit
    // of 60 frames turns a missing answer into a failed check instead of an endless loop.
    while (game().coin == 1000 && frames++ < 60)
        step();
    ASSERT_EQ(game().coin, 1100) << "the reward is in the moment it is earned";
    EXPECT_EQ(game().lastWatchVideoTime, kNow);
    EXPECT_EQ(store().getString("lastvideo", ""), std::to_string(kNow));
    EXPECT_EQ(adsLeft(), 4) << "one play used";
    EXPECT_EQ(refreshes, 1);
    // The watch time is now kNow, so the 300 second wait has just begun.
    EXPECT_FALSE(videoButtonOn) << "the map's video button goes off";
    EXPECT_EQ(hostCalls("GAHelper.logEarnCoin(\"video\", 100"), 1);
    EXPECT_FALSE(dialog->closeOnBackKey);
    EXPECT_FALSE(dialog->watchButton->isEnabled());
    // The number of sprites is separate from the reward: 14 coins fly for 100 coins earned.
    ASSERT_EQ(flyingCoins(dialog.get()).size(), 14u);
    for (eng::Node* coin : flyingCoins(dialog.get())) {
        EXPECT_FALSE(coin->isVisible());
        ASSERT_EQ(coin->getChildren().size(), 1u);
        auto* trail = dynamic_cast<eng::ParticleSystemQuad*>(coin->getChildren()[0].get());
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->getLocalZOrder(), -1);
        EXPECT_EQ(trail->getPositionType(), eng::ParticleSystem::PositionType::FREE);
    }

    std::vector<int> added;
    int left = dialog->coinsLeft;
    float elapsed = dialog->countElapsed;
    // The count-in may or may not have had its first step in the frame of the answer. If it had,
    // that step's share is 100 minus what is left and becomes the first entry; otherwise the list
    // starts empty and the loop collects all 16.
    if (elapsed > 0.f)
        added.push_back(WatchVideoDialog::kRewardCoins - left); // the first step ran with the answer
    EXPECT_EQ(textOf(counter), added.empty() ? "1000" : std::to_string(1000 + added[0]));
    while (added.size() < 16) {
        step();
        // The drop in coinsLeft over one frame is the amount that frame added to the counter.
        added.push_back(left - dialog->coinsLeft);
        left = dialog->coinsLeft;
    }
    // The steps grow with time, and the last is cut to what remains: the first 15 add up to 93, so
    // frame 16 adds 7 rather than a larger step.
    EXPECT_EQ(added, (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10, 11, 12, 7}));
    EXPECT_EQ(textOf(counter), "1100") << "all in by frame 16";
    run(0.3f);
    EXPECT_EQ(flyingCoins(dialog.get()).size(), 14u);
    EXPECT_TRUE(flyingCoins(dialog.get())[0]->isVisible()) << "the first coin is on its way";

    // 16 frames, 0.3 s and 1.4 s make 118 frames, or 1.97 s, just short of the close; the next
    // 0.05 s adds 3 frames and passes 2 s.
    run(1.4f); // to 1.97 s of count-in
    EXPECT_FALSE(dialog->isClosing());
    run(0.05f);
    EXPECT_TRUE(dialog->isClosing()) << "closed at 2 s";
    run(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(flyingCoins(dialog.get()).empty());
    // The coins were granted with the answer, so the end of the count-in must not add them a
    // second time.
    EXPECT_EQ(game().coin, 1100);
    EXPECT_EQ(adsLeft(), 4);
    EXPECT_FALSE(RewardVideoDispatch::isOpen(RewardVideoType::Coin));
}

TEST_F(VideoDialogsTest, UnrewardedVideoChangesNothing)
{
    // The host still answers, but reports the video as not rewarded.
    host().setVideoRewarded(false);
    eng::RefPtr<WatchVideoDialog> dialog(openVideo());
    ASSERT_TRUE(dialog);
    watch(dialog.get());
    run(0.5f);
    EXPECT_EQ(game().coin, 1000);
    // A watch time still at 0 means no wait has begun, so the player can try again at once.
    EXPECT_EQ(game().lastWatchVideoTime, 0);
    EXPECT_EQ(adsLeft(), 5);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(dialog->closeOnBackKey);
    EXPECT_TRUE(dialog->watchButton->isEnabled());
    EXPECT_EQ(dialog->getParent(), scene) << "the dialog stays for another try";
}

TEST_F(VideoDialogsTest, DuplicateAnswersGrantOnce)
{
    eng::RefPtr<WatchVideoDialog> dialog(openVideo());
    ASSERT_TRUE(dialog);
    tapNode(dialog->watchButton);
    run(0.15f);
    tapNode(dialog->watchButton); // a second request before the first answer
    run(0.15f + kAnswerFrames / 60.f);
    // Calls the host's callback directly, on top of the answers to the two requests. However many
    // answers come, one grant and one used play are expected.
    HostCallbacks::rewardedVideoOnRedward(true, RewardVideoType::Coin); // and one nobody asked for
    run(0.5f);
    EXPECT_EQ(hostCalls("AdsController.showRewardVideoAds(1)"), 2);
    EXPECT_EQ(game().coin, 1100);
    EXPECT_EQ(adsLeft(), 4);
}

TEST_F(VideoDialogsTest, ClosingDuringTheCountInKeepsTheCoinsAndBothRecords)
{
    eng::RefPtr<WatchVideoDialog> dialog(openVideo());
    ASSERT_TRUE(dialog);
    watch(dialog.get());
    run(0.1f);
    // The back key is off during the count-in, but the close button still works, and this test
    // leaves through it.
    EXPECT_TRUE(find(dialog.get(), "btn_close")->isVisible());
    tapNode(find(dialog.get(), "btn_close"));
    run(0.6f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(game().coin, 1100);
    EXPECT_EQ(game().lastWatchVideoTime, kNow);
    EXPECT_EQ(adsLeft(), 4);
    EXPECT_FALSE(videoButtonOn);
    // Closing early must not leave the label at a partial sum; it has to catch up with the 1100
    // already saved.
    EXPECT_EQ(textOf(counter), "1100") << "the counter shows the whole reward";
}

TEST_F(VideoDialogsTest, RequestIsForgottenWhenTheDialogCloses)
{
    eng::RefPtr<WatchVideoDialog> first(openVideo());
    ASSERT_TRUE(first);
    // 90 frames are 1.5 s, so the first dialog has closed and the second is open well before the
    // answer is due.
    host().setDelayFrames(90);
    tapNode(first->watchButton);
    run(0.15f);
    first->close(nullptr);
    run(0.4f); // gone before the answer
    EXPECT_EQ(first->getParent(), nullptr);
    eng::RefPtr<WatchVideoDialog> second(openVideo());
    run(1.f);
    EXPECT_EQ(game().coin, 1000) << "the old answer does not pay in the new dialog";
    // A grant turns this flag off, so finding it on shows that the second dialog did not start a
    // count-in.
    EXPECT_TRUE(second->closeOnBackKey);
}

TEST_F(VideoDialogsTest, ExitEndsTheApplicationOnlyOnYes)
{
    auto* director = eng::Director::getInstance();
    // "btn_yes" comes last because the rounds share one director: an end requested earlier could
    // still be set when a later round expects none.
    for (const char* button : {"btn_no", "btn_close", "btn_yes"}) {
        SCOPED_TRACE(button);
        eng::RefPtr<ExitGameDialog> dialog(ExitGameDialog::create());
        ASSERT_TRUE(dialog);
        dialog->show(scene, 3, nullptr);
        run(0.5f);
        EXPECT_TRUE(dialog->closeOnBackKey);
        auto* glow = find(dialog.get(), "FileNode_1");
        // The running timeline is found as an action that carries the node's own tag.
        auto* timeline = dynamic_cast<eng::Timeline*>(glow->getActionByTag(glow->getTag()));
        ASSERT_NE(timeline, nullptr);
        EXPECT_TRUE(timeline->isPlaying() && timeline->isLoop());
        tapNode(find(dialog.get(), button));
        run(0.6f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(director->isEndRequested(), std::string(button) == "btn_yes");
    }
    EXPECT_EQ(hostCalls("GAHelper.setCurrentDialog(\"exitgame\")"), 3);
}

TEST_F(VideoDialogsTest, DownloadClearsTheFlagAndOpensTheStoreAtEachPress)
{
    TesselBridge::_hasNewVersion = true;
    eng::RefPtr<AppUpdateDialog> dialog(AppUpdateDialog::create());
    ASSERT_TRUE(dialog);
    dialog->show(scene, 3, nullptr);
    run(0.5f);
    EXPECT_FALSE(find(dialog.get(), "FileNode_1")->isVisible());
    auto* figure = dynamic_cast<eng::SkeletonAnimation*>(find(find(dialog.get(), "Node_1"), "spine"));
    ASSERT_NE(figure, nullptr);
    // Half a second in, the 0.8 s entry animation is still playing; after a full second the
    // looping one must have taken over.
    EXPECT_EQ(figure->getCurrent(0)->animation, "show");
    run(0.5f); // "show" lasts 0.8 s
    EXPECT_EQ(figure->getCurrent(0)->animation, "idle");
    EXPECT_TRUE(figure->getCurrent(0)->loop);

    // The first press clears the flag, so the second shows that opening the store does not depend
    // on it. The host's call count must equal the press number, 1 and then 2.
    for (int press = 1; press <= 2; ++press) {
        tapNode(find(dialog.get(), "btn_download"));
        run(0.2f);
        EXPECT_FALSE(TesselBridge::_hasNewVersion);
        EXPECT_EQ(hostCalls("CPController.rateApp()"), press);
    }
    EXPECT_EQ(dialog->getParent(), scene) << "it stays open";
    tapNode(find(dialog.get(), "btn_close"));
    run(0.6f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

} // namespace
