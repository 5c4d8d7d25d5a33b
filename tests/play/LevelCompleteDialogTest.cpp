// The win dialog: what it shows, the friend's celebration, the piggy bank from level 15 on, the
// lucky-day boxes at their marks, the interstitial after the stars, and the coins paid once,
// doubled for a video the simulated host answers in its own time, and as many as it showed.

#include "LevelEndFixture.h"
#include "host/desktop/SimulatedHost.h"
#include "meta/OpenRewardDialog.h"
#include "model/BoosterManager.h"
#include "platform/TesselBridge.h"
#include "play/LevelCompleteDialog.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using playtest::LevelEndFixture;
using VideoAnswer = SimulatedHost::VideoAnswer;

class LevelCompleteDialogTest : public LevelEndFixture {
protected:
    void SetUp() override
    {
        LevelEndFixture::SetUp();
        eng::Clock::setZone("UTC");
    }
    static constexpr time_t kWednesday = kNow + 86400; // the lucky day

    // The level won with `score` and `coins` to pay: the scene records it and shows the dialog.
    LevelCompleteDialog* winNow(int score = 1000000, int coins = 30)
    {
        level()->bonusCoins = coins;
        meetGoals(score);
        step();
        auto* dialog = dynamic_cast<LevelCompleteDialog*>(playScene->getChildByName("LevelCompleteDialog"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // A new running scene for the next case; the level scene before it goes with the old one.
    void freshScene()
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->replaceScene(scene);
        step();
    }
    // Steps until the dialog's continue button shows; answers whether it did.
    static bool buttonsShown(LevelCompleteDialog* dialog, float seconds = 6.f)
    {
        return fwtest::LevelEnding::waitFor([dialog] { return shown(dialog->continueButton); }, seconds);
    }
};

TEST_F(LevelCompleteDialogTest, ShowsTheLevelItsStarsScoreAndCoins)
{
    playing(1);
    LevelCompleteDialog* dialog = winNow(26000, 30);
    EXPECT_EQ(LevelCompleteDialog::_instance, dialog);
    EXPECT_EQ(textOf(find(find(dialog, "score_panel"), "lbl_title")), "Level 1");
    EXPECT_EQ(textOf(dialog->scoreLabel), "26000");
    EXPECT_EQ(textOf(dialog->bonusCoinLabel), "30");
    EXPECT_EQ(textOf(dialog->coinLabel), "1000");
    const int stars = level()->getStar();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(shown(find(find(dialog, "win_star_" + std::to_string(i)), "star")), i <= stars) << i;
    EXPECT_FALSE(shown(dialog->continueButton)) << "not before the celebration";
    EXPECT_FALSE(dialog->showWatch) << "top level 10 or below";
    EXPECT_TRUE(buttonsShown(dialog));
    EXPECT_FLOAT_EQ(dialog->continueButton->getPositionX(), 360.f);
    EXPECT_EQ(dialog->animal.currentAnim, FriendAnimType::Standby) << "after one pass of win2";
    back();
    EXPECT_FALSE(dialog->isClosing()) << "the back key does nothing";
}

TEST_F(LevelCompleteDialogTest, PiggyBankFillsFromLevelFifteenOrForAChallengeFromTopLevelFifteen)
{
    Level normal, challenge;
    challenge.isChallenge = true;
    for (auto [index, top, isChallenge, piggy] : {std::tuple{14, 40, false, false}, std::tuple{15, 15, false, true},
                                                  std::tuple{3, 14, true, false}, std::tuple{3, 15, true, true}}) {
        Level& l = isChallenge ? challenge : normal;
        l.index = index;
        EXPECT_EQ(LevelCompleteDialog::isPiggyShown(l, top), piggy) << index << " " << top << " " << isChallenge;
    }

    for (int number : {14, 15}) {
        SCOPED_TRACE("level " + std::to_string(number));
        freshScene();
        reached(number);
        game()->clearPiggyBank();
        playing(number);
        LevelCompleteDialog* dialog = winNow();
        EXPECT_EQ(shown(find(dialog, "piggy_bar")), number == 15);
        EXPECT_EQ(shown(find(find(dialog, "panel"), "lbl_piggy")), number == 15);
        ASSERT_TRUE(buttonsShown(dialog));
        EXPECT_EQ(game()->piggyCoin, number == 15 ? 500 : 0);
        EXPECT_EQ(textOf(dialog->piggyCountLabel), number == 15 ? "500" : "0");
    }
}

TEST_F(LevelCompleteDialogTest, LuckyDayWinsOpenTheBoxOfTheirMark)
{
    const int marks[] = {2, 6, 12, 20};
    for (int wins = 0; wins <= 21; ++wins) {
        int row = -1;
        for (int i = 0; i < 4; ++i)
            if (marks[i] == wins)
                row = i;
        EXPECT_EQ(LevelCompleteDialog::getLuckyBoxRow(true, wins), row) << wins;
        EXPECT_EQ(LevelCompleteDialog::getLuckyBoxRow(false, wins), -1) << "a win that did not count";
    }

    // The top level won on the lucky day for the 2nd time: the box of row 0 first.
    eng::Clock::setFixedTime(kWednesday);
    store().setString(StoredKey::kLuckyDayLastTime, std::to_string(kWednesday));
    store().setInt(StoredKey::kLuckyDayWinCount, 1);
    reached(20);
    playing(20);
    const int hammers = game()->getBoosterCount(BoosterType::Hammer);
    LevelCompleteDialog* dialog = winNow();
    EXPECT_EQ(game()->luckyDayWinCount, 2);
    auto* box = dynamic_cast<OpenRewardDialog*>(playScene->getChildByName("OpenRewardDialog"));
    ASSERT_TRUE(fwtest::LevelEnding::waitFor(
        [&] { return (box = dynamic_cast<OpenRewardDialog*>(playScene->getChildByName("OpenRewardDialog"))); }, 5.f));
    EXPECT_EQ(box->getLocalZOrder(), dialog->getLocalZOrder() + 1);
    EXPECT_FALSE(dialog->isVisible()) << "hidden meanwhile";
    EXPECT_EQ(box->rewards.count, 2);
    EXPECT_FALSE(shown(dialog->continueButton));
    tapNode(box->openButton);
    ASSERT_TRUE(fwtest::LevelEnding::waitFor([&] { return shown(box->okButton); }, 4.f));
    tapNode(box->okButton);
    ASSERT_TRUE(buttonsShown(dialog, 3.f));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Hammer), hammers + 1);
    EXPECT_EQ(game()->coin, 1100);

