/*
 * Exercises the parts of GameData that depend on the clock or on counted events: weekday events,
 * the challenge, the piggy bank, daily videos, interstitial pauses, friend unlocks and shown
 * stamps. A test fixes eng::Clock, puts values into the store, builds a new GameData that loads
 * them, and then compares its fields with the stored keys. Seeding has to come before that
 * rebuild, because the fields are filled when the object is made. Moving the clock needs no
 * rebuild: the same object answers for the new time.
 */
#include "SavedGameFixture.h"
#include "platform/RecordingHost.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using modeltest::localAt;
using modeltest::SavedGameTest;
using modeltest::weekdayAt;

namespace {

// Deletes the current instance so that the next getInstance() loads the level just stored.
// Pointers from an earlier call are dead afterwards, which is why callers assign the result to g
// again each time.
GameData* gameAtTopLevel(int top)
{
    eng::Store::getInstance().setInt("toplevel", top);
    delete GameData::getInstance();
    return GameData::getInstance();
}

} // namespace

TEST_F(SavedGameTest, EventWindowsByWeekday)
{
    // At 22:00 local time two hours are left of the day.
    const long h2 = 7200;
    // The table adds plain days of 86400 s, so it suits a week without a clock change; the
    // daylight saving test covers the other weekends.
    const long day = 86400;
    // The countdowns are checked on days without the event too, where they give the rest of today:
    // the streak on Wednesday expects 7200. During an event they run to the end of its last day,
    // so Friday at 22:00 expects 7200 + 2 * 86400 = 180000 s for the streak.
    struct Case {
        int weekday;
        bool streak;
        long streakLeft;
        bool challenge;
        long challengeLeft;
        bool lucky;
        long luckyLeft;
    } cases[] = {
        {0, true, h2, false, h2, false, h2},            // Sunday
        {1, false, h2, true, h2 + day, false, h2},      // Monday
        {2, false, h2, true, h2, false, h2},            // Tuesday
        {3, false, h2, false, h2, true, h2 + day},      // Wednesday
        {4, false, h2, false, h2, true, h2},            // Thursday
        {5, true, h2 + 2 * day, false, h2, false, h2},  // Friday
        {6, true, h2 + day, false, h2, false, h2},      // Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weekday " + std::to_string(c.weekday));
        eng::Clock::setFixedTime(weekdayAt(c.weekday, 22));
        // Level 30 is high enough for all three events, so the weekday alone decides here.
        GameData* g = gameAtTopLevel(30);
        EXPECT_EQ(g->isWinStreakPeriodNow(), c.streak);
        EXPECT_EQ(g->isChallengePeriodNow(), c.challenge);
        EXPECT_EQ(g->isLuckyDayEnabled(), c.lucky);
        EXPECT_EQ(g->getWinStreakRemainTime(), c.streakLeft);
        EXPECT_EQ(g->getChallengeRemainTime(), c.challengeLeft);
        EXPECT_EQ(g->getLuckyDayRemainTime(), c.luckyLeft);
        // The achievement countdown runs to the end of the day on every weekday.
        EXPECT_EQ(g->getAchieveRemainTime(), h2);

        // Below each event's level nothing runs.
        g = gameAtTopLevel(15);
        EXPECT_FALSE(g->isWinStreakPeriodNow());
        EXPECT_FALSE(g->isLuckyDayEnabled());
        // 16 is the lowest top level with a streak; one level lower it was off even on a Friday.
        g = gameAtTopLevel(16);
        EXPECT_EQ(g->isWinStreakPeriodNow(), c.streak);
        // The challenge needs 30, so 29 keeps it closed on Monday and Tuesday as well.
        g = gameAtTopLevel(29);
        EXPECT_FALSE(g->isChallengePeriodNow());
    }
}

