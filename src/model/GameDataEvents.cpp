// The day events and gates of the saved game: which timed events run now and which prompts may
// appear, from the clock (eng::Clock) and the stored stamps. Weekdays are local: 0 is Sunday.

#include "model/GameData.h"
#include "model/StoredKeys.h"

#include "common/Math.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/platform/Store.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr long kDay = 86400;
constexpr int kWinStreakFromLevel = 16;
constexpr int kChallengeFromLevel = 30;
constexpr int kLuckyDayFromLevel = 16;
constexpr int kLuckyDayWinsPerPeriod = 20;
constexpr long kLuckyDayPeriod = 2 * kDay;
constexpr int kLastChallengePosition = 8;
constexpr int kChallengeFlowers = 3;
constexpr int kChallengePages = 10;
constexpr long kPiggyKeepsFull = 3 * kDay;
// The one-time gift was offered until 2 May 2020, 06:24:24 UTC.
constexpr time_t kGiftOfferEnd = 1588400664;

int weekdayNow() { return eng::Clock::localTime(eng::Clock::now()).tm_wday; }

long secondsToMidnight() { return pro::Util::getTodayRemainTime(eng::Clock::now()); }

// Seconds from now to the local midnight that ends the day `daysAfterToday` days from today
// (0: tonight). Counted on the calendar, so a daylight-saving change on the way is not an hour
// off as a sum of 86400 s would be.
long secondsToMidnightAfter(int daysAfterToday)
{
    const time_t now = eng::Clock::now();
    struct tm fields = eng::Clock::localTime(now);
    fields.tm_mday += daysAfterToday + 1;
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return static_cast<long>(eng::Clock::fromLocalTime(fields) - now);
}

// The local midnight that started t's calendar day.
time_t localMidnight(time_t t)
{
    struct tm fields = eng::Clock::localTime(t);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return eng::Clock::fromLocalTime(fields);
}

} // namespace

// --- Event periods ---

bool GameData::isWinStreakPeriodNow()
{
    const int weekday = weekdayNow();
    return topLevel >= kWinStreakFromLevel && (weekday == 5 || weekday == 6 || weekday == 0);
}

// The streak runs Friday to Sunday and ends at the midnight after Sunday.
long GameData::getWinStreakRemainTime()
{
    const int weekday = weekdayNow();
    return secondsToMidnightAfter(weekday == 5 ? 2 : weekday == 6 ? 1 : 0);
}

bool GameData::isChallengePeriodNow()
{
    const int weekday = weekdayNow();
    return topLevel >= kChallengeFromLevel && (weekday == 1 || weekday == 2);
}

long GameData::getChallengeRemainTime() { return secondsToMidnightAfter(weekdayNow() == 1 ? 1 : 0); }

long GameData::getLuckyDayRemainTime() { return secondsToMidnightAfter(weekdayNow() == 3 ? 1 : 0); }

long GameData::getAchieveRemainTime() { return secondsToMidnight(); }

bool GameData::isLuckyDayEnabled()
{
    const int weekday = weekdayNow();
    if (topLevel < kLuckyDayFromLevel || (weekday != 3 && weekday != 4))
        return false;
    const time_t now = eng::Clock::now();
    const int64_t sinceStart = static_cast<int64_t>(now) - luckyDayLastTime;
    if (sinceStart <= kLuckyDayPeriod && sinceStart >= -kLuckyDayPeriod)
        return luckyDayWinCount < kLuckyDayWinsPerPeriod;
    luckyDayLastTime = now;
    luckyDayWinCount = 0;
    // A new period with an old win count could start closed.
    eng::Store::Group period(store());
    writeTime(StoredKey::kLuckyDayLastTime, now);
    store().setInt(StoredKey::kLuckyDayWinCount, 0);
    store().flush();
    return true;
}

// --- Challenge ---

