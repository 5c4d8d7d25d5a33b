/*
 * Checks how GameData loads, changes and saves the player's progress: defaults, won and lost
 * levels, coins, boosters, repairs at start-up, and the copies kept by the host and the cloud.
 * Tests fill the store first, let a new GameData load it, then act and compare fields with stored
 * keys, so that a change made only in memory is noticed. Deleting the instance and fetching it
 * again plays the part of restarting the game. Listeners are attached to one instance and have to
 * be set again after a reload.
 */
#include "SavedGameFixture.h"
#include "platform/FHelper.h"
#include "platform/HostState.h"
#include "platform/RecordingHost.h"
#include "engine/platform/SqliteStore.h"
#include "support/TempDir.h"

#include <climits>
#include <string>
#include <vector>

using modeltest::SavedGameTest;
using modeltest::weekdayAt;

namespace {

// Lets the loops go through booster types by number, including numbers such as -1 or 1000 that own
// no count.
BoosterType booster(int t) { return static_cast<BoosterType>(t); }

} // namespace

TEST_F(SavedGameTest, FreshInstallStartsWithTheDefaults)
{
    GameData* g = GameData::getInstance();
    EXPECT_EQ(g->topLevel, 1);
    EXPECT_EQ(g->topLevelRetryCount, 0);
    EXPECT_EQ(g->coin, 1000);
    for (int t = 0; t < kOwnedBoosterTypes; ++t)
        EXPECT_EQ(g->getBoosterCount(booster(t)), 2) << "booster " << t;
    EXPECT_EQ(g->piggyCoin, 0);
    EXPECT_EQ(g->getLevelStar(1), 0);
    EXPECT_EQ(g->getLevelMaxScore(1), 0);
    EXPECT_EQ(g->getCurWinStreak(), 0);
    EXPECT_FALSE(g->isNoAds());
    EXPECT_TRUE(g->firstLevelShow);
    EXPECT_EQ(g->lastBonusLevel, 0);
    EXPECT_EQ(g->lastEnergyTime, 0);
    EXPECT_EQ(g->lastWatchVideoTime, 0);
    EXPECT_EQ(g->loginSequenceDay, 0);
    EXPECT_EQ(g->lastLoginTime, 0);
    // Page -1 stands for no running challenge; index and flowers are 0 until one is started.
    EXPECT_EQ(g->challengePage, -1);
    EXPECT_EQ(g->challengeIndex, 0);
    EXPECT_EQ(g->challengeFlower, 0);
    EXPECT_FALSE(g->oneTimePurchased[0]);
    EXPECT_FALSE(g->oneTimePurchased[1]);
    EXPECT_EQ(g->luckyDayWinCount, 0);
    EXPECT_EQ(g->lastFriendUnlockLevel, 0);
    EXPECT_EQ(g->petStage, 0);
    EXPECT_EQ(g->petStar, 0);
    EXPECT_EQ(g->petHunger, 0);
    EXPECT_EQ(g->getPetStage1(), 0);
    EXPECT_TRUE(g->isFirstLoginFacebook());
    // Reading a fresh install writes nothing.
    EXPECT_FALSE(store().has("toplevel"));
    EXPECT_FALSE(store().has("coin"));
}

// One row of LevelPassTable: the members up to hungerBefore describe the state before the pass,
// the others what one onLevelPass() must leave. The retry count has no member for the state
// before, since every row starts with 4; an expected 0 means it was reset, 4 that it was kept.
struct LevelPassCase {
    const char* name;
    int weekday;
    int topBefore;
    int level;
    int oldStars;
    int stars;
    int petStarBefore;
    int hungerBefore;
    // expected
    int top;
    int streak;
    int retry;
    int levelStars;
    int petStage;
    int petStar;
    int hunger;
    int luckyWins;
};

