// The level start dialog: the streak's gift, the retry, the video for a free start booster
// (answered by the simulated host late, twice or closed first), the start boosters and their
// purchase, and the friends that suit the level.

#include "LevelEndFixture.h"
#include "host/desktop/SimulatedHost.h"
#include "model/BoosterManager.h"
#include "play/BuyBoosterDialog.h"
#include "play/LevelStartDialog.h"

#include <string>
#include <vector>

namespace {

using playtest::LevelEndFixture;
using VideoAnswer = SimulatedHost::VideoAnswer;

// The dialog sits on the scene of a real level, so the tests check its nodes as well as what it
// writes into that level: startItemSelected, freeStartItem, winStreakStep and realFriendIndex.
// These fields outlive a dialog, which is why several tests open a second one on the same level.
class LevelStartDialogTest : public LevelEndFixture {
protected:
    void SetUp() override
    {
        LevelEndFixture::SetUp();
        // A fixed zone keeps the calendar day of a fixed time the same on every machine.
        eng::Clock::setZone("UTC");
    }
    // Three whole days in seconds (259200), so the hour of the day stays that of kNow.
    static constexpr time_t kFriday = kNow + 3 * 86400;

    // The start dialog of the level scene's level, shown on the scene as the map shows it.
    LevelStartDialog* start(bool retry = false)
    {
        LevelStartDialog* dialog = LevelStartDialog::create();
        EXPECT_TRUE(dialog && dialog->initWithLevel(level(), retry));
        dialog->show(playScene, 3, nullptr);
        run(0.5f);
        return dialog;
    }
    // The first engine seed from `from` on whose draw shows the video variant at `top`.
    static unsigned seedWithVideo(int top, unsigned from = 1)
    {
        // The loop has no upper limit, so `top` must be one at which some draw shows the video.
        // Top level 5 is refused even at draw 0 and would never return.
        for (unsigned s = from;; ++s) {
            // Reseeding on every turn makes the tested draw the first one after the seed, which is
            // the draw the dialog is expected to make.
            eng::Random::getInstance().seed(s);
            if (LevelStartDialog::isVideoOffered(top, true, eng::random(0, 100)))
                return s;
        }
    }
    // A dialog with the video variant on, at top level 51.
    LevelStartDialog* withVideo()
    {
        // The search has already used the first draw of this seed, so the engine is seeded again.
        // Another random call between here and the dialog's own draw would make the variant
        // unpredictable.
        eng::Random::getInstance().seed(seedWithVideo(51));
        LevelStartDialog* dialog = start();
        EXPECT_TRUE(shown(dialog->videoNode));
        return dialog;
    }
    void watch(LevelStartDialog* dialog)
    {
        // Returns soon after the press, so that a test can still look at the dialog, or close it,
        // before a late answer comes.
        tapNode(dialog->watchButton);
        run(0.15f); // the press
    }
};

TEST_F(LevelStartDialogTest, VideoVariantComesFromTopLevelSixAtItsThresholds)
{
    struct Case {
        int top;
        bool video;
        int draw;
        bool offered;
    };
    // The draw has to be below a limit set by the top level: 25 from level 6 to 50 (24 passes, 25
    // does not) and 50 from level 51 (49 passes, 50 does not). With the second argument false even
    // draw 0 at level 80 is refused.
    const Case cases[] = {
        {5, true, 0, false},  {6, true, 24, true},  {6, true, 25, false}, {50, true, 24, true},
        {50, true, 25, false}, {51, true, 49, true}, {51, true, 50, false}, {80, false, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelStartDialog::isVideoOffered(c.top, c.video, c.draw), c.offered) << c.top << " " << c.draw;

    // In the dialog, the engine's draw decides with its seed fixed: the same draw, the same variant.
    reached(51);
    playing(51);
    // The first seed is known to show the video; its successor may go either way, so the expected
    // variant is worked out from the draw itself.
    for (unsigned seed : {seedWithVideo(51), seedWithVideo(51) + 1}) {
        eng::Random::getInstance().seed(seed);
        const bool expected = eng::random(0, 100) < 50;
        // The draw above moved the generator on. Seeding again hands the dialog the same number.
        eng::Random::getInstance().seed(seed);
        LevelStartDialog* dialog = start();
        EXPECT_EQ(shown(dialog->videoNode), expected) << seed;
        EXPECT_EQ(shown(dialog->playButton), !expected);
        dialog->close(nullptr);
        run(0.5f);
    }
}

TEST_F(LevelStartDialogTest, StreakLayoutShowsTheGiftOfItsStepAndARetryNeverDoes)
{
    eng::Clock::setFixedTime(kFriday);
    store().setInt(StoredKey::kWinCount, 9);
    reached(20);
    playing(20);
    LevelStartDialog* dialog = start();
    EXPECT_EQ(textOf(find(dialog, "lbl_streak")), "Streak: 9");
    // A streak of 9 is past the last bundle, so step 6 is used and the other five bundles stay
    // hidden.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(shown(find(dialog, "bundle" + std::to_string(n))), n == 6) << n;
    EXPECT_EQ(level()->winStreakStep, 6);
    EXPECT_EQ(textOf(dialog->levelLabel), "Level 20");
    EXPECT_EQ(textOf(dialog->playButton->getChildByName("label")), "Play");
    dialog->close(nullptr);
    run(0.5f);

    // Clock, win count and level are unchanged, so the retry flag alone makes the difference. The
    // step of 6 left in the level by the first dialog must go back to 0.
    dialog = start(true);
    EXPECT_EQ(find(dialog, "lbl_streak"), nullptr) << "the plain layout";
    EXPECT_EQ(level()->winStreakStep, 0);
    EXPECT_EQ(textOf(dialog->playButton->getChildByName("label")), "Retry");
    // Both buttons are checked because the draw decides which of them is shown.
    EXPECT_EQ(textOf(dialog->videoPlayButton->getChildByName("label")), "Retry");
    EXPECT_EQ(hostCalls("GAHelper.setCurrentDialog(\"level_retry\")"), 1);
}

TEST_F(LevelStartDialogTest, VideoBoosterIsFreeUntilPutBack)
{
    reached(51);
    playing(51);
    LevelStartDialog* dialog = withVideo();
    watch(dialog);
    EXPECT_FALSE(shown(find(dialog->watchButton, "imgbg")));
    EXPECT_EQ(hostCalls("AdsController.showRewardVideoAds(4)"), 1);
    run(0.6f);
    // freeStartItem holds a BoosterType as a number, with 0 for none, while the buttons and
    // startItemSelected go by position. The type is therefore turned into an index, and a negative
    // one has to stop the test before it is used below.
    const BoosterType type = static_cast<BoosterType>(level()->freeStartItem);
    const int i = BoosterManager::getInstance()->getStartItemIndex(type);
    ASSERT_GE(i, 0) << "a start booster was given";
    ItemButton& item = dialog->items[i];
    EXPECT_TRUE(level()->startItemSelected[i]);
    EXPECT_TRUE(item.isSelected());
    EXPECT_TRUE(shown(item.freeBadge));

    // The level forgets the gift here, so the next tap can select the booster but cannot make it
    // free again.
    tapNode(item.button); // put back: no longer free
    EXPECT_FALSE(level()->startItemSelected[i]);
    EXPECT_EQ(level()->freeStartItem, 0);
    EXPECT_FALSE(shown(item.freeBadge));
    tapNode(item.button); // chosen again: still not free
    EXPECT_TRUE(level()->startItemSelected[i]);
    EXPECT_EQ(level()->freeStartItem, 0);
}

TEST_F(LevelStartDialogTest, OneVideoGivesOneBoosterHoweverTheHostAnswers)
{
    reached(51);
    playing(51);
    SimulatedHost& host = SimulatedHost::getInstance();
    // At 60 frames a second the gap of 10 frames is about 0.17 s, well within the second run after
    // the press. The late answer takes 120 frames, or 2 s.
    host.setTwiceGapFrames(10);
    host.setLateFrames(120);
    struct Case {
        VideoAnswer answer;
        bool granted;
    };
    const Case cases[] = {
        {VideoAnswer::Twice, true}, {VideoAnswer::CloseThenReward, true}, {VideoAnswer::Unrewarded, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        LevelStartDialog* dialog = withVideo();
        // The answer is scripted before the press, since the press is what asks the host for a
        // video.
        host.scriptVideo(c.answer);
        watch(dialog);
        run(1.f);
        // Counting the selected boosters catches a second grant that picked another booster, which
        // freeStartItem alone would not show.
        int chosen = 0;
        for (bool flag : level()->startItemSelected)
            chosen += flag;
        // The cases share one level, so the 0 expected of the last case also shows that an earlier
        // gift does not outlast its dialog.
        EXPECT_EQ(chosen, c.granted ? 1 : 0);
        EXPECT_EQ(level()->freeStartItem != 0, c.granted);
        dialog->close(nullptr);
        run(0.5f);
    }
    // A late answer finds the dialog closed: nothing for the next one.
    LevelStartDialog* dialog = withVideo();
    host.scriptVideo(VideoAnswer::Late);
    watch(dialog);
    dialog->close(nullptr);
    run(0.5f);
    LevelStartDialog* next = start();
    // The first dialog closed 0.15 s after the press and this one was up by about 1.2 s, so the
    // answer due at 2 s arrives while it is open.
    run(2.5f);
    EXPECT_EQ(level()->freeStartItem, 0);
    for (bool flag : level()->startItemSelected)
        EXPECT_FALSE(flag);
    (void)next;
}

TEST_F(LevelStartDialogTest, PlayClosesOnceAndBoughtStartBoostersReachTheirButton)
{
    // With none in stock, a tap on a start booster opens its purchase instead of selecting it.
    for (int t = 1; t <= 3; ++t)
        game()->storeBoosterCount(static_cast<BoosterType>(t), 0);
    playing(1);
    LevelStartDialog* dialog = start();
    ItemButton& rainbow = dialog->items[1];
    EXPECT_TRUE(shown(rainbow.plusBadge));
    tapNode(rainbow.button);
    run(0.5f);
    auto* buy = dynamic_cast<BuyBoosterDialog*>(dialog->getChildren().back().get());
    ASSERT_NE(buy, nullptr) << "the purchase opens over the dialog";
    // A closed dialog leaves its parent, which could free it. This reference keeps it valid for
    // the isClosing() check below.
    eng::RefPtr<BuyBoosterDialog> keep(buy); // looked at after it has closed
    EXPECT_EQ(buy->getLocalZOrder(), 1);
    tapNode(find(buy, "btn_buy"));
    run(0.6f);
    EXPECT_EQ(game()->coin, 1000) << "too few coins: nothing charged";
    pro::Popup* shop = dynamic_cast<pro::Popup*>(buy->getChildByName("BuyCoinDialog"));
    ASSERT_NE(shop, nullptr) << "the coin shop instead";
    // Coins arrive while the shop is open, with the purchase still waiting beneath it. The pack of
    // three costs 1800, so 2000 leaves the 200 checked below.
    setCoins(2000);
    tapNode(findWidget(shop, "btn_close"));
    run(0.6f);
    EXPECT_EQ(textOf(buy->coinLabel), "2000") << "the label follows the shop";
    tapNode(find(buy, "btn_buy"));
    run(0.6f);
    EXPECT_EQ(game()->coin, 200);
    EXPECT_EQ(game()->getBoosterCount(BoosterType::StartRainbow), 3);
    // After 0.6 s the purchase may be on its way out or already removed, so either state passes.
    EXPECT_TRUE(buy->isClosing() || !buy->getParent()) << "outside a level it closes";
    EXPECT_EQ(textOf(rainbow.countLabel), "3") << "counted in at once";
    EXPECT_FALSE(shown(rainbow.plusBadge));

    int plays = 0, closes = 0, reason = 0;
    dialog->setOnPlayListener([&] { ++plays; });
    dialog->closeCallbacks.push_back([&](int r) { ++closes, reason = r; });
    // Takes whichever play button the drawn variant shows.
    eng::Node* play = shown(dialog->playButton) ? dialog->playButton : dialog->videoPlayButton;
    tapNode(play);
    // Short enough that the next two taps meet a dialog still closing. They must neither play
    // again nor replace the reason, which has to stay that of the first tap.
    run(0.2f);
    tapNode(play); // while it closes
    tapNode(dialog->closeButton);
    run(0.6f);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(reason, LevelStartDialog::CLOSE_REASON_PLAY);
    // The listener's slot belongs to the game data and outlives the dialog, so one left behind
    // would reach for buttons that no longer exist.
    EXPECT_FALSE(game()->boosterListener[static_cast<int>(BoosterType::StartRainbow)]) << "the buttons went";
}

TEST_F(LevelStartDialogTest, FriendsOfTheLevelsColoursTakeTurnsOnTheArrows)
{
    reached(60); // friends 0, 1 and 2 unlocked
    open({"r y g b", "g b r y"}, boardtest::withGoal(TargetId::Special, 99)); // not won at once
    passIntro();
    ASSERT_EQ(level()->realFriendIndex, 0);
    LevelStartDialog* dialog = start();
    EXPECT_EQ(std::vector<int>(dialog->friendList.begin(), dialog->friendList.end()), (std::vector<int>{0, 1, 2}));
    tapNode(find(dialog, "btn_next"));
    run(0.2f);
    EXPECT_EQ(level()->realFriendIndex, 1);
    EXPECT_EQ(dialog->friendSelect.friendIndex, 1);
    // Two steps back from friend 1 go to 0 and then wrap to 2, the end of the list.
    tapNode(find(dialog, "btn_prev"));
    run(0.2f);
    tapNode(find(dialog, "btn_prev"));
    run(0.2f);
    EXPECT_EQ(level()->realFriendIndex, 2) << "round";
    dialog->close(nullptr);
    run(0.5f);

    // Colours that suit no other friend: only the level's own, the arrows shown but idle.
    boardtest::LevelOptions yellowBlue;
    yellowBlue.colors = "yb";
    yellowBlue.goals.push_back({TargetId::Special, 99});
    // The old scene goes first: open() deletes the current level and points playScene at the new
    // scene, after which nothing here could reach the old one.
    playScene->removeFromParent();
    open({"y b y b", "b y b y"}, yellowBlue);
    passIntro();
    dialog = start();
    EXPECT_EQ(dialog->friendList.count, 1);
    EXPECT_TRUE(shown(find(dialog, "btn_next")));
    // With one friend in the list a step forward comes round to the same entry, so the index stays
    // 0.
    tapNode(find(dialog, "btn_next"));
    run(0.2f);
    EXPECT_EQ(level()->realFriendIndex, 0);
}

} // namespace