void GameData::resetChallenge()
{
    challengePage = pro::Math::random(kChallengePages);
    challengeIndex = 1;
    challengeFlower = kChallengeFlowers;
    challengeLastTime = eng::Clock::now();
    // A challenge's page, position, flowers and time change together, here and below.
    eng::Store::Group challenge(store());
    store().setInt(StoredKey::kChallengePage, challengePage);
    store().setInt(StoredKey::kChallengeIndex, challengeIndex);
    store().setInt(StoredKey::kChallengeFlower, challengeFlower);
    writeTime(StoredKey::kChallengeLastTime, challengeLastTime);
    store().flush();
}

void GameData::onChallengeLevelPass(int i)
{
    if (i != challengeIndex)
        return;
    eng::Store::Group challenge(store());
    challengeIndex = i + 1;
    store().setInt(StoredKey::kChallengeIndex, challengeIndex);
    if (i == kLastChallengePosition) {
        challengeFlower = 0;
        store().setInt(StoredKey::kChallengeFlower, 0);
        endChallenge(eng::Clock::now());
    }
    store().flush();
}

void GameData::onChallengeLevelFail(int /*i*/)
{
    eng::Store::Group challenge(store());
    --challengeFlower;
    store().setInt(StoredKey::kChallengeFlower, challengeFlower);
    // A restart may already have taken the last flower; no flower left ends the challenge.
    if (challengeFlower <= 0) {
        challengeIndex = 1;
        store().setInt(StoredKey::kChallengeIndex, 1);
        endChallenge(eng::Clock::now());
    }
    store().flush();
}

void GameData::endChallenge(time_t now)
{
    challengePage = -1;
    challengeLastTime = now;
    store().setInt(StoredKey::kChallengePage, -1);
    writeTime(StoredKey::kChallengeLastTime, now);
}

void GameData::decChallengeFlower()
{
    --challengeFlower;
    store().setInt(StoredKey::kChallengeFlower, challengeFlower);
    store().flush();
}

void GameData::setLastChallengeShowTime(time_t t)
{
    if (t <= lastChallengeShowTime)
        return;
    lastChallengeShowTime = t;
    writeTime(StoredKey::kLastChallengeShowTime, t);
    store().flush();
}

// --- Piggy bank ---

void GameData::plusPiggyCoin(int n)
{
    if (n < 0)
        return;
    // The fill time goes with the coins that filled the bank: a full bank with an older stamp
    // would be emptied at the next start.
    eng::Store::Group bank(store());
    if (piggyCoin < kPiggyCapacity) {
        piggyCoin = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(piggyCoin) + n, kPiggyCapacity));
        if (piggyCoin >= kPiggyCapacity) {
            piggyFullTime = eng::Clock::now();
            writeTime(StoredKey::kPiggyFullTime, piggyFullTime);
        }
    }
    store().setInt(StoredKey::kPiggyCoin, piggyCoin);
    store().flush();
    if (piggyListener)
        piggyListener(piggyCoin);
}

void GameData::clearPiggyBank() { emptyPiggyBank(true); }

void GameData::refreshPiggyBank()
{
    if (piggyLeftFullTooLong(eng::Clock::now()))
        emptyPiggyBank(true);
}

bool GameData::piggyLeftFullTooLong(time_t now) const
{
    return piggyCoin >= kPiggyCapacity && static_cast<int64_t>(now) >= static_cast<int64_t>(piggyFullTime) + kPiggyKeepsFull;
}

void GameData::emptyPiggyBank(bool notify)
{
    piggyCoin = 0;
    store().setInt(StoredKey::kPiggyCoin, 0);
    store().flush();
    if (notify && piggyListener)
        piggyListener(0);
}

// --- Coin videos ---

int GameData::getTodayAvailableAds()
{
    const int day = store().getInt(StoredKey::kDailyAdsDay, 0);
    const int left = store().getInt(StoredKey::kDailyAdsLeft, 0);
    if (day < 1)
        return kDailyCoinVideos;
    const time_t now = eng::Clock::now();
    // Renewed by calendar day, not by 86400 s: the day after a 23-hour day is a new day too.
    if (pro::Util::isSameDay(day, now))
        return std::max(0, left);
    // A day still to come: the clock was set back. Setting it back must not give five more.
    if (day > now)
        return 0;
    return kDailyCoinVideos;
}