TEST_F(SavedGameTest, LevelPassTable)
{
    // Passing the top level raises it by one and clears the retries. The streak grows only from
    // Friday to Sunday and with a new top level of at least 16. The pet gets just the stars gained
    // over the old result: with 149 stars, going from 1 to 3 gives 151, so one stage of 150 is
    // complete and 1 is left. The mood is petHunger: 3 stars add 2, 2 stars add 1, fewer take 1,
    // within 0 to 6.
    const LevelPassCase cases[] = {
        // name, wday, top, level, old, stars, pstar, mood -> top, streak, retry, stars, stage, pstar, mood, ldwc
        {"top 15 on Friday raises the streak", 5, 15, 15, 0, 3, 0, 0, 16, 1, 0, 3, 0, 3, 2, 0},
        {"top 15 on Saturday raises the streak", 6, 15, 15, 0, 2, 0, 0, 16, 1, 0, 2, 0, 2, 1, 0},
        {"top 15 on Sunday raises the streak", 0, 15, 15, 0, 2, 0, 0, 16, 1, 0, 2, 0, 2, 1, 0},
        {"top 15 on Wednesday: no streak, a lucky-day win", 3, 15, 15, 0, 3, 0, 0, 16, 0, 0, 3, 0, 3, 2, 1},
        {"top 14 on Friday: new top 15 is too low", 5, 14, 14, 0, 3, 0, 0, 15, 0, 0, 3, 0, 3, 2, 0},
        {"below the top on Friday: top, retry, streak kept", 5, 20, 10, 1, 2, 0, 0, 20, 0, 4, 2, 0, 1, 1, 0},
        {"1 to 3 stars with 149 pet stars: next stage, 1 left", 1, 20, 12, 1, 3, 149, 0, 20, 0, 4, 3, 1, 1, 2, 0},
        {"fewer stars than before: stars and pet kept", 1, 20, 12, 3, 2, 40, 2, 20, 0, 4, 3, 0, 40, 3, 0},
        {"1 star lowers the mood, not below 0", 1, 20, 12, 0, 1, 0, 0, 20, 0, 4, 1, 0, 1, 0, 0},
        {"1 star lowers the mood by 1", 1, 20, 12, 0, 1, 0, 4, 20, 0, 4, 1, 0, 1, 3, 0},
        {"3 stars raise the mood by 2, not above 6", 1, 20, 12, 0, 3, 0, 5, 20, 0, 4, 3, 0, 3, 6, 0},
        {"0 stars lower the mood", 1, 20, 12, 0, 0, 0, 3, 20, 0, 4, 0, 0, 0, 2, 0},
        {"stars above 3 count as 3", 1, 20, 12, 0, 7, 0, 0, 20, 0, 4, 3, 0, 3, 2, 0},
    };
    for (const LevelPassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A store per row keeps stars, pet and wins of one row out of the next. It is filled
        // before reopen(), which loads the values.
        eng::Store::setInstance(eng::Store::createInMemory());
        eng::Clock::setFixedTime(weekdayAt(c.weekday, 10));
        store().setInt("toplevel", c.topBefore);
        store().setInt("retrycount", 4);
        store().setInt("star" + std::to_string(c.level), c.oldStars);
        store().setInt("score" + std::to_string(c.level), 500);
        store().setInt("pstar", c.petStarBefore);
        store().setInt("phunger", c.hungerBefore);
        GameData* g = reopen();
        // Marks a level as being played; the pass must take the mark away again.
        g->enterGame();

        g->onLevelPass(c.level, 900, c.stars);

        // The defaults in these checks are mostly values that cannot be right, here true and below
        // -1, so a key that was never written fails as well.
        EXPECT_FALSE(store().getBool("ingame", true));
        EXPECT_EQ(g->topLevel, c.top);
        EXPECT_EQ(store().getInt("toplevel", -1), c.top);
        EXPECT_EQ(g->getCurWinStreak(), c.streak);
        EXPECT_EQ(g->topLevelRetryCount, c.retry);
        EXPECT_EQ(store().getInt("retrycount", -1), c.retry);
        EXPECT_EQ(g->getLevelStar(c.level), c.levelStars);
        // 900 beats the stored 500 in every row, also where the stars are fewer than before: score
        // and stars are kept as separate bests.
        EXPECT_EQ(g->getLevelMaxScore(c.level), 900);
        EXPECT_EQ(g->petStage, c.petStage);
        // Here the default is 0, so a stage key that was not written counts as stage 0.
        EXPECT_EQ(store().getInt("pstage", 0), c.petStage);
        EXPECT_EQ(g->petStar, c.petStar);
        EXPECT_EQ(store().getInt("pstar", -1), c.petStar);
        EXPECT_EQ(g->petHunger, c.hunger);
        EXPECT_EQ(store().getInt("phunger", -1), c.hunger);
        EXPECT_EQ(g->luckyDayWinCount, c.luckyWins);
    }
}