    // A replay of an older level on the same day counts nothing and opens no box.
    freshScene();
    open(5);
    play();
    dialog = winNow();
    EXPECT_EQ(game()->luckyDayWinCount, 2);
    ASSERT_TRUE(buttonsShown(dialog));
    EXPECT_EQ(playScene->getChildByName("OpenRewardDialog"), nullptr);
}

TEST_F(LevelCompleteDialogTest, InterstitialIsAskedForAfterTheStarsUnlessTheVideoWasAskedFor)
{
    reached(20);
    playing(20);
    ASSERT_TRUE(TesselBridge::hasInterstitialAd());
    LevelCompleteDialog* dialog = winNow();
    ASSERT_EQ(level()->getStar(), 3);
    int frame = 0;
    for (; frame < 3 * 60 && hostCalls("AdsController.delayShowInterstitial") == 0; ++frame)
        step();
    EXPECT_GE(frame, 1.4f * 60 - 1);
    EXPECT_LE(frame, 1.9f * 60 + 1);
    EXPECT_EQ(hostCalls("AdsController.delayShowInterstitial(0, 0)"), 1) << "flag 0 up to top level 30";

    // A friend without a figure lets the buttons come at once after "start"; the video asked
    // for then keeps the interstitial away.
    SimulatedHost::getInstance().clearCalls();
    eng::Clock::setFixedTime(kNow + 3600); // past the wait between interstitials
    freshScene();
    open(9); // below 15: no piggy bank either
    play();
    level()->realFriendIndex = -1;
    dialog = winNow();
    ASSERT_TRUE(buttonsShown(dialog, 1.2f)) << "no celebration to wait for";
    ASSERT_TRUE(shown(dialog->watchButton));
    tapNode(dialog->watchButton);
    run(2.f);
    EXPECT_EQ(hostCalls("AdsController.delayShowInterstitial"), 0);
}