void GameData::setTodayAdsClick()
{
    const int available = getTodayAvailableAds();
    eng::Store::Group videos(store());
    store().setInt(StoredKey::kDailyAdsDay, static_cast<int32_t>(localMidnight(eng::Clock::now())));
    store().setInt(StoredKey::kDailyAdsLeft, available - 1);
}

// --- Interstitials ---

bool GameData::canShowIntAd()
{
    if (topLevel < 6)
        return false;
    if (topLevel > 100)
        return true;
    const long pause = topLevel <= 30 ? 150 : 90;
    const time_t now = eng::Clock::now();
    const int64_t since = static_cast<int64_t>(now) - store().getInt(StoredKey::kLastInterstitialTime, 0);
    if (since <= pause || !interstitialReady())
        return false;
    store().setInt(StoredKey::kLastInterstitialTime, static_cast<int32_t>(now));
    return true;
}

// --- Gift, social login, daily login, friends ---

bool GameData::hasGiftReward()
{
    if (eng::Clock::now() > kGiftOfferEnd)
        return false;
    return store().getInt(StoredKey::kGiftClaims, 0) == 0;
}

void GameData::claimGift()
{
    store().setInt(StoredKey::kGiftClaims, store().getInt(StoredKey::kGiftClaims, 0) + 1);
    store().flush();
}

bool GameData::isFirstLoginFacebook() { return store().getInt(StoredKey::kSocialLogins, 0) == 0; }

void GameData::setLoginFacebookSuccess()
{
    storeLoginMark();
    store().flush();
}

void GameData::setLoginSequenceDay(int d)
{
    if (d < 0 || d > 6 || d == loginSequenceDay)
        return;
    loginSequenceDay = d;
    store().setInt(StoredKey::kLoginSequenceDay, d);
    store().flush();
}

void GameData::setLastLoginTime(time_t t)
{
    if (t <= lastLoginTime)
        return;
    lastLoginTime = t;
    writeTime(StoredKey::kLastLoginTime, t);
    store().flush();
}

int GameData::getUnlockedFriendCount() const
{
    return static_cast<int>(std::count_if(gFriendLevels, gFriendLevels + kFriendCount,
                                          [this](int level) { return level < topLevel; }));
}

bool GameData::isFriendUnlockLevel(int level, int* index) const
{
    const int* found = std::find(gFriendLevels, gFriendLevels + kFriendCount, level);
    if (found == gFriendLevels + kFriendCount)
        return false;
    if (index)
        *index = static_cast<int>(found - gFriendLevels);
    return true;
}

void GameData::setLastFriendUnlockLevel(int level)
{
    lastFriendUnlockLevel = std::clamp(level, 0, std::max(0, topLevel));
    store().setInt(StoredKey::kLastFriendUnlockLevel, lastFriendUnlockLevel);
    store().flush();
}

// --- Shown stamps ---

void GameData::setLastWinStreakShowTime(time_t t)
{
    if (t <= lastWinStreakShowTime)
        return;
    lastWinStreakShowTime = t;
    writeTime(StoredKey::kLastWinStreakShowTime, t);
    store().flush();
}

void GameData::setLuckyDayShowTime(time_t t)
{
    if (t <= luckyDayShowTime)
        return;
    luckyDayShowTime = t;
    writeTime(StoredKey::kLuckyDayShowTime, t);
    store().flush();
}

void GameData::setLastAchieveTime(time_t t)
{
    lastAchieveTime = t;
    writeTime(StoredKey::kLastAchieveTime, t);
    store().flush();
}

void GameData::setLastQuestShowTime(time_t t)
{
    lastQuestShowTime = t;
    writeTime(StoredKey::kLastQuestShowTime, t);
    store().flush();
}

void GameData::setLastAchieveRefreshTime(time_t t)
{
    lastAchieveRefreshTime = t;
    writeTime(StoredKey::kLastAchieveRefreshTime, t);
    store().flush();
}