TEST_F(SavedGameTest, BestScoreOnlyRisesAndStreakEndsOnFailOrRestart)
{
    // A Friday and a top level above 16, so that passes of the top level count for the streak.
    eng::Clock::setFixedTime(weekdayAt(5));
    store().setInt("toplevel", 20);
    GameData* g = reopen();
    g->onLevelPass(20, 800, 2);
    g->onLevelPass(21, 700, 2);
    EXPECT_EQ(g->getCurWinStreak(), 2);
    // Level 20 is now below the top, so this only replays it: 300 points and 1 star must not
    // replace 800 and 2.
    g->onLevelPass(20, 300, 1);
    EXPECT_EQ(g->getLevelMaxScore(20), 800);
    EXPECT_EQ(g->getLevelStar(20), 2);

    g->enterGame();
    EXPECT_TRUE(store().getBool("ingame", false));
    // Losing a level ends the streak and also takes the mark of a level being played away.
    g->onLevelFail(22);
    EXPECT_EQ(g->getCurWinStreak(), 0);
    EXPECT_FALSE(store().getBool("ingame", true));

    // The two passes made 22 the top level, so the streak starts again from 1.
    g->onLevelPass(22, 100, 1);
    EXPECT_EQ(g->getCurWinStreak(), 1);
    g->enterGame();
    // Clearing the streak does the same two things as a loss, because a restart gives up the level
    // being played.
    g->clearCurWinStreak();
    EXPECT_EQ(g->getCurWinStreak(), 0);
    EXPECT_FALSE(store().getBool("ingame", true));
}

TEST_F(SavedGameTest, StartUpEndsALevelLeftByKillingTheGame)
{
    // The mark still being set at start-up means that the game stopped in the middle of a level.
    // That counts as a loss, so the streak of 5 goes.
    store().setBool("ingame", true);
    store().setInt("wincount", 5);
    // The returned object is not needed; building it does the work that is checked in the store.
    reopen();
    EXPECT_FALSE(store().getBool("ingame", true));
    EXPECT_EQ(store().getInt("wincount", -1), 0);

    // A level left normally keeps the streak over a restart of the game.
    store().setInt("wincount", 3);
    EXPECT_EQ(reopen()->getCurWinStreak(), 3);
}

TEST_F(SavedGameTest, StartUpEmptiesAPiggyBankFullForThreeDays)
{
    const time_t now = weekdayAt(2);
    eng::Clock::setFixedTime(now);
    // Two conditions must hold for emptying: the bank is at its capacity of 5000 and the fill time
    // lies at least 259200 s back. The third row has a fill time that is old enough but lacks one
    // coin, so nothing is taken.
    struct Case {
        int coins;
        time_t fullSince;
        int expected;
    } cases[] = {
        {5000, now - 259200, 0},    // exactly three days full
        {5000, now - 259199, 5000}, // a second short
        {4999, now - 999999, 4999}, // never full
    };
    for (const Case& c : cases) {
        store().setInt("pcoin", c.coins);
        store().setString("pft", std::to_string(c.fullSince));
        GameData* g = reopen();
        EXPECT_EQ(g->piggyCoin, c.expected);
        // The emptying at start-up is written back, so the next start does not find the old
        // amount.
        EXPECT_EQ(store().getInt("pcoin", -1), c.expected);
    }
}

