#include "model/GameData.h"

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

// Keys written as prefix + number, with no separator ("score12", "booster3").
std::string numberedKey(const char* prefix, int n) { return prefix + std::to_string(n); }

// Sums of stored counts saturate instead of overflowing: a corrupt or hostile count must not
// wrap around to a negative balance.
int saturatingAdd(int a, int b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

} // namespace

GameData* GameData::getInstance()
{
    if (!gInstance)
        gInstance = new GameData();
    return gInstance;
}

GameData::GameData()
{
    load();
    repairOnStart();
    mirrorHostState();
}

GameData::~GameData()
{
    forgetHostState();
    if (gInstance == this)
        gInstance = nullptr;
}

eng::Store& GameData::store() const { return eng::Store::getInstance(); }

time_t GameData::readTime(const char* key) const
{
    const std::string text = store().getString(key, "0");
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
    topLevel = s.getInt("toplevel", 1);
    topLevelRetryCount = s.getInt("retrycount", 0);
    for (int t = 0; t < kOwnedBoosterTypes; ++t) {
        const int stored = s.getInt(numberedKey("booster", t), 2);
        boosterCount[t] = stored < -1 ? 0 : stored;
    }
    coin = s.getInt("coin", 1000);
    lastEnergyTime = readTime("lasttime");
    lastWatchVideoTime = readTime("lastvideo");
    noAds = s.getBool("noads", false);
    firstLevelShow = s.getBool("ifls", true);
    lastBonusLevel = s.getInt("lastbonus", 0);
    loginSequenceDay = std::clamp(s.getInt("loginday", 0), 0, kMaxLoginDay);
    lastLoginTime = readTime("logintime");
    if (s.getString("logintime", "0") == "0")
        loginSequenceDay = 0;
    piggyCoin = s.getInt("pcoin", 0);
    piggyFullTime = readTime("pft");
    lastWinStreakShowTime = readTime("streaktime");
    challengePage = s.getInt("chalpage", -1);
    challengeIndex = s.getInt("chalindex", 0);
    challengeFlower = s.getInt("chalflower", 0);
    challengeLastTime = readTime("chaltime");
    lastChallengeShowTime = readTime("chalshow");
    for (int i = 0; i < 2; ++i)
        oneTimePurchased[i] = s.getBool(numberedKey("onetime", i), false);
    luckyDayLastTime = readTime("ldlt");
    luckyDayWinCount = s.getInt("ldwc", 0);
    luckyDayShowTime = readTime("ldst");
    lastAchieveTime = readTime("questtime");
    lastQuestShowTime = readTime("lqst");
    lastAchieveRefreshTime = readTime("laref");
    lastFriendUnlockLevel = s.getInt("lful", 0);
    petStage = s.getInt("pstage", 0);
    petStar = std::clamp(s.getInt("pstar", 0), 0, kPetStarsPerStage);
    petHunger = std::clamp(s.getInt("phunger", 0), 0, kMaxPetHunger);
}

void GameData::repairOnStart()
{
    if (piggyLeftFullTooLong(eng::Clock::now()))
        emptyPiggyBank(false);
    // A level left by killing the game counts as lost: it breaks the win streak.
    if (store().getBool("ingame", false)) {
        store().setBool("ingame", false);
        store().setInt("wincount", 0);
    }
}

// --- Progress ---

void GameData::onLevelPass(int level, int score, int stars)
{
    eng::Store& s = store();
    // Stars beyond the level's three would feed the pet stars the level can never keep.
    stars = std::clamp(stars, 0, kMaxStars);
    s.setBool("ingame", false);

    if (level == topLevel) {
        storeTopLevel(level + 1);
        // A win counts towards the streak when the new top level is in the weekend streak.
        if (isWinStreakPeriodNow())
            s.setInt("wincount", s.getInt("wincount", 0) + 1);
        topLevelRetryCount = 0;
        s.setInt("retrycount", 0);
        uploadTopLevel();
        if (isLuckyDayEnabled())
            ++luckyDayWinCount;
        s.setInt("ldwc", luckyDayWinCount);
    }

    if (getLevelMaxScore(level) < score)
        s.setInt(numberedKey("score", level), score);

    const int oldStars = getLevelStar(level);
    if (oldStars < stars) {
        petStar += stars - oldStars;
        if (petStar > kPetStarsPerStage - 1) {
            ++petStage;
            s.setInt("pstage", petStage);
            petStar -= kPetStarsPerStage;
        }
        s.setInt("pstar", petStar);
        s.flush();
        s.setInt(numberedKey("star", level), stars);
        uploadLevelStar(level, stars);
    }

    const int moodChange = stars < 2 ? -1 : stars - 1;
    petHunger = std::clamp(petHunger + moodChange, 0, kMaxPetHunger);
    s.setInt("phunger", petHunger);
    s.flush();
}