TEST_F(SavedGameTest, StreakCountdownFollowsTheCalendarAcrossDaylightSaving)
{
    // The streak weekend holds the Sunday clock change: 2.5 days less or more one hour.
    struct Case {
        // From Friday noon to the end of Sunday a calendar without a clock change gives 12 h + 2
        // days = 216000 s. The 23-hour Sunday in March makes it 212400, the 25-hour one in October
        // 219600. The rows need a local time zone that changes its clocks on those Sundays.
        int month, day;
        long left;
    } cases[] = {{3, 26, 2 * 86400 + 12 * 3600 - 3600}, {10, 29, 2 * 86400 + 12 * 3600 + 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        eng::Clock::setFixedTime(localAt(2027, c.month, c.day, 12));
        GameData* g = gameAtTopLevel(30);
        // Outside the streak the countdown would give only the rest of today, so a wrong weekday
        // has to stop the test before the comparison.
        ASSERT_TRUE(g->isWinStreakPeriodNow()) << "a Friday";
        EXPECT_EQ(g->getWinStreakRemainTime(), c.left);
    }
}

TEST_F(SavedGameTest, LuckyDayPeriodCountsTwentyWins)
{
    // The period starts at this stored time and lasts at most two days. Thursday 15:00 is 31 hours
    // later, so the stored start and its wins still count.
    const time_t wednesdayMorning = weekdayAt(3, 8);
    store().setString("ldlt", std::to_string(wednesdayMorning));
    store().setInt("ldwc", 19);
    eng::Clock::setFixedTime(weekdayAt(4, 15)); // Thursday
    GameData* g = gameAtTopLevel(40);
    EXPECT_TRUE(g->isLuckyDayEnabled());
    EXPECT_EQ(g->luckyDayLastTime, wednesdayMorning); // the period goes on

    // The win raises the count from 19 to 20, which ends the event although it is still Thursday.
    g->onLevelPass(40, 100, 1);
    EXPECT_EQ(g->luckyDayWinCount, 20);
    EXPECT_EQ(store().getInt("ldwc", 0), 20);
    EXPECT_FALSE(g->isLuckyDayEnabled());
    g->onLevelPass(41, 100, 1); // no more wins counted
    EXPECT_EQ(g->luckyDayWinCount, 20);

    // The next Wednesday is more than two days on: a new period with no wins.
    const time_t nextWednesday = weekdayAt(3, 9) + 7 * 86400;
    eng::Clock::setFixedTime(nextWednesday);
    // The question itself opens the new period: it stores the current time as the start and sets
    // the wins back to 0. The checks below therefore depend on this call coming first.
    EXPECT_TRUE(g->isLuckyDayEnabled());
    EXPECT_EQ(g->luckyDayWinCount, 0);
    EXPECT_EQ(store().getInt("ldwc", -1), 0);
    EXPECT_EQ(store().getString("ldlt", ""), std::to_string(nextWednesday));
}

TEST_F(SavedGameTest, LuckyDayPeriodStartedLateThursdayDoesNotReachSaturday)
{
    // No start is stored yet, so the first question begins a period at Thursday 23:00. Saturday
    // noon is only 37 hours later, which shows that the weekday is checked as well as the age of
    // the period.
    eng::Clock::setFixedTime(weekdayAt(4, 23));
    GameData* g = gameAtTopLevel(40);
    EXPECT_TRUE(g->isLuckyDayEnabled());
    EXPECT_EQ(g->luckyDayLastTime, weekdayAt(4, 23));
    eng::Clock::setFixedTime(weekdayAt(6, 12)); // within two days, but a Saturday
    EXPECT_FALSE(g->isLuckyDayEnabled());
}

TEST_F(SavedGameTest, NewChallengeDrawsAPage)
{
    const time_t now = weekdayAt(1, 10);
    eng::Clock::setFixedTime(now);
    // A fixed seed for rand() keeps the run repeatable.
    srand(7);
    GameData* g = gameAtTopLevel(40);
    bool seen[10] = {};
    // With ten equally likely pages, one given page would be missed by 200 draws with a chance of
    // 0.9^200, far below one in a million.
    for (int i = 0; i < 200; ++i) {
        g->resetChallenge();
        // These two are ASSERTs because the page is used as an index into seen; a page outside 0
        // to 9 must stop the test before the write.
        ASSERT_GE(g->challengePage, 0);
        ASSERT_LE(g->challengePage, 9);
        seen[g->challengePage] = true;
    }
    EXPECT_EQ(std::count(seen, seen + 10, true), 10);
    // Loading again shows that the last draw was saved. The default -2 is neither a page nor the
    // -1 of an ended challenge, so a missing key cannot match.
    g = reopen();
    EXPECT_EQ(g->challengePage, store().getInt("chalpage", -2));
    EXPECT_EQ(g->challengeIndex, 1);
    EXPECT_EQ(g->challengeFlower, 3);
    EXPECT_EQ(g->challengeLastTime, now);
}

// A challenge ends in one of two ways: passing position 8 leaves the index at 9, losing the last
// flower puts it back to 1. Both set the page to -1, leave no flowers and stamp the time.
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
    // The index stands at 2 after the first pass; these six passes bring it to 8 and the challenge
    // is still open.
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
    // A stored time of 0 makes it visible that the first two losses stamp nothing and only the end
    // does.
    store().setString("chaltime", "0");
    g = gameAtTopLevel(40);
    // The flowers go 3 to 2 with this loss, 2 to 1 with the restart below, and 1 to 0 with the
    // second loss.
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
    // The index is still 1 from the ending above, so position 1 is the one that can fail next.
    store().setInt("chalflower", 1);
    g = gameAtTopLevel(40);
    g->decChallengeFlower();
    g->onChallengeLevelFail(1);
    EXPECT_EQ(g->challengePage, -1);

    g->setLastChallengeShowTime(now);
    g->setLastChallengeShowTime(now - 100); // earlier: ignored
    EXPECT_EQ(reopen()->lastChallengeShowTime, now);
}