// A stored value of the wrong type gives the default, while a number out of range mostly moves to
// the nearest limit: 500 pet stars become 150, 7 level stars 3 and login day 12 becomes 6.
TEST_F(SavedGameTest, StoredValuesAreClampedOrDefaultedWhenRead)
{
    store().setInt("booster3", -7);
    store().setInt("booster4", -1);
    store().setString("coin", "lots");       // wrong type: the default
    store().setBool("toplevel", true);       // wrong type: the default
    store().setInt("pstar", 500);
    store().setInt("phunger", -4);
    store().setInt("star5", 7);
    store().setInt("star6", -2);
    store().setInt("loginday", 12);
    // The login day is kept only together with a login time, so this one is needed for the clamped
    // day to be seen.
    store().setString("logintime", "1700000000");
    // Text that is no number reads as time 0.
    store().setString("lasttime", "not a time");
    GameData* g = reopen();
    EXPECT_EQ(g->getBoosterCount(BoosterType::StartDoublePlanes), 0);
    EXPECT_EQ(g->boosterCount[3], 0);
    EXPECT_EQ(g->getBoosterCount(BoosterType::Hammer), 0);
    // -1 is the one negative count that stays in the field, whereas -7 became 0. getBoosterCount()
    // shows both as 0, so code that reads the field directly has to expect -1.
    EXPECT_EQ(g->boosterCount[4], -1);
    EXPECT_EQ(g->coin, 1000);
    EXPECT_EQ(g->topLevel, 1);
    EXPECT_EQ(g->petStar, 150);
    EXPECT_EQ(g->petHunger, 0);
    EXPECT_EQ(g->getLevelStar(5), 3);
    EXPECT_EQ(g->getLevelStar(6), 0);
    EXPECT_EQ(g->loginSequenceDay, 6);
    EXPECT_EQ(g->lastLoginTime, 1700000000);
    EXPECT_EQ(g->lastEnergyTime, 0);

    // A login day without a stored login time starts again at 0.
    store().remove("logintime");
    store().setInt("loginday", 4);
    EXPECT_EQ(reopen()->loginSequenceDay, 0);

    // A stored -1 counts as none when boosters are added.
    store().setInt("booster4", -1);
    g = reopen();
    // Adding starts from 0 and not from -1, so the result is 2 and not 1.
    g->plusBoosterCount(BoosterType::Hammer, 2);
    EXPECT_EQ(g->getBoosterCount(BoosterType::Hammer), 2);
}

TEST_F(SavedGameTest, CoinsNeverGoNegativeNorWrap)
{
    GameData* g = GameData::getInstance();
    std::vector<int> heard;
    g->coinListener = [&](int coins) { heard.push_back(coins); };
    // From the default of 1000 the calls give 300, then 0 instead of -4700, then INT_MAX, and
    // INT_MAX again where a plain int sum would overflow.
    g->plusCoin(-700);
    g->plusCoin(-5000);
    g->plusCoin(INT_MAX);
    g->plusCoin(INT_MAX);
    // The listener hears every call with the resulting balance, even the last one, which changes
    // nothing.
    EXPECT_EQ(heard, (std::vector<int>{300, 0, INT_MAX, INT_MAX}));
    EXPECT_EQ(store().getInt("coin", -1), INT_MAX);
    // INT_MAX + INT_MIN is -1, which is below 0 and so becomes 0.
    g->plusCoin(INT_MIN);
    EXPECT_EQ(g->coin, 0);
}