TEST_F(LevelCompleteDialogTest, CoinsArePaidOnceDoubledForAWatchedVideo)
{
    SimulatedHost& host = SimulatedHost::getInstance();
    host.setTwiceGapFrames(20);
    host.setLateFrames(200);
    struct Case {
        const char* what;
        VideoAnswer answer;
        bool pressContinue; // the continue button pressed while the video plays
        int paid;
    };
    const Case cases[] = {
        {"watched", VideoAnswer::Rewarded, false, 60},
        {"watched, answered twice", VideoAnswer::Twice, false, 60},
        {"closed first, rewarded after", VideoAnswer::CloseThenReward, false, 30},
        {"closed before its end", VideoAnswer::Unrewarded, false, 30},
        {"continue, then a late video", VideoAnswer::Late, true, 30},
    };
    reached(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCoins(1000);
        open(19);
        play();
        LevelCompleteDialog* dialog = winNow(1000000, 30);
        int closes = 0;
        dialog->closeCallbacks.push_back([&](int) { ++closes; });
        ASSERT_TRUE(buttonsShown(dialog));
        ASSERT_TRUE(dialog->showWatch);
        host.scriptVideo(c.answer);
        tapNode(dialog->watchButton);
        run(0.2f);
        if (c.pressContinue) {
            tapNode(dialog->continueButton);
            run(0.2f);
        }
        run(4.5f); // the answers, the count-in and the close
        EXPECT_EQ(game()->coin, 1000 + c.paid);
        EXPECT_EQ(closes, 1);
        freshScene(); // the next case in a scene of its own (this level went on to the map)
    }
}

TEST_F(LevelCompleteDialogTest, WaitsForTheBonusCoinsInFlightAndShowsWhatItPays)
{
    // A skipped bonus ends at once while the last bonus coins still fly to the character: the
    // layer waits for them, and so does the win.
    playing(1);
    setCoins(1000);
    level()->bonusCoins = 30;
    ++playScene->matchLayer->pendingAnimations; // a coin on its way
    meetGoals(9000);
    step(30);
    EXPECT_EQ(playScene->getChildByName("LevelCompleteDialog"), nullptr) << "not while a coin flies";
    --playScene->matchLayer->pendingAnimations;
    level()->bonusCoins += 1; // it landed
    step();
    auto* dialog = dynamic_cast<LevelCompleteDialog*>(playScene->getChildByName("LevelCompleteDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog->bonusCoinLabel), "31");
    ASSERT_TRUE(buttonsShown(dialog));
    tapNode(dialog->continueButton);
    run(0.15f);
    EXPECT_EQ(game()->coin, 1031) << "what it showed";
}

TEST_F(LevelCompleteDialogTest, CountInShowsTheCoinsArrivingOverTwoSeconds)
{
    playing(1);
    LevelCompleteDialog* dialog = winNow(9000, 40);
    eng::RefPtr<LevelCompleteDialog> keep(dialog); // read after it has gone
    ASSERT_TRUE(buttonsShown(dialog));
    tapNode(dialog->continueButton);
    run(0.15f);
    EXPECT_EQ(game()->coin, 1040) << "stored at once";
    EXPECT_EQ(textOf(dialog->coinLabel), "1000");
    run(1.f);
    const int shownCoins = std::stoi(textOf(dialog->coinLabel));
    EXPECT_GT(shownCoins, 1015);
    EXPECT_LT(shownCoins, 1025);
    int coins = 0;
    for (const auto& child : dialog->getChildren())
        coins += child->getLocalZOrder() == 10;
    EXPECT_GT(coins, 0) << "coins in flight";
    run(1.1f);
    EXPECT_EQ(textOf(dialog->coinLabel), "1040");
    EXPECT_TRUE(dialog->isClosing());
}

} // namespace
