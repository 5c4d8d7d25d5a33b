#include "SavedGameFixture.h"

#include <string>
#include <vector>

using savedgame_test::localAt;
using savedgame_test::SavedGameTest;
using savedgame_test::weekdayAt;

namespace {

GameData* gameAtTopLevel(int top)
{
    eng::Store::getInstance().setInt("toplevel", top);
    delete GameData::getInstance();
    return GameData::getInstance();
}

} // namespace

TEST_F(SavedGameTest, EventWindowsByWeekday)
{
    struct Case {
        int weekday;
        bool streak;
        bool challenge;
        bool lucky;
    } cases[] = {
        {0, true, false, false}, // Sunday
        {1, false, true, false}, // Monday
        {2, false, true, false}, // Tuesday
        {3, false, false, true}, // Wednesday
        {4, false, false, true}, // Thursday
        {5, true, false, false}, // Friday
        {6, true, false, false}, // Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weekday " + std::to_string(c.weekday));
        eng::Clock::setFixedTime(weekdayAt(c.weekday, 22));
        GameData* g = gameAtTopLevel(30);
        EXPECT_EQ(g->isWinStreakPeriodNow(), c.streak);
        EXPECT_EQ(g->isChallengePeriodNow(), c.challenge);
        EXPECT_EQ(g->isLuckyDayEnabled(), c.lucky);

        // Below each event's level nothing runs.
        g = gameAtTopLevel(15);
        EXPECT_FALSE(g->isWinStreakPeriodNow());
        EXPECT_FALSE(g->isLuckyDayEnabled());
        g = gameAtTopLevel(16);
        EXPECT_EQ(g->isWinStreakPeriodNow(), c.streak);
        g = gameAtTopLevel(29);
        EXPECT_FALSE(g->isChallengePeriodNow());
    }
}

TEST_F(SavedGameTest, LuckyDayPeriodCountsTwentyWins)
{
    const time_t wednesdayMorning = weekdayAt(3, 8);
    store().setString("ldlt", std::to_string(wednesdayMorning));
    store().setInt("ldwc", 19);
    eng::Clock::setFixedTime(weekdayAt(4, 15)); // Thursday
    GameData* g = gameAtTopLevel(40);
    EXPECT_TRUE(g->isLuckyDayEnabled());
    EXPECT_EQ(g->luckyDayLastTime, wednesdayMorning); // the period goes on

    g->onLevelPass(40, 100, 1);
    EXPECT_EQ(g->luckyDayWinCount, 20);
    EXPECT_EQ(store().getInt("ldwc", 0), 20);
    EXPECT_FALSE(g->isLuckyDayEnabled());
    g->onLevelPass(41, 100, 1); // no more wins counted
    EXPECT_EQ(g->luckyDayWinCount, 20);

    // The next Wednesday is more than two days on: a new period with no wins.
    const time_t nextWednesday = weekdayAt(3, 9) + 7 * 86400;
    eng::Clock::setFixedTime(nextWednesday);
    EXPECT_TRUE(g->isLuckyDayEnabled());
    EXPECT_EQ(g->luckyDayWinCount, 0);
    EXPECT_EQ(store().getInt("ldwc", -1), 0);
    EXPECT_EQ(store().getString("ldlt", ""), std::to_string(nextWednesday));
}

TEST_F(SavedGameTest, LuckyDayPeriodStartedLateThursdayDoesNotReachSaturday)
{
    eng::Clock::setFixedTime(weekdayAt(4, 23));
    GameData* g = gameAtTopLevel(40);
    EXPECT_TRUE(g->isLuckyDayEnabled());
    EXPECT_EQ(g->luckyDayLastTime, weekdayAt(4, 23));
    eng::Clock::setFixedTime(weekdayAt(6, 12)); // within two days, but a Saturday
    EXPECT_FALSE(g->isLuckyDayEnabled());
}

TEST_F(SavedGameTest, ChallengePassFailAndEnd)
{
    const time_t now = weekdayAt(1, 10);
    eng::Clock::setFixedTime(now);
    store().setInt("chalpage", 4);
    store().setInt("chalindex", 1);
    store().setInt("chalflower", 3);
    GameData* g = gameAtTopLevel(40);

    g->onChallengeLevelPass(1);
    g->onChallengeLevelPass(5); // not the current position: nothing
    EXPECT_EQ(g->challengeIndex, 2);
    for (int i = 2; i <= 7; ++i)
        g->onChallengeLevelPass(i);
    EXPECT_EQ(g->challengePage, 4);
    g->onChallengeLevelPass(8); // the last position ends the challenge
    EXPECT_EQ(g->challengeIndex, 9);
    EXPECT_EQ(g->challengePage, -1);
    EXPECT_EQ(g->challengeFlower, 0);
    EXPECT_EQ(g->challengeLastTime, now);
    EXPECT_EQ(store().getInt("chalindex", 0), 9);
    EXPECT_EQ(store().getInt("chalpage", 0), -1);
    EXPECT_EQ(store().getInt("chalflower", -1), 0);
    EXPECT_EQ(store().getString("chaltime", ""), std::to_string(now));

    // Losing the third flower ends it too.
    store().setInt("chalpage", 7);
    store().setInt("chalindex", 3);
    store().setInt("chalflower", 3);
    store().setString("chaltime", "0");
    g = gameAtTopLevel(40);
    g->onChallengeLevelFail(3);
    g->decChallengeFlower(); // a restarted level costs a flower
    EXPECT_EQ(g->challengeFlower, 1);
    EXPECT_EQ(g->challengePage, 7);
    EXPECT_EQ(g->challengeLastTime, 0);
    g->onChallengeLevelFail(3);
    EXPECT_EQ(g->challengeFlower, 0);
    EXPECT_EQ(g->challengePage, -1);
    EXPECT_EQ(g->challengeIndex, 1);
    EXPECT_EQ(g->challengeLastTime, now);
    EXPECT_EQ(store().getInt("chalindex", 0), 1);
    EXPECT_EQ(store().getInt("chalpage", 0), -1);

    // The last flower taken by a restart: the next loss still ends the challenge.
    store().setInt("chalpage", 2);
    store().setInt("chalflower", 1);
    g = gameAtTopLevel(40);
    g->decChallengeFlower();
    g->onChallengeLevelFail(1);
    EXPECT_EQ(g->challengePage, -1);

    g->setLastChallengeShowTime(now);
    g->setLastChallengeShowTime(now - 100); // earlier: ignored
    EXPECT_EQ(reopen()->lastChallengeShowTime, now);
}