TEST_F(SavedGameTest, TheFirstLoginGiftIsPaidOnce)
{
    GameData* g = GameData::getInstance();
    std::vector<int> heard;
    g->coinListener = [&](int coins) { heard.push_back(coins); };
    // The payment and the login count happen in one call: 1000 + 500 coins and one login. The
    // count is what refuses the second payment.
    EXPECT_TRUE(g->payFirstLoginGift(500));
    EXPECT_FALSE(g->isFirstLoginFacebook());
    EXPECT_FALSE(g->payFirstLoginGift(500)) << "a second gift dialog pays nothing";
    EXPECT_EQ(heard, (std::vector<int>{1500}));
    EXPECT_EQ(reopen()->coin, 1500);
    // Still 1: the refused call counts no login.
    EXPECT_EQ(store().getInt("auth_user_login_totals", 0), 1);
}

TEST_F(SavedGameTest, BoosterOperations)
{
    GameData* g = GameData::getInstance();
    int calls[kOwnedBoosterTypes] = {};
    // Each type gets a listener of its own, so a call for the wrong type would show. t is copied
    // into the lambda because the loop variable is gone when the listener runs.
    for (int t = 0; t < kOwnedBoosterTypes; ++t)
        g->boosterListener[t] = [&calls, t] { ++calls[t]; };

    // The default of 2 allows two of these three calls to take effect.
    g->decBoosterCount(BoosterType::Bomb);
    g->decBoosterCount(BoosterType::Bomb);
    g->decBoosterCount(BoosterType::Bomb); // at 0: nothing, no listener
    EXPECT_EQ(g->getBoosterCount(BoosterType::Bomb), 0);
    EXPECT_EQ(store().getInt("booster7", -1), 0);
    EXPECT_EQ(calls[7], 2);

    g->plusBoosterCount(BoosterType::Cross, 3);
    g->plusBoosterCount(BoosterType::Cross, 0);  // nothing
    g->plusBoosterCount(BoosterType::Cross, -2); // nothing
    g->plusBoosterCount(BoosterType::None, 5);   // type 0 is never added to
    // The count is 2 + 3 = 5 here, so the sum would overflow; it stops at INT_MAX.
    g->plusBoosterCount(BoosterType::Cross, INT_MAX);
    EXPECT_EQ(g->getBoosterCount(BoosterType::Cross), INT_MAX);
    EXPECT_EQ(g->getBoosterCount(BoosterType::None), 2);
    // Just the calls with 3 and INT_MAX reached the listener; those with 0 and -2 changed nothing
    // and stayed silent.
    EXPECT_EQ(calls[6], 2);
    EXPECT_EQ(calls[0], 0);

    // Types without an owned count (9, the free gifts, garbage) do nothing at all.
    for (int t : {-1, 9, 10, 13, 1000}) {
        EXPECT_EQ(g->getBoosterCount(booster(t)), 0) << t;
        g->plusBoosterCount(booster(t), 1);
        g->decBoosterCount(booster(t));
        // The calls must not leave a key behind either, such as booster9.
        EXPECT_FALSE(store().has("booster" + std::to_string(t))) << t;
    }
}

