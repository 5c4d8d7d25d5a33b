// The end of a level through the level scene's own dialogs, tapped where they show: the win
// recorded once and paid, the loss with its offer, the streak warning and the retry, the fail
// dialog's continue, quitting from the pause dialog, and keys that come while the level ends.

#include "LevelEndFixture.h"
#include "board/Board.h"
#include "board/CandySprite.h"
#include "common/SoundManager.h"
#include "engine/platform/AudioEngine.h"
#include "meta/LevelSelectScene.h"
#include "play/LevelStartDialog.h"
#include "support/WatchedStore.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using playtest::LevelEndFixture;

// Counts the writes of each key.
class KeyCountingStore : public fwtest::WatchedStore {
public:
    std::map<std::string, int> writes;

protected:
    void onWrite(const std::string& key) override { ++writes[key]; }
};

class LevelEndFlowTest : public LevelEndFixture {
protected:
    void SetUp() override
    {
        LevelEndFixture::SetUp();
        eng::Clock::setZone("UTC");
    }
    static constexpr time_t kFriday = kNow + 3 * 86400; // in the win-streak period

    // A saved game at top level `top` with a streak of `streak` and a hungry pet.
    void savedGame(int top, int streak)
    {
        store().setInt(StoredKey::kWinCount, streak);
        store().setInt(StoredKey::kPetHunger, 5);
        reached(top);
    }
    // Steps until the level scene has left, counting the running scenes seen on the way.
    int sceneChangesUntilLeft(float seconds = 3.f)
    {
        std::set<eng::Scene*> seen{eng::Director::getInstance()->getRunningScene()};
        fwtest::LevelEnding::waitFor(
            [&] {
                seen.insert(eng::Director::getInstance()->getRunningScene());
                return left();
            },
            seconds);
        step();
        seen.insert(eng::Director::getInstance()->getRunningScene());
        return static_cast<int>(seen.size()) - 1;
    }
    static bool onTheMap() { return LevelSelectScene::_instance != nullptr; }
};

TEST_F(LevelEndFlowTest, WonLevelIsRecordedOncePaysItsCoinsAndTheMapFollows)
{
    playing(1);
    level()->bonusCoins = 30;
    meetGoals(25000);
    step();
    EXPECT_EQ(game()->topLevel, 2);
    EXPECT_EQ(game()->getLevelStar(1), 2);
    EXPECT_EQ(hostCalls("AppActivity.sendLevelLog(1, 1)"), 1);
    ASSERT_NE(playScene->getChildByName("LevelCompleteDialog"), nullptr);
    back(); // nothing: the back key does not leave the win dialog
    eng::RefPtr<pro::Popup> win(waitDialog("LevelCompleteDialog")); // read after it has gone
    ASSERT_NE(win, nullptr);
    eng::Node* proceed = find(win, "btn_continue");
    ASSERT_TRUE(fwtest::LevelEnding::waitFor([&] { return shown(proceed); }, 5.f)) << "the friend's celebration";
    EXPECT_FLOAT_EQ(proceed->getPositionX(), 360.f) << "centred: no video below top level 11";
    EXPECT_FALSE(shown(find(win, "btn_watch")));
    press("LevelCompleteDialog", "btn_continue");
    EXPECT_EQ(game()->coin, 1030) << "paid when the count-in starts";
    run(2.1f);
    EXPECT_TRUE(win->isClosing());
    EXPECT_EQ(sceneChangesUntilLeft(), 1);
    EXPECT_TRUE(onTheMap());
    EXPECT_EQ(game()->topLevel, 2);
    EXPECT_EQ(game()->coin, 1030);
    EXPECT_EQ(hostCalls("AppActivity.sendLevelLog(1, 1)"), 1);
}