// A refill either does all of it, taking the price, drawing a page and giving three flowers, or
// leaves coins, challenge, stored time and listener untouched.
TEST_F(SavedGameTest, ChallengeRefillPaysForANewChallengeOrChangesNothing)
{
    const time_t now = weekdayAt(1, 10);
    eng::Clock::setFixedTime(now);
    store().setInt("chalpage", -1);
    store().setInt("chalindex", 1);
    store().setInt("chalflower", 0);
    store().setString("chaltime", std::to_string(now - 3600));
    store().setInt("coin", 499);
    GameData* g = gameAtTopLevel(40);
    std::vector<int> heard;
    g->coinListener = [&](int coins) { heard.push_back(coins); };

    EXPECT_FALSE(g->refillChallenge(500));
    EXPECT_EQ(g->coin, 499);
    EXPECT_EQ(g->challengePage, -1);
    EXPECT_EQ(g->challengeFlower, 0);
    EXPECT_EQ(store().getString("chaltime", ""), std::to_string(now - 3600));
    EXPECT_TRUE(heard.empty());

    // One more coin makes 500, exactly the price, and that is enough. Clearing the list drops the
    // call caused by this coin.
    g->plusCoin(1);
    heard.clear();
    EXPECT_TRUE(g->refillChallenge(500));
    // Paying calls the listener once, with the balance after the payment.
    EXPECT_EQ(heard, std::vector<int>{0});
    // The checks run on a reloaded object, so both the payment and the new challenge must have
    // reached the store.
    g = reopen();
    EXPECT_EQ(g->coin, 0);
    EXPECT_GE(g->challengePage, 0);
    EXPECT_EQ(g->challengeIndex, 1);
    EXPECT_EQ(g->challengeFlower, 3);
    EXPECT_EQ(g->challengeLastTime, now);
}

TEST_F(SavedGameTest, PiggyBankFillCapAndEmptying)
{
    const time_t filled = weekdayAt(2, 10);
    eng::Clock::setFixedTime(filled);
    // Ten coins short of the capacity: adding 30 would give 5020 and is cut to 5000, and that
    // moment is stored as the fill time.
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
    // The amount cannot grow, yet the listener is called again, hence two entries of 5000 below.
    // Keeping the first fill time matters because the three days until emptying count from it.
    g->plusPiggyCoin(100); // already full: the fill time stays
    EXPECT_EQ(g->piggyCoin, 5000);
    EXPECT_EQ(g->piggyFullTime, filled);
    EXPECT_EQ(heard, (std::vector<int>{5000, 5000}));

    // 259200 s are three days. One second before that the coins stay, and at exactly three days
    // refreshPiggyBank() empties the bank.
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
    // The entries come from +30, +100, the emptying after three days, +700 and the purchase. The
    // call with -20 and the refresh that came too early added none.
    EXPECT_EQ(heard, (std::vector<int>{5000, 5000, 0, 700, 0}));

    g->plusPiggyCoin(2147483000); // huge amounts cap at the capacity
    EXPECT_EQ(g->piggyCoin, 5000);
}

// Five a day: 5, 4, 3, 2, 1, 0 and 0, then 5 again on the next local day.
static void watchAllCoinVideos(GameData* g, const char* when)
{
    SCOPED_TRACE(when);
    std::vector<int> counts;
    // Each round reads the count before it uses up a video. Rounds six and seven show that a click
    // at 0 leaves the count at 0.
    for (int i = 0; i < 7; ++i) {
        counts.push_back(g->getTodayAvailableAds());
        g->setTodayAdsClick();
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 4, 3, 2, 1, 0, 0}));
}