TEST_F(SavedGameTest, EveryWriteLandsInTheStoreAtOnce)
{
    // The folder goes when dir leaves its scope, and the store uses a file in it. That is why the
    // test ends by closing that store.
    fwtest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    eng::Store::setInstance(eng::SqliteStore::open(path));
    // A fixed Friday lets both passes count for the streak and keeps the videos on one day up to
    // the end of the test.
    eng::Clock::setFixedTime(weekdayAt(5, 9));
    store().setInt("toplevel", 30);
    GameData* g = reopen();
    // Together the two passes move the top level from 30 to 32, the streak to 2 and the pet stars
    // to 3 + 1 = 4.
    g->onLevelPass(30, 1234, 3);
    g->onLevelPass(31, 99, 1);
    // Has to come after the passes, because passing the top level sets the retries to 0.
    g->plusTopLevelRetryCount();
    g->plusCoin(-250);
    g->decBoosterCount(BoosterType::Hammer);
    g->plusBoosterCount(BoosterType::Rainbow, 5);
    g->setNoAds();
    g->setOneTimePurchased(1);
    g->setLastEnergyTime(2000000000);
    g->setLastEnergyTime(1900000000); // earlier: ignored
    g->setLastWatchVideoTime(1800000000);
    g->setLastWatchVideoTime(1700000000); // earlier: ignored
    g->clearFirstLevelShow();
    g->setLastBonusLevel(20);
    g->setLastBonusLevel(10); // lower: ignored
    g->plusPetHunger(2);
    g->setPetStage1(4);
    g->setLoginSequenceDay(3);
    g->setLastLoginTime(1700000000);
    g->plusPiggyCoin(120);
    g->setLastFriendUnlockLevel(5);
    g->setLastWinStreakShowTime(1700000100);
    g->setLuckyDayShowTime(1700000200);
    g->setLastAchieveTime(1700000300);
    g->setLastQuestShowTime(1700000400);
    g->setLastAchieveRefreshTime(1700000500);
    g->setLastChallengeShowTime(1700000600);
    g->claimGift();
    g->setLoginFacebookSuccess();
    g->setTodayAdsClick();

    // Committed in the file while the game still runs: a second connection reads them...
    {
        // A second connection to an SQLite file sees only what the first has committed, so a write
        // still waiting in an open transaction would be missed here.
        auto other = eng::SqliteStore::open(path);
        // Reading anything but the real file would prove nothing, so the test stops if the store
        // is not persistent.
        ASSERT_TRUE(other->isPersistent());
        EXPECT_EQ(other->getInt("toplevel", 0), 32);
        EXPECT_EQ(other->getInt("coin", 0), 750);
        EXPECT_EQ(other->getInt("booster8", 0), 7);
        EXPECT_EQ(other->getInt("star30", 0), 3);
        EXPECT_EQ(other->getString("lasttime", ""), "2000000000");
        EXPECT_EQ(other->getInt("lastbonus", 0), 20); // never flushed, still committed
        EXPECT_EQ(other->getInt("DailyTotalAds_Video", 0), 4); // not flushed either
        EXPECT_EQ(other->getInt("claim_gift1", 0), 1);
        EXPECT_EQ(other->getInt("auth_user_login_totals", 0), 1);
    }
    // ...and the next start of the game, on the file opened again, finds every value.
    delete g;
    // The old object is already deleted, so the values found below can come only from the file.
    eng::Store::setInstance(eng::SqliteStore::open(path));

    g = GameData::getInstance();
    EXPECT_EQ(g->topLevel, 32);
    EXPECT_EQ(g->topLevelRetryCount, 1);
    EXPECT_EQ(g->getCurWinStreak(), 2);
    EXPECT_EQ(g->getLevelStar(30), 3);
    EXPECT_EQ(g->getLevelMaxScore(30), 1234);
    EXPECT_EQ(g->getLevelStar(31), 1);
    EXPECT_EQ(g->coin, 750);
    // Hammer started at the default 2 and lost one; Rainbow, stored as booster8, went from 2 to 7.
    EXPECT_EQ(g->getBoosterCount(BoosterType::Hammer), 1);
    EXPECT_EQ(g->getBoosterCount(BoosterType::Rainbow), 7);
    EXPECT_TRUE(g->isNoAds());
    EXPECT_FALSE(g->oneTimePurchased[0]);
    EXPECT_TRUE(g->oneTimePurchased[1]);
    EXPECT_EQ(g->lastEnergyTime, 2000000000);
    EXPECT_EQ(g->lastWatchVideoTime, 1800000000);
    EXPECT_FALSE(g->firstLevelShow);
    EXPECT_EQ(g->lastBonusLevel, 20);
    EXPECT_EQ(g->petStar, 4);
    EXPECT_EQ(g->petHunger, 3); // +2 (3 stars), -1 (1 star), +2
    EXPECT_EQ(g->getPetStage1(), 4);
    EXPECT_EQ(g->loginSequenceDay, 3);
    EXPECT_EQ(g->lastLoginTime, 1700000000);
    EXPECT_EQ(g->piggyCoin, 120);
    EXPECT_EQ(g->lastFriendUnlockLevel, 5);
    EXPECT_EQ(g->lastWinStreakShowTime, 1700000100);
    EXPECT_EQ(g->luckyDayShowTime, 1700000200);
    EXPECT_EQ(g->lastAchieveTime, 1700000300);
    EXPECT_EQ(g->lastQuestShowTime, 1700000400);
    EXPECT_EQ(g->lastAchieveRefreshTime, 1700000500);
    EXPECT_EQ(g->lastChallengeShowTime, 1700000600);
    EXPECT_FALSE(g->isFirstLoginFacebook());
    // The clock has not moved since the one click, so four of the five videos are left on the same
    // day.
    EXPECT_EQ(g->getTodayAvailableAds(), 4);
    // Close the file before its folder goes.
    delete g;
    // Putting another store in place lets go of the SQLite one, and with it the open file.
    eng::Store::setInstance(eng::Store::createInMemory());
}

