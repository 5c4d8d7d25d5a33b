// The map's flow, played by touches on named buttons on the simulated host with the director
// stepped at 1/60 s: the first start, starting a level, coming back won or lost, the bonus gift,
// challenge entry, the back key, and the order of the day's prompts before a level.

#include "MapFixture.h"
#include "support/LevelEnding.h"

namespace {

using namespace metatest;
using fwtest::LevelEnding;

class LevelSelectFlowTest : public MapFixture {
protected:
    float scrolled() const { return -map->scrollView->getContentOffset().y; }
    std::string runningName() const { return running()->getName(); }
    eng::Vec3 indicatorAt() const { return map->levelIndicator->getPosition3D(); }
    eng::Vec3 headerOn(int level) const
    {
        eng::Vec3 at = map->getPositionForLevel(level);
        at.y += map->baseHeight + 38.f;
        return at;
    }
    // Taps a level's button on the map and lets its press play.
    void tapLevel(int level)
    {
        map->gotoLevel(level);
        LevelButton* button = buttonFor(level);
        ASSERT_NE(button, nullptr) << level;
        tapNode(button->button);
        run(0.15f);
    }
    // From the map: tap the level, play it from its start dialog, and end it won or lost in the
    // level scene; then the map shows again and its curtain opens.
    void play(int level, bool win)
    {
        tapLevel(level);
        settle();
        ASSERT_EQ(shownPopups(), std::vector<std::string>{"LevelStartDialog"});
        pressIn("LevelStartDialog", "btn_play");
        run(0.6f);
        ASSERT_EQ(runningName(), "GamePlayScene");
        ASSERT_TRUE(win ? LevelEnding::win() : LevelEnding::lose());
        ASSERT_EQ(runningName(), "LevelSelectScene");
        run(1.05f);
    }
};

TEST_F(LevelSelectFlowTest, FirstStartShowsFifteenAndGlidesDownToLevelOne)
{
    showMap(false);
    EXPECT_TRUE(queued().empty()) << "no daily bonus on the first show";
    run(1.0f); // the curtain
    const float atFifteen = map->getOffsetForLevel(15) + map->baseHeight - 1280.f / 3.f;
    EXPECT_NEAR(scrolled(), atFifteen, 30.f) << "level 15 first";
    EXPECT_FALSE(map->headerMoving) << "placed, not walked";
    EXPECT_TRUE(indicatorAt() == headerOn(1));
    EXPECT_FALSE(game()->firstLevelShow);
    run(0.75f);
    EXPECT_GT(scrolled(), 10.f);
    EXPECT_LT(scrolled(), atFifteen);
    run(0.8f);
    EXPECT_FLOAT_EQ(scrolled(), 0.f) << "down to level 1 after 1.5 s";
    EXPECT_TRUE(queued().empty());
}

TEST_F(LevelSelectFlowTest, TappingALevelOffersItAndPlayLeavesForTheLevelScene)
{
    reached(6);
    showMap();
    tapLevel(5);
    settle();
    EXPECT_EQ(shownPopups(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->getIndex(), 5);
    // Something else waits behind it: starting the level drops it.
    map->showLuckyDayDlg(true);
    EXPECT_EQ(queued(), (std::vector<std::string>{"LevelStartDialog", "LuckyDayDialog"}));
    // Before a level was started the event buttons change only when the map refreshes.
    game()->topLevel = 40;
    eng::Clock::setFixedTime(monday());
    step();
    EXPECT_FALSE(map->challengeButton->isVisible());

    pressIn("LevelStartDialog", "btn_play");
    EXPECT_TRUE(map->queue.count == 0) << "the queue is emptied";
    EXPECT_EQ(map->curtain.root->isVisible(), true) << "the curtain closes";
    run(0.6f);
    EXPECT_EQ(runningName(), "GamePlayScene");
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->getIndex(), 5);

    ASSERT_TRUE(LevelEnding::lose());
    run(1.05f);
    EXPECT_EQ(runningName(), "LevelSelectScene");
    EXPECT_TRUE(shownPopups().empty()) << "the lucky day was dropped";
    // From now on the map's update runs: the event buttons follow the clock.
    eng::Clock::setFixedTime(thursday());
    step();
    EXPECT_FALSE(map->challengeButton->isVisible());
    eng::Clock::setFixedTime(monday());
    step();
    EXPECT_TRUE(map->challengeButton->isVisible());
}

TEST_F(LevelSelectFlowTest, WinningTheTopLevelWalksOnThenOffersTheNext)
{
    reached(6);
    showMap();
    tapLevel(6);
    settle();
    pressIn("LevelStartDialog", "btn_play");
    run(0.6f);
    ASSERT_TRUE(LevelEnding::win());
    EXPECT_EQ(game()->topLevel, 7);
    // Back on the map (the next frame): the curtain opens, then the indicator walks to the new
    // top level.
    int frames = 0;
    for (; frames < 120 && !map->headerMoving; ++frames)
        step();
    EXPECT_NEAR(frames, 61, 2) << "the curtain's second";
    EXPECT_FALSE(indicatorAt() == headerOn(7));
    // Taps are ignored while it walks.
    LevelButton* three = buttonFor(3);
    ASSERT_NE(three, nullptr);
    tapNode(three->button);
    run(0.5f);
    EXPECT_TRUE(map->headerMoving);
    EXPECT_TRUE(shownPopups().empty());
    frames = 30;
    for (; frames < 200 && map->headerMoving; ++frames)
        step();
    EXPECT_NEAR(frames, 66, 2) << "1 s of walk and 0.1 s of rest";
    EXPECT_TRUE(indicatorAt() == headerOn(7));
    EXPECT_EQ(queued(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->getIndex(), 7);
}

TEST_F(LevelSelectFlowTest, WinningAFriendLevelGreetsTheFriendOnce)
{
    reached(5);
    showMap();
    play(5, true);
    // The level greets the friend after its win dialog; the map then has nothing more to show.
    EXPECT_EQ(LevelEnding::answered, (std::vector<std::string>{"LevelCompleteDialog", "MyFriendsDialog"}));
    EXPECT_EQ(game()->lastFriendUnlockLevel, 5);
    run(1.7f); // the walk to level 6 and its offer
    dismiss("LevelStartDialog");
    play(5, true);
    EXPECT_EQ(LevelEnding::answered, std::vector<std::string>{"LevelCompleteDialog"}) << "greeted already";
    EXPECT_TRUE(shownPopups().empty());
}

TEST_F(LevelSelectFlowTest, ABonusTopLevelGivesItsGiftFirstThenOffersTheNext)
{
    reached(7);
    showMap();
    play(7, true);
    EXPECT_EQ(game()->topLevel, 8);
    run(1.15f);
    EXPECT_EQ(queued(), std::vector<std::string>{"LevelBonusDialog"});
    settle();
    ASSERT_NE(popup("LevelBonusDialog"), nullptr);
    run(3.f); // the gift flies its boosters and closes by itself
    EXPECT_EQ(game()->lastBonusLevel, 8);
    EXPECT_FALSE(buttonFor(8)->bonusMark->isVisible()) << "the map was re-laid";
    EXPECT_EQ(queued(), std::vector<std::string>{"LevelStartDialog"});
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->getIndex(), 8);
}

TEST_F(LevelSelectFlowTest, LosingNeitherWalksNorOffers)
{
    reached(5);
    showMap();
    const eng::Vec3 before = indicatorAt();
    play(5, false);
    EXPECT_FALSE(map->headerMoving);
    EXPECT_TRUE(indicatorAt() == before);
    run(2.f);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(game()->topLevel, 5);
}

TEST_F(LevelSelectFlowTest, ChallengeEntryWaitsForFlowersOrStartsAgain)
{
    reached(40);
    eng::Clock::setFixedTime(monday());
    store().setInt("chalpage", 2);
    store().setInt("chalindex", 4);
    store().setInt("chalflower", 0);
    stamp("chaltime", monday() - 3 * 3600);
    delete GameData::getInstance();
    showMap();
    map->onChallenge();
    settle();
    EXPECT_EQ(shownPopups(), std::vector<std::string>{"ChallengeBuyFlowerDialog"});
    EXPECT_EQ(popup("ChallengeBuyFlowerDialog")->getLocalZOrder(), 3);
    dismiss("ChallengeBuyFlowerDialog");
    run(0.7f);
    EXPECT_EQ(runningName(), "LevelSelectScene") << "no flower bought: the map stays";

    // Five hours after: a new challenge, and the challenge page.
    game()->challengeLastTime = monday() - 5 * 3600;
    map->onChallenge();
    EXPECT_EQ(game()->challengeFlower, 3);
    EXPECT_EQ(game()->challengeIndex, 1);
    EXPECT_GE(game()->challengePage, 0);
    run(0.7f);
    EXPECT_EQ(runningName(), "ChallengeScene");
    press("btn_back");
    run(0.65f); // the curtain closes over the page
    EXPECT_EQ(runningName(), "LevelSelectScene");

    // A stored page of -1 (none running) starts a new one too; outside the period nothing happens.
    run(1.1f);
    game()->challengePage = -1;
    game()->challengeFlower = 2;
    game()->challengeLastTime = monday();
    map->onChallenge();
    EXPECT_NE(game()->challengePage, -1);
    run(0.7f);
    EXPECT_EQ(runningName(), "ChallengeScene");
    press("btn_back");
    run(0.65f);
    run(1.1f);
    eng::Clock::setFixedTime(thursday());
    map->onChallenge();
    run(0.6f);
    EXPECT_EQ(runningName(), "LevelSelectScene");
}

TEST_F(LevelSelectFlowTest, TheBackKeyAsksToLeaveOnceWhateverTheLevelsPlayed)
{
    reached(5);
    showMap();
    play(4, false);
    run(1.2f); // the walk from 4 to 5, the level below the top having been played
    play(3, false);
    key(eng::KeyCode::KEY_BACK, true);
    key(eng::KeyCode::KEY_BACK, false);
    settle();
    EXPECT_EQ(shownPopups(), std::vector<std::string>{"ExitGameDialog"});
    EXPECT_EQ(popup("ExitGameDialog")->getParent(), map);
    EXPECT_EQ(popup("ExitGameDialog")->getLocalZOrder(), 3);
    // The open dialog takes the key first: it closes, and nothing opens below it.
    key(eng::KeyCode::KEY_BACKSPACE, true);
    key(eng::KeyCode::KEY_BACKSPACE, false);
    run(0.5f);
    EXPECT_TRUE(shownPopups().empty());
}

TEST_F(LevelSelectFlowTest, TheDailyBonusAndItsNoticesComeBeforeTheNextLevel)
{
    // The map was built on Monday with the day's prompts done; the player wins past midnight,
    // on Tuesday, still in the challenge period.
    reached(35);
    eng::Clock::setFixedTime(monday());
    stamp(StoredKey::kLastLoginTime, monday());
    stamp(StoredKey::kLastChallengeShowTime, monday());
    delete GameData::getInstance();
    showMap();
    tapLevel(35);
    settle();
    pressIn("LevelStartDialog", "btn_play");
    run(0.6f);
    eng::Clock::setFixedTime(monday() + 86400);
    ASSERT_TRUE(LevelEnding::win());
    run(1.05f + 1.15f);
    // The calendar, then the challenge notice, and the start dialog last.
    EXPECT_EQ(queued(), (std::vector<std::string>{"DailyBonusDialog"}));
    settle();
    dismiss("DailyBonusDialog");
    EXPECT_EQ(queued(), (std::vector<std::string>{"ChallengeNotifyDialog", "LevelStartDialog"}));
    settle();
    dismiss("ChallengeNotifyDialog");
    settle();
    EXPECT_EQ(shownPopups(), std::vector<std::string>{"LevelStartDialog"});
    // Playing drops nothing that was already stamped shown.
    pressIn("LevelStartDialog", "btn_play");
    EXPECT_EQ(map->queue.count, 0);
}

TEST_F(LevelSelectFlowTest, TheQuestToastLooksOnlyAtTheQuestsTheListHolds)
{
    reached(20);
    showMap();
    AchievementManager* quests = AchievementManager::getInstance();
    // One quest held, without progress; stale entries past the list's end would have some.
    quests->tasks.clear();
    quests->tasks.add(AchievementTask{1, 100, 10, 10, false});
    quests->tasks.items[1] = AchievementTask{2, 100, 0, 90, false};
    quests->tasks.items[2] = AchievementTask{3, 100, 0, 90, false};
    map->showQuestNotify();
    EXPECT_TRUE(queued().empty());
    // With progress since the last look, its toast comes, and the progress becomes the new mark.
    quests->tasks[0].progress = 30;
    map->showQuestNotify();
    EXPECT_EQ(queued(), std::vector<std::string>{"QuestNotifyDialog"});
    EXPECT_EQ(quests->tasks[0].checkpoint, 30);
    // Ties keep the earlier quest; a quest complete when loaded never toasts.
    quests->tasks.add(AchievementTask{2, 50, 0, 10, true});
    quests->tasks[0].progress = 40;
    settle();
    dismiss("QuestNotifyDialog");
    map->showQuestNotify();
    EXPECT_EQ(queued(), std::vector<std::string>{"QuestNotifyDialog"});
    EXPECT_EQ(quests->tasks[1].checkpoint, 10);
}

} // namespace