// The day of the videos is remembered as its local midnight, so a new day is a matter of the
// calendar and not of 86400 s gone by. The rows sit close to midnight and on days of 23 and 25
// hours, where the two differ.
TEST_F(SavedGameTest, CoinVideosFivePerLocalDay)
{
    struct Case {
        const char* name;
        time_t watched; // all five watched then
        time_t sameDay; // later that day: none left
        time_t nextDay; // five again
        time_t midnight; // stored as the day of the videos
    } cases[] = {
        {"plain day", localAt(2027, 1, 5, 9), localAt(2027, 1, 5, 23, 59, 59), localAt(2027, 1, 6, 0, 0, 0),
         localAt(2027, 1, 5, 0)},
        // 28 March 2027 has 23 hours: its midnight is only 82800 s before the next one.
        {"23-hour day", localAt(2027, 3, 28, 10), localAt(2027, 3, 28, 23, 30), localAt(2027, 3, 29, 0, 30),
         localAt(2027, 3, 28, 0)},
        {"day before the 23-hour day", localAt(2027, 3, 27, 23), localAt(2027, 3, 27, 23, 59), localAt(2027, 3, 28, 0, 5),
         localAt(2027, 3, 27, 0)},
        // 31 October 2027 has 25 hours: 23:30 is 24.5 h after its midnight and still that day.
        {"25-hour day", localAt(2027, 10, 31, 1), localAt(2027, 10, 31, 23, 30), localAt(2027, 11, 1, 0, 10),
         localAt(2027, 10, 31, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty store, or the count and day of the row before would carry over.
        // It is put in place before reopen() so that the new object uses it.
        eng::Store::setInstance(eng::Store::createInMemory());
        GameData* g = reopen();
        eng::Clock::setFixedTime(c.watched);
        watchAllCoinVideos(g, "watched");
        EXPECT_EQ(store().getInt("DailyAds_Video", 0), static_cast<int>(c.midnight));
        eng::Clock::setFixedTime(c.sameDay);
        EXPECT_EQ(g->getTodayAvailableAds(), 0);
        eng::Clock::setFixedTime(c.nextDay);
        EXPECT_EQ(g->getTodayAvailableAds(), 5);
        // All five can be used up again, so the new day really restarts the counter.
        watchAllCoinVideos(g, "next day");
    }
}

TEST_F(SavedGameTest, CoinVideosOfADayStillToComeLeaveNoneUntilThatDay)
{
    GameData* g = reopen();
    eng::Clock::setFixedTime(localAt(2027, 1, 9, 10));
    g->setTodayAdsClick();
    g->setTodayAdsClick(); // three left on the 9th
    // The clock set back two days and then to the evening before: none, not five more.
    for (time_t before : {localAt(2027, 1, 7, 10), localAt(2027, 1, 8, 23, 59, 59)}) {
        eng::Clock::setFixedTime(before);
        EXPECT_EQ(g->getTodayAvailableAds(), 0);
    }
    // The two clicks left three of the five. That they are still three shows that asking on the
    // earlier days did not replace the stored day or its count.
    eng::Clock::setFixedTime(localAt(2027, 1, 9, 0, 0, 1));
    EXPECT_EQ(g->getTodayAvailableAds(), 3) << "that day's count again once it comes";
    eng::Clock::setFixedTime(localAt(2027, 1, 10, 8));
    EXPECT_EQ(g->getTodayAvailableAds(), 5);
}

// The rows give the rule: none at top level 5, more than 150 s of pause from 6 to 30, more than 90
// s from 31 to 100, and above 100 no pause at all. The limits are strict, so 150 s is too early
// and 151 s is enough.
TEST_F(SavedGameTest, InterstitialPaceByTopLevel)
{
    platformtest::RecordingHost host;
    host.answers[HostMethodId::AdsController_hasInterstitial] = HostValue(true);
    const time_t last = weekdayAt(2, 10);
    struct Case {
        int top;
        long after; // seconds since the last interstitial
        bool ready;
        bool shown;
    } cases[] = {
        {5, 100000, true, false}, {6, 151, true, true},   {20, 150, true, false},
        {20, 151, true, true},    {20, 151, false, false}, {30, 151, true, true},
        {31, 90, true, false},    {50, 91, true, true},    {100, 91, true, true},
        {101, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + " after " + std::to_string(c.after));
        // Written again for each row because a row that shows an interstitial moves this time on.
        store().setInt("intadlasttime", static_cast<int>(last));
        host.answers[HostMethodId::AdsController_hasInterstitial] = HostValue(c.ready);
        eng::Clock::setFixedTime(last + c.after);
        GameData* g = gameAtTopLevel(c.top);
        // A yes also stores the current time up to level 100, so the question is asked just once
        // per row. In the row for 101 the answer is yes even though the host reports no
        // interstitial ready.
        EXPECT_EQ(g->canShowIntAd(), c.shown);
        // A paced interstitial restarts the pause; above level 100 nothing is stamped.
        const bool stamped = c.shown && c.top <= 100;
        EXPECT_EQ(store().getInt("intadlasttime", 0), static_cast<int>(stamped ? last + c.after : last));
    }
}

TEST_F(SavedGameTest, FriendUnlocks)
{
    // The rows stand on both sides of the steps: the second friend comes with top level 6, the
    // third with 51 and the fourth with 101.
    struct Case {
        int top;
        int unlocked;
    } cases[] = {{1, 1}, {5, 1}, {6, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}, {301, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(gameAtTopLevel(c.top)->getUnlockedFriendCount(), c.unlocked) << c.top;

    GameData* g = gameAtTopLevel(51);
    int index = -1;
    // Passing level 100 makes 101 the top level, which brings the fourth friend, index 3 when
    // counted from 0.
    EXPECT_TRUE(g->isFriendUnlockLevel(100, &index));
    EXPECT_EQ(index, 3);
    // Level 0 counts as the unlock of the first friend, and a caller that does not need the index
    // may pass null.
    EXPECT_TRUE(g->isFriendUnlockLevel(0, nullptr));
    EXPECT_FALSE(g->isFriendUnlockLevel(99, &index));
    // A no leaves the caller's index as it was, here the 3 from the earlier call.
    EXPECT_EQ(index, 3);

    g->setLastFriendUnlockLevel(500); // clamped to the top level
    EXPECT_EQ(store().getInt("lful", 0), 51);
    g->setLastFriendUnlockLevel(-3);
    EXPECT_EQ(store().getInt("lful", -1), 0);
}

TEST_F(SavedGameTest, GiftAndLoginCounters)
{
    // This is the last second of the offer; one second later it is closed.
    eng::Clock::setFixedTime(1588400664);
    GameData* g = reopen();
    EXPECT_TRUE(g->hasGiftReward());
    g->claimGift();
    EXPECT_FALSE(g->hasGiftReward());
    // The stored claim is taken back so that the end of the offer is the reason for the no.
    store().setInt("claim_gift1", 0);
    eng::Clock::setFixedTime(1588400665); // the offer is over
    EXPECT_FALSE(g->hasGiftReward());

    EXPECT_TRUE(g->isFirstLoginFacebook());
    // The key counts logins and is no mere flag: two calls store 2, and anything above 0 ends the
    // first login.
    g->setLoginFacebookSuccess();
    g->setLoginFacebookSuccess();
    EXPECT_FALSE(g->isFirstLoginFacebook());
    EXPECT_EQ(store().getInt("auth_user_login_totals", 0), 2);

    // Days run from 0 to 6. The setter ignores a day outside that range and keeps the 4; it does
    // not move it to the nearest limit.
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

TEST_F(SavedGameTest, ShownStampsKeepTheLaterTimeOrOverwrite)
{
    GameData* g = reopen();
    // Pairs each setter with its field and store key through pointers to members, so that one loop
    // can test all six. onlyLater marks the setters that ignore a time earlier than the one they
    // hold.
    struct Stamp {
        const char* key;
        void (GameData::*set)(time_t);
        time_t GameData::*field;
        bool onlyLater;
    } stamps[] = {
        {"streaktime", &GameData::setLastWinStreakShowTime, &GameData::lastWinStreakShowTime, true},
        {"ldst", &GameData::setLuckyDayShowTime, &GameData::luckyDayShowTime, true},
        {"chalshow", &GameData::setLastChallengeShowTime, &GameData::lastChallengeShowTime, true},
        {"questtime", &GameData::setLastAchieveTime, &GameData::lastAchieveTime, false},
        {"lqst", &GameData::setLastQuestShowTime, &GameData::lastQuestShowTime, false},
        {"laref", &GameData::setLastAchieveRefreshTime, &GameData::lastAchieveRefreshTime, false},
    };
    // The later time is set first and the earlier one second: a setter with onlyLater keeps
    // 1700000500, the others end at 1700000000. The store holds the times as decimal strings.
    for (const Stamp& s : stamps) {
        SCOPED_TRACE(s.key);
        (g->*s.set)(1700000500);
        (g->*s.set)(1700000000);
        const time_t kept = s.onlyLater ? 1700000500 : 1700000000;
        EXPECT_EQ(g->*s.field, kept);
        EXPECT_EQ(store().getString(s.key, ""), std::to_string(kept));
    }
}