TEST_F(SavedGameTest, CloudCopyGetsEachChangeOnlyWhileLoggedIn)
{
    platformtest::RecordingHost host;
    store().setInt("toplevel", 3);
    GameData* g = reopen();
    // g is captured by reference because reopen() gives it a new object before the second round; a
    // copied pointer would lead to the deleted one.
    auto play = [&g] {
        g->onLevelPass(3, 500, 2);
        g->plusCoin(-100);
        g->decBoosterCount(BoosterType::Hammer);
        g->plusBoosterCount(BoosterType::Bomb, 3);
    };
    play();
    // The host has no answer yet that says the player is logged in, so the first round must send
    // nothing.
    EXPECT_TRUE(host.callsOf(HostMethodId::FirebaseStorageHelper_setGameSaveData).empty());

    host.answers[HostMethodId::FacebookHelper_isLoggedIn] = HostValue(true);
    // Level 3 becomes the top level without stars again, so that the second pass once more brings
    // a new top level and more stars to send.
    store().setInt("toplevel", 3);
    store().setInt("star3", 0);
    g = reopen();
    play();
    std::vector<std::pair<std::string, int>> sent;
    // Each recorded call carries the key as its first argument and the value as its second.
    for (const auto* call : host.callsOf(HostMethodId::FirebaseStorageHelper_setGameSaveData))
        sent.emplace_back(std::get<std::string>(call->args[0]), std::get<int>(call->args[1]));
    // The second round starts from the coins and boosters that the first one left.
    const std::vector<std::pair<std::string, int>> expected = {
        {FHelper::topLevelKey(), 4},   {FHelper::levelStarKey(3), 2}, {FHelper::coinKey(), 800},
        {FHelper::boosterKey(4), 0},   {FHelper::boosterKey(7), 8},
    };
    // Comparing the whole list checks the order of the calls too, and that nothing else was sent.
    EXPECT_EQ(sent, expected);
}

TEST_F(SavedGameTest, HostCopiesFollowTopLevelAndNoAds)
{
    store().setInt("toplevel", 7);
    GameData* g = reopen();
    // HostState keeps copies of its own, which loading a GameData has to fill, not just a later
    // change.
    EXPECT_EQ(HostState::getTopLevel(), 7);
    EXPECT_FALSE(HostState::isNoAds());
    g->onLevelPass(7, 10, 1);
    EXPECT_EQ(HostState::getTopLevel(), 8);
    g->setNoAds();
    EXPECT_TRUE(HostState::isNoAds());
    g->storeTopLevel(3); // a restored cloud copy may lower it
    EXPECT_EQ(HostState::getTopLevel(), 3);

    g = reopen();
    // The lowered level and the purchase were both stored, so a new object passes them on again.
    EXPECT_EQ(HostState::getTopLevel(), 3);
    EXPECT_TRUE(HostState::isNoAds());
    delete g; // gone: the safe answers
    // Deleting the object sets the copies back to level 1 and to ads being on, whatever the store
    // still holds.
    EXPECT_EQ(HostState::getTopLevel(), 1);
    EXPECT_FALSE(HostState::isNoAds());
}