TEST_F(SavedGameTest, PiggyBankFillCapAndEmptying)
{
    const time_t filled = weekdayAt(2, 10);
    eng::Clock::setFixedTime(filled);
    store().setInt("pcoin", 4990);
    GameData* g = reopen();
    std::vector<int> heard;
    g->piggyListener = [&](int coins) { heard.push_back(coins); };
    EXPECT_EQ(g->getPiggyBankCapacity(), 5000);

    g->plusPiggyCoin(-20); // nothing, not even the listener
    g->plusPiggyCoin(30);
    EXPECT_EQ(g->piggyCoin, 5000);
    EXPECT_EQ(g->piggyFullTime, filled);
    EXPECT_EQ(store().getString("pft", ""), std::to_string(filled));

    eng::Clock::setFixedTime(filled + 3600);
    g->plusPiggyCoin(100); // already full: the fill time stays
    EXPECT_EQ(g->piggyCoin, 5000);
    EXPECT_EQ(g->piggyFullTime, filled);
    EXPECT_EQ(heard, (std::vector<int>{5000, 5000}));

    eng::Clock::setFixedTime(filled + 259199);
    g->refreshPiggyBank();
    EXPECT_EQ(g->piggyCoin, 5000);
    eng::Clock::setFixedTime(filled + 259200);
    g->refreshPiggyBank();
    EXPECT_EQ(g->piggyCoin, 0);
    EXPECT_EQ(store().getInt("pcoin", -1), 0);
    EXPECT_EQ(heard.back(), 0);

    g->plusPiggyCoin(700);
    g->clearPiggyBank(); // bought
    EXPECT_EQ(g->piggyCoin, 0);
    EXPECT_EQ(store().getInt("pcoin", -1), 0);
    EXPECT_EQ(heard, (std::vector<int>{5000, 5000, 0, 700, 0}));

    g->plusPiggyCoin(2147483000); // huge amounts cap at the capacity
    EXPECT_EQ(g->piggyCoin, 5000);
}

TEST_F(SavedGameTest, InterstitialsOutsideThePacedLevels)
{
    GameData* g = gameAtTopLevel(5);
    EXPECT_FALSE(g->canShowIntAd());
    g = gameAtTopLevel(101);
    EXPECT_TRUE(g->canShowIntAd());
    EXPECT_TRUE(g->canShowIntAd());
    EXPECT_FALSE(store().has("intadlasttime"));
}

TEST_F(SavedGameTest, FriendUnlocks)
{
    struct Case {
        int top;
        int unlocked;
    } cases[] = {{1, 1}, {5, 1}, {6, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}, {301, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(gameAtTopLevel(c.top)->getUnlockedFriendCount(), c.unlocked) << c.top;

    GameData* g = gameAtTopLevel(51);
    int index = -1;
    EXPECT_TRUE(g->isFriendUnlockLevel(100, &index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(g->isFriendUnlockLevel(0, nullptr));
    EXPECT_FALSE(g->isFriendUnlockLevel(99, &index));
    EXPECT_EQ(index, 3);

    g->setLastFriendUnlockLevel(500); // clamped to the top level
    EXPECT_EQ(store().getInt("lful", 0), 51);
    g->setLastFriendUnlockLevel(-3);
    EXPECT_EQ(store().getInt("lful", -1), 0);
}

TEST_F(SavedGameTest, GiftAndLoginCounters)
{
    eng::Clock::setFixedTime(1588400664);
    GameData* g = reopen();
    EXPECT_TRUE(g->hasGiftReward());
    g->claimGift();
    EXPECT_FALSE(g->hasGiftReward());
    store().setInt("claim_gift1", 0);
    eng::Clock::setFixedTime(1588400665); // the offer is over
    EXPECT_FALSE(g->hasGiftReward());

    EXPECT_TRUE(g->isFirstLoginFacebook());
    g->setLoginFacebookSuccess();
    g->setLoginFacebookSuccess();
    EXPECT_FALSE(g->isFirstLoginFacebook());
    EXPECT_EQ(store().getInt("auth_user_login_totals", 0), 2);

    g->setLoginSequenceDay(4);
    g->setLoginSequenceDay(7);  // out of range
    g->setLoginSequenceDay(-1); // out of range
    EXPECT_EQ(g->loginSequenceDay, 4);
    g->setLastLoginTime(1700000000);
    g->setLastLoginTime(1600000000); // earlier: ignored
    g = reopen();
    EXPECT_EQ(g->loginSequenceDay, 4);
    EXPECT_EQ(g->lastLoginTime, 1700000000);
}
