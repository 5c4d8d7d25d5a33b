/*
 * Keeps the player's saved progress in memory and writes changes through to a key-value store.
 * Construction loads the fields, repairs what an interrupted session left behind and then mirrors
 * state to the host. Changes that belong together sit in a store group, so a crash cannot keep
 * half of them. The private-style store helpers set a value without flushing, and the calls built
 * on them add the flush, the upload and the listener once the values are final.
 */
#include "model/GameData.h"
#include "model/StoredKeys.h"

#include "engine/core/Clock.h"
#include "engine/platform/Store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

const int gFriendLevels[kFriendCount] = {0, 5, 50, 100, 300};

namespace {

GameData* gInstance = nullptr;

constexpr int kMaxStars = 3;
constexpr int kPetStarsPerStage = 150;
constexpr int kMaxPetHunger = 6;
constexpr int kMaxLoginDay = 6;

// Sums of stored counts saturate instead of overflowing: a corrupt or hostile count must not
// wrap around to a negative balance.
int saturatingAdd(int a, int b)
{
    // The sum is formed in 64 bits, where two ints cannot overflow, and only then cut to the int
    // range: INT_MAX plus 1 stays INT_MAX.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

} // namespace

GameData* GameData::getInstance()
{
    // The pointer is still null while the constructor runs, so nothing called from there may use
    // getInstance: it would start constructing another object, without end.
    if (!gInstance)
        gInstance = new GameData();
    return gInstance;
}

GameData::GameData()
{
    // The order matters: the repair step works on the fields that loading fills, and the host is
    // told only after the repair.
    load();
    repairOnStart();
    mirrorHostState();
}

GameData::~GameData()
{
    forgetHostState();
    // Clearing the pointer lets the next getInstance build a fresh object from the store instead
    // of returning a deleted one.
    if (gInstance == this)
        gInstance = nullptr;
}

eng::Store& GameData::store() const { return eng::Store::getInstance(); }

time_t GameData::readTime(const char* key) const
{
    const std::string text = store().getString(key, "0");
    // A missing key or text that does not start with a number gives time 0.
    return static_cast<time_t>(std::strtol(text.c_str(), nullptr, 10));
}

void GameData::writeTime(const char* key, time_t t)
{
    // Stored as the decimal of the low 32 bits, the form the saved games already hold.
    store().setString(key, std::to_string(static_cast<int32_t>(t)));
}

void GameData::load()
{
    eng::Store& s = store();
    topLevel = s.getInt(StoredKey::kTopLevel, 1);
    topLevelRetryCount = s.getInt(StoredKey::kRetryCount, 0);
    for (int t = 0; t < kOwnedBoosterTypes; ++t) {
        // A booster with no stored count starts at 2.
        const int stored = s.getInt(StoredKey::numbered(StoredKey::kBoosterPrefix, t), 2);
        // Values below -1 become 0, while -1 itself is kept in the field; getBoosterCount reports
        // it as 0.
        boosterCount[t] = stored < -1 ? 0 : stored;
    }
    coin = s.getInt(StoredKey::kCoin, 1000);
    lastEnergyTime = readTime(StoredKey::kLastEnergyTime);
    lastWatchVideoTime = readTime(StoredKey::kLastWatchVideoTime);
    noAds = s.getBool(StoredKey::kNoAds, false);
    firstLevelShow = s.getBool(StoredKey::kFirstLevelShow, true);
    lastBonusLevel = s.getInt(StoredKey::kLastBonusLevel, 0);
    loginSequenceDay = std::clamp(s.getInt(StoredKey::kLoginSequenceDay, 0), 0, kMaxLoginDay);
    lastLoginTime = readTime(StoredKey::kLastLoginTime);
    // Without a recorded login time the stored day belongs to no sequence, so it starts again at
    // 0.
    if (s.getString(StoredKey::kLastLoginTime, "0") == "0")
        loginSequenceDay = 0;
    piggyCoin = s.getInt(StoredKey::kPiggyCoin, 0);
    piggyFullTime = readTime(StoredKey::kPiggyFullTime);
    lastWinStreakShowTime = readTime(StoredKey::kLastWinStreakShowTime);
    challengePage = s.getInt(StoredKey::kChallengePage, -1);
    challengeIndex = s.getInt(StoredKey::kChallengeIndex, 0);
    challengeFlower = s.getInt(StoredKey::kChallengeFlower, 0);
    challengeLastTime = readTime(StoredKey::kChallengeLastTime);
    lastChallengeShowTime = readTime(StoredKey::kLastChallengeShowTime);
    for (int i = 0; i < 2; ++i)
        oneTimePurchased[i] = s.getBool(StoredKey::numbered(StoredKey::kOneTimePrefix, i), false);
    luckyDayLastTime = readTime(StoredKey::kLuckyDayLastTime);
    luckyDayWinCount = s.getInt(StoredKey::kLuckyDayWinCount, 0);
    luckyDayShowTime = readTime(StoredKey::kLuckyDayShowTime);
    lastAchieveTime = readTime(StoredKey::kLastAchieveTime);
    lastQuestShowTime = readTime(StoredKey::kLastQuestShowTime);
    lastAchieveRefreshTime = readTime(StoredKey::kLastAchieveRefreshTime);
    lastFriendUnlockLevel = s.getInt(StoredKey::kLastFriendUnlockLevel, 0);
    petStage = s.getInt(StoredKey::kPetStage, 0);
    // 150 itself is let through; the next star gained turns it into a stage, as 150 + 1 leaves 1.
    petStar = std::clamp(s.getInt(StoredKey::kPetStar, 0), 0, kPetStarsPerStage);
    petHunger = std::clamp(s.getInt(StoredKey::kPetHunger, 0), 0, kMaxPetHunger);
    cloudTopLevel = s.getInt(StoredKey::kCloudTopLevel, 0);
}

void GameData::repairOnStart()
{
    if (piggyLeftFullTooLong(eng::Clock::now()))
        emptyPiggyBank(false);
    // A level left by killing the game counts as lost: it breaks the win streak.
    if (store().getBool(StoredKey::kInGame, false))
        clearCurWinStreak();
}

// --- Progress ---

void GameData::onLevelPass(int level, int score, int stars)
{
    eng::Store& s = store();
    // The result is one commit: a crash never leaves the next level open without the stars that
    // opened it, nor the pet fed twice for one win.
    eng::Store::Group result(s);
    // Stars beyond the level's three would feed the pet stars the level can never keep.
    stars = std::clamp(stars, 0, kMaxStars);
    s.setBool(StoredKey::kInGame, false);

    // Only a win on the current top level opens the next one and touches the retry, streak and
    // lucky day counts. Replays of earlier levels go straight to score and stars.
    if (level == topLevel) {
        storeTopLevel(level + 1);
        // A win counts towards the streak when the new top level is in the weekend streak.
        if (isWinStreakPeriodNow())
            s.setInt(StoredKey::kWinCount, s.getInt(StoredKey::kWinCount, 0) + 1);
        topLevelRetryCount = 0;
        s.setInt(StoredKey::kRetryCount, 0);
        uploadTopLevel();
        if (isLuckyDayEnabled())
            ++luckyDayWinCount;
        s.setInt(StoredKey::kLuckyDayWinCount, luckyDayWinCount);
    }

    if (getLevelMaxScore(level) < score)
        s.setInt(StoredKey::numbered(StoredKey::kScorePrefix, level), score);

    // Read before the key is overwritten, because the pet gets only the improvement: going from 1
    // star to 3 feeds it 2, and an equal or worse replay feeds it nothing.
    const int oldStars = getLevelStar(level);
    if (oldStars < stars) {
        petStar += stars - oldStars;
        // With 149 stars, a gain of 2 makes 151: one stage up and 1 star left. A win adds at most
        // 3, so a single subtraction is enough.
        if (petStar > kPetStarsPerStage - 1) {
            ++petStage;
            s.setInt(StoredKey::kPetStage, petStage);
            petStar -= kPetStarsPerStage;
        }
        s.setInt(StoredKey::kPetStar, petStar);
        s.flush();
        s.setInt(StoredKey::numbered(StoredKey::kStarPrefix, level), stars);
        uploadLevelStar(level, stars);
    }

    // Mood follows this win's stars, not the improvement, so replays count too: 0 or 1 star gives
    // -1, 2 stars +1 and 3 stars +2.
    const int moodChange = stars < 2 ? -1 : stars - 1;
    petHunger = std::clamp(petHunger + moodChange, 0, kMaxPetHunger);
    s.setInt(StoredKey::kPetHunger, petHunger);
    s.flush();
}

void GameData::onLevelFail(int /*level*/) { clearCurWinStreak(); }

void GameData::clearCurWinStreak()
{
    // Together: "in a level" cleared alone would let the next start keep the broken streak.
    eng::Store::Group streak(store());
    store().setBool(StoredKey::kInGame, false);
    store().setInt(StoredKey::kWinCount, 0);
}

// The flag stays set until the level is passed or the streak is cleared; if the process ends in
// between, repairOnStart finds it.
void GameData::enterGame() { store().setBool(StoredKey::kInGame, true); }

int GameData::getCurWinStreak() { return store().getInt(StoredKey::kWinCount, 0); }

int GameData::getLevelStar(int level)
{
    // Clamping a damaged value keeps the star gain in onLevelPass between 0 and 3.
    return std::clamp(store().getInt(StoredKey::numbered(StoredKey::kStarPrefix, level), 0), 0, kMaxStars);
}

int GameData::getLevelMaxScore(int level) { return store().getInt(StoredKey::numbered(StoredKey::kScorePrefix, level), 0); }

void GameData::plusTopLevelRetryCount()
{
    topLevelRetryCount = saturatingAdd(topLevelRetryCount, 1);
    store().setInt(StoredKey::kRetryCount, topLevelRetryCount);
    store().flush();
}

void GameData::setLastBonusLevel(int level)
{
    // The mark only moves forward; an equal or lower level is ignored.
    if (level <= lastBonusLevel)
        return;
    lastBonusLevel = level;
    store().setInt(StoredKey::kLastBonusLevel, level);
}

void GameData::clearFirstLevelShow()
{
    firstLevelShow = false;
    store().setBool(StoredKey::kFirstLevelShow, false);
    store().flush();
}

// --- Coins and boosters ---

void GameData::plusCoin(int n)
{
    // A negative n takes coins, but the balance stops at 0: 100 coins and n = -300 leave 0.
    storeCoin(std::max(0, saturatingAdd(coin, n)));
    coinsChanged();
}

bool GameData::payFirstLoginGift(int coins)
{
    // A refused gift changes neither the coins nor the login count.
    if (!isFirstLoginFacebook())
        return false;
    {
        eng::Store::Group gift(store());
        storeCoin(std::max(0, saturatingAdd(coin, coins)));
        storeLoginMark();
    }
    coinsChanged();
    return true;
}

bool GameData::refillChallenge(int price)
{
    // A negative price would add coins, so it is refused. A balance equal to the price is enough
    // and leaves 0.
    if (price < 0 || coin < price)
        return false;
    {
        // Payment and reset share a group so that coins are not taken without the refill. The
        // braces end it before coinsChanged flushes and calls the listener.
        eng::Store::Group refill(store());
        storeCoin(coin - price);
        resetChallenge();
    }
    coinsChanged();
    return true;
}

void GameData::storeLoginMark()
{
    const int logins = store().getInt(StoredKey::kSocialLogins, 0);
    store().setInt(StoredKey::kSocialLogins, saturatingAdd(logins, 1));
}

void GameData::coinsChanged()
{
    // Expects the new balance to be set already; it is flushed before the upload and the listener,
    // which receives that balance.
    store().flush();
    uploadCoin();
    if (coinListener)
        coinListener(coin);
}

int GameData::getBoosterCount(BoosterType t)
{
    if (!isOwnedBoosterType(t))
        return 0;
    return std::max(0, boosterCount[static_cast<int>(t)]);
}

void GameData::decBoosterCount(BoosterType t)
{
    if (!isOwnedBoosterType(t))
        return;
    int& count = boosterCount[static_cast<int>(t)];
    // With nothing to use up, nothing is written and the listener stays silent.
    if (count < 1)
        return;
    --count;
    writeBooster(t);
    notifyBooster(t);
}

void GameData::plusBoosterCount(BoosterType t, int n)
{
    if (!isOwnedBoosterType(t) || t == BoosterType::None || n < 1)
        return;
    int& count = boosterCount[static_cast<int>(t)];
    // A stored -1 counts as 0 before adding, so a gift of 3 gives 3, not 2.
    count = std::max(0, saturatingAdd(std::max(count, 0), n));
    writeBooster(t);
    notifyBooster(t);
}

void GameData::writeBooster(BoosterType t)
{
    // The type is used as an index unchecked; callers must have passed it through
    // isOwnedBoosterType.
    const int i = static_cast<int>(t);
    store().setInt(StoredKey::numbered(StoredKey::kBoosterPrefix, i), boosterCount[i]);
    store().flush();
    uploadBooster(t);
}

void GameData::notifyBooster(BoosterType t)
{
    auto& listener = boosterListener[static_cast<int>(t)];
    if (listener)
        listener();
}

void GameData::storeTopLevel(int level)
{
    topLevel = level;
    store().setInt(StoredKey::kTopLevel, level);
    mirrorHostState();
}

void GameData::storeCoin(int coins)
{
    // No lower bound, flush or listener here: callers pass a valid balance and call coinsChanged
    // afterwards.
    coin = coins;
    store().setInt(StoredKey::kCoin, coins);
}

void GameData::storeBoosterCount(BoosterType t, int count)
{
    if (!isOwnedBoosterType(t))
        return;
    const int i = static_cast<int>(t);
    // Replaces the count instead of adding to it, and leaves the flush, upload and listener to the
    // caller.
    boosterCount[i] = count;
    store().setInt(StoredKey::numbered(StoredKey::kBoosterPrefix, i), count);
}

void GameData::storeLevelStar(int level, int stars)
{
    // Unlike onLevelPass, this can lower a level's stars and does not feed the pet.
    store().setInt(StoredKey::numbered(StoredKey::kStarPrefix, level), std::clamp(stars, 0, kMaxStars));
}

// --- Purchases and flags ---

void GameData::setNoAds()
{
    noAds = true;
    store().setBool(StoredKey::kNoAds, true);
    store().flush();
    mirrorHostState();
}

void GameData::setOneTimePurchased(int i)
{
    // Only 0 and 1 exist, the same two flags that load reads.
    if (i < 0 || i > 1)
        return;
    oneTimePurchased[i] = true;
    store().setBool(StoredKey::numbered(StoredKey::kOneTimePrefix, i), true);
    store().flush();
}

void GameData::setLastEnergyTime(time_t t)
{
    // The time never moves back, so a clock set to an earlier hour leaves the stored value alone.
    if (t <= lastEnergyTime)
        return;
    lastEnergyTime = t;
    writeTime(StoredKey::kLastEnergyTime, t);
    store().flush();
}

void GameData::setLastWatchVideoTime(time_t t)
{
    if (t <= lastWatchVideoTime)
        return;
    lastWatchVideoTime = t;
    writeTime(StoredKey::kLastWatchVideoTime, t);
    store().flush();
}

// --- Pet ---

void GameData::plusPetHunger(int n)
{
    // n may be negative; the sum saturates first, so even a huge n ends at 0 or 6 instead of
    // wrapping.
    petHunger = std::clamp(saturatingAdd(petHunger, n), 0, kMaxPetHunger);
    store().setInt(StoredKey::kPetHunger, petHunger);
    store().flush();
}

void GameData::setPetStage1(int stage)
{
    // This value has no field in memory: it is written to and read from the store directly, under
    // a key separate from petStage.
    store().setInt(StoredKey::kPetStage1, stage);
    store().flush();
}

int GameData::getPetStage1() { return store().getInt(StoredKey::kPetStage1, 0); }