void GameData::onLevelFail(int /*level*/) { clearCurWinStreak(); }

void GameData::clearCurWinStreak()
{
    store().setBool("ingame", false);
    store().setInt("wincount", 0);
}

void GameData::enterGame() { store().setBool("ingame", true); }

int GameData::getCurWinStreak() { return store().getInt("wincount", 0); }

int GameData::getLevelStar(int level)
{
    return std::clamp(store().getInt(numberedKey("star", level), 0), 0, kMaxStars);
}

int GameData::getLevelMaxScore(int level) { return store().getInt(numberedKey("score", level), 0); }

void GameData::plusTopLevelRetryCount()
{
    topLevelRetryCount = saturatingAdd(topLevelRetryCount, 1);
    store().setInt("retrycount", topLevelRetryCount);
    store().flush();
}

void GameData::setLastBonusLevel(int level)
{
    if (level <= lastBonusLevel)
        return;
    lastBonusLevel = level;
    store().setInt("lastbonus", level);
}

void GameData::clearFirstLevelShow()
{
    firstLevelShow = false;
    store().setBool("ifls", false);
    store().flush();
}

// --- Coins and boosters ---

void GameData::plusCoin(int n)
{
    storeCoin(std::max(0, saturatingAdd(coin, n)));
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
    count = std::max(0, saturatingAdd(std::max(count, 0), n));
    writeBooster(t);
    notifyBooster(t);
}

void GameData::writeBooster(BoosterType t)
{
    const int i = static_cast<int>(t);
    store().setInt(numberedKey("booster", i), boosterCount[i]);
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
    store().setInt("toplevel", level);
    mirrorHostState();
}

void GameData::storeCoin(int coins)
{
    coin = coins;
    store().setInt("coin", coins);
}

void GameData::storeBoosterCount(BoosterType t, int count)
{
    if (!isOwnedBoosterType(t))
        return;
    const int i = static_cast<int>(t);
    boosterCount[i] = count;
    store().setInt(numberedKey("booster", i), count);
}

void GameData::storeLevelStar(int level, int stars)
{
    store().setInt(numberedKey("star", level), std::clamp(stars, 0, kMaxStars));
}

// --- Purchases and flags ---

void GameData::setNoAds()
{
    noAds = true;
    store().setBool("noads", true);
    store().flush();
    mirrorHostState();
}

void GameData::setOneTimePurchased(int i)
{
    if (i < 0 || i > 1)
        return;
    oneTimePurchased[i] = true;
    store().setBool(numberedKey("onetime", i), true);
    store().flush();
}

void GameData::setLastEnergyTime(time_t t)
{
    if (t <= lastEnergyTime)
        return;
    lastEnergyTime = t;
    writeTime("lasttime", t);
    store().flush();
}

void GameData::setLastWatchVideoTime(time_t t)
{
    if (t <= lastWatchVideoTime)
        return;
    lastWatchVideoTime = t;
    writeTime("lastvideo", t);
    store().flush();
}

// --- Pet ---

void GameData::plusPetHunger(int n)
{
    petHunger = std::clamp(saturatingAdd(petHunger, n), 0, kMaxPetHunger);
    store().setInt("phunger", petHunger);
    store().flush();
}

void GameData::setPetStage1(int stage)
{
    store().setInt("stage1", stage);
    store().flush();
}

int GameData::getPetStage1() { return store().getInt("stage1", 0); }