TEST_F(LevelEndFlowTest, StreakAtStakeWarnsAndItsReturnOffersTheSamePriceAgain)
{
    eng::Clock::setFixedTime(kFriday);
    savedGame(20, 3);
    playing(20);
    runOutOfMoves();
    pro::Popup* offer = waitDialog("OutofMovesDialog");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(textOf(find(offer, "lbl_coin")), "900");
    press("OutofMovesDialog", "btn_close");
    press("StreakEndDialog", "btn_return");
    offer = waitDialog("OutofMovesDialog");
    ASSERT_NE(offer, nullptr) << "back to the offer";
    EXPECT_EQ(textOf(find(offer, "lbl_coin")), "900");
    EXPECT_TRUE(shown(find(offer, "try1")));
    EXPECT_EQ(store().getInt(StoredKey::kWinCount, -1), 3) << "the streak still stands";

    press("OutofMovesDialog", "btn_close");
    press("StreakEndDialog", "btn_close");
    // The retry: the plain layout though the streak runs, "Retry" on both play buttons.
    auto* retry = dynamic_cast<LevelStartDialog*>(waitDialog("LevelStartDialog"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isRetry);
    EXPECT_EQ(find(retry, "lbl_streak"), nullptr);
    EXPECT_EQ(level()->winStreakStep, 0);
    EXPECT_EQ(textOf(retry->playButton->getChildByName("label")), "Retry");
    EXPECT_EQ(textOf(retry->videoPlayButton->getChildByName("label")), "Retry");
    EXPECT_EQ(retry->getLocalZOrder(), GamePlayScene::kPopupZ);
    EXPECT_EQ(game()->petHunger, 4) << "the top level given up";
    EXPECT_EQ(hostCalls("AppActivity.sendLevelLog(20, 2)"), 1);
    press("LevelStartDialog", "btn_close");
    EXPECT_EQ(sceneChangesUntilLeft(), 1);
    EXPECT_EQ(store().getInt(StoredKey::kWinCount, -1), 0) << "the loss ends the streak";
    EXPECT_EQ(game()->topLevel, 20);
}

TEST_F(LevelEndFlowTest, BelowTheTopLevelThereIsNoWarningAndThePetKeepsItsHunger)
{
    eng::Clock::setFixedTime(kFriday);
    savedGame(20, 3);
    playing(18);
    runOutOfMoves();
    press("OutofMovesDialog", "btn_close");
    ASSERT_NE(waitDialog("LevelStartDialog"), nullptr);
    EXPECT_EQ(openDialogs(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(game()->petHunger, 5);
    press("LevelStartDialog", "btn_close");
    EXPECT_EQ(sceneChangesUntilLeft(), 1);
}

TEST_F(LevelEndFlowTest, RetryPlaysTheLevelAgainInANewSceneAndEndsTheStreak)
{
    eng::Clock::setFixedTime(kFriday);
    savedGame(20, 3);
    playing(20);
    runOutOfMoves();
    press("OutofMovesDialog", "btn_close");
    press("StreakEndDialog", "btn_close");
    auto* retry = dynamic_cast<LevelStartDialog*>(waitDialog("LevelStartDialog"));
    ASSERT_NE(retry, nullptr);
    // The play button shown: the plain one or the video variant's.
    eng::Node* play = shown(retry->playButton) ? retry->playButton : retry->videoPlayButton;
    ASSERT_NE(play, nullptr);
    tapNode(play);
    run(0.15f);
    EXPECT_EQ(store().getInt(StoredKey::kWinCount, -1), 0);
    ASSERT_TRUE(fwtest::LevelEnding::waitFor([&] { return left(); }, 2.f));
    step();
    GamePlayScene* again = fwtest::LevelEnding::running();
    ASSERT_NE(again, nullptr) << "a new level scene";
    EXPECT_EQ(again->level->index, 20);
    EXPECT_EQ(again->level->remain, again->level->moveCount) << "a fresh play";
    EXPECT_EQ(again->level->continueCount, 0);
    EXPECT_FALSE(onTheMap());
    playScene = again;
}

TEST_F(LevelEndFlowTest, TimebombLossOffersTheFailDialogWhoseContinuePlaysOn)
{
    open({"r g b y", "Tb0 r g b", "g b y r"}, boardtest::withGoal(TargetId::Special, 99)); // not won at once
    play();
    level()->remain = 7;
    level()->failed = true;
    CandySprite* bomb = layer()->board->getCandy(1, 0);
    ASSERT_NE(bomb, nullptr);
    playScene->onGameFailed();
    pro::Popup* fail = waitDialog("LevelFailDialog");
    ASSERT_NE(fail, nullptr) << "not the out-of-moves offer";
    EXPECT_EQ(openDialogs(), std::vector<std::string>{"LevelFailDialog"});
    EXPECT_EQ(soundCount(70), 1);
    press("LevelFailDialog", "btn_continue");
    run(0.5f);
    EXPECT_EQ(game()->coin, 200);
    EXPECT_FALSE(level()->failed);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(level()->remain, 7) << "the moves that were left";
    EXPECT_NE(bomb->state, CandyState::OnBoard) << "the spent timebomb is cleared";
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(LevelEndFlowTest, QuitFromThePauseDialogDeclinedEndsAtOnce)
{
    store().setInt(StoredKey::kPetHunger, 5);
    reached(3);
    playing(3);
    openCurtain();
    back();
    ASSERT_NE(waitDialog("SettingsDialog"), nullptr);
    press("SettingsDialog", "btn_exit");
    pro::Popup* retry = waitDialog("LevelStartDialog");
    ASSERT_NE(retry, nullptr) << "no streak at stake: the retry at once";
    EXPECT_EQ(retry->getLocalZOrder(), GamePlayScene::kRetryAfterQuitZ);
    EXPECT_EQ(game()->petHunger, 4);
    EXPECT_TRUE(GameState::_isPaused);
    back(); // the retry closes by the back key: declined
    run(0.4f);
    EXPECT_TRUE(playScene->curtain.root && playScene->curtain.root->isVisible()) << "the curtain closes at once";
    EXPECT_EQ(sceneChangesUntilLeft(), 1);
    EXPECT_TRUE(onTheMap());
    EXPECT_EQ(hostCalls("GAHelper.logLevelQuit"), 1);
}

TEST_F(LevelEndFlowTest, KeysWhileTheLevelEndsMakeOneRecordAndOneSceneChange)
{
    auto counting = std::make_unique<KeyCountingStore>();
    KeyCountingStore* writes = counting.get();
    eng::Store::setInstance(std::move(counting));
    delete GameData::getInstance();
    store().setInt(StoredKey::kWinCount, 2);
    writes->writes.clear();
    playing(1);
    runOutOfMoves();
    for (int i = 0; i < 3; ++i) {
        back(); // the loss effect is the game's own pause
        run(0.3f);
    }
    EXPECT_TRUE(openDialogs().empty());
    ASSERT_NE(waitDialog("OutofMovesDialog"), nullptr);
    playScene->onGameFailed(); // told again: nothing
    press("OutofMovesDialog", "btn_close");
    press("LevelStartDialog", "btn_close");
    // The next update ends the level; keys during the curtain change nothing.
    std::set<eng::Scene*> seen{eng::Director::getInstance()->getRunningScene()};
    for (int frame = 0; frame < 90 && !left(); ++frame) {
        back();
        playScene->onGameFailed();
        step();
        seen.insert(eng::Director::getInstance()->getRunningScene());
    }
    ASSERT_TRUE(left());
    step();
    seen.insert(eng::Director::getInstance()->getRunningScene());
    EXPECT_EQ(seen.size(), 2u) << "one scene change";
    EXPECT_EQ(writes->writes[StoredKey::kWinCount], 1) << "one record of the loss";
    EXPECT_EQ(store().getInt(StoredKey::kWinCount, -1), 0);
}

TEST_F(LevelEndFlowTest, MetGoalsLeaveNoWayToQuit)
{
    playing(1);
    openCurtain();
    // The goals are met and the bonus phase runs: neither the back key nor the pause button
    // pauses, so nothing can record the won level as lost.
    meetGoals(9000);
    GameState::_isBonusTime = true;
    back();
    tapNode(widget("btn_setting"));
    run(0.3f);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_TRUE(openDialogs().empty());
    GameState::_isBonusTime = false;
    step();
    EXPECT_EQ(game()->topLevel, 2);
    EXPECT_EQ(openDialogs(), std::vector<std::string>{"LevelCompleteDialog"});
}

TEST_F(LevelEndFlowTest, PauseDialogSwitchesSoundAndResumesOnAnyOtherClose)
{
    playing(1);
    openCurtain();
    const bool musicWas = pro::SoundManager::_bgMusicOn;
    ASSERT_TRUE(musicWas);
    // The back key: the dialog closes with -2 and the game resumes.
    back();
    pro::Popup* pause = waitDialog("SettingsDialog");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->mask->isVisible()) << "the game stays in sight";
    EXPECT_FALSE(shown(find(pause, "btn_rateus")));
    int reason = 99;
    pause->closeCallbacks.push_back([&](int r) { reason = r; });
    back();
    run(0.5f);
    EXPECT_EQ(reason, pro::Popup::CLOSE_REASON_BACK_KEY);
    EXPECT_FALSE(GameState::_isPaused);

    // The music switched off, the dialog closed: play goes on, silent.
    back();
    ASSERT_NE(waitDialog("SettingsDialog"), nullptr);
    EXPECT_TRUE(shown(find(waitDialog("SettingsDialog"), "btn_music_on")));
    press("SettingsDialog", "btn_music_on");
    pause = waitDialog("SettingsDialog");
    EXPECT_FALSE(pro::SoundManager::_bgMusicOn);
    EXPECT_FALSE(shown(find(pause, "btn_music_on")));
    EXPECT_TRUE(shown(find(pause, "btn_music_off")));
    press("SettingsDialog", "btn_sound_on");
    EXPECT_FALSE(pro::SoundManager::_effectsOn);
    press("SettingsDialog", "btn_close");
    run(0.4f);
    EXPECT_FALSE(GameState::_isPaused);
    const int music = pro::SoundManager::currentMusicId();
    EXPECT_TRUE(music < 0 || eng::AudioEngine::getState(music) != eng::AudioEngine::AudioState::PLAYING)
        << "still silent";
    pro::SoundManager::toggleBgMusicOn();
    pro::SoundManager::toggleEffectsOn();
}

} // namespace
