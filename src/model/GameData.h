#pragma once
// GameData: the saved game. It caches the player's progress and possessions and writes every change
// straight through to the key/value store (eng::Store), so a killed process loses nothing that was
// already reported to the player. A change that spans several keys (a level's result, a restored
// cloud copy, a challenge step) is one grouped commit (eng::Store::Group): a crash keeps all of it
// or none. The key names are in model/StoredKeys.h. Calendar rules read the time through
// eng::Clock only.
//
// Main thread only. The host's two queries (top level, no-ads) never read this object: GameData
// mirrors both values into the host's atomic copies on every change.

#include "model/BoosterInfo.h"
#include "model/FriendAnimals.h"

#include <ctime>
#include <functional>
#include <string>

namespace eng {
class Store;
}
struct GameSave;

// Levels from which the friends 0 to 4 are offered (a friend is unlocked once the top level is
// above its entry).
extern const int gFriendLevels[kFriendCount];

class GameData {
public:
    static GameData* getInstance();
    // Clears the singleton; the next getInstance() reads the store again.
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // --- Progress ---
    void onLevelPass(int level, int score, int stars);
    void onLevelFail(int level);
    // Ends the win streak: a restarted level, or the end of the streak period.
    void clearCurWinStreak();
    void enterGame();
    int getCurWinStreak();
    int getLevelStar(int level);
    int getLevelMaxScore(int level);
    void plusTopLevelRetryCount();
    void setLastBonusLevel(int level);
    void clearFirstLevelShow();

    // --- Coins and boosters ---
    void plusCoin(int n);
    int getBoosterCount(BoosterType t);
    void decBoosterCount(BoosterType t);
    void plusBoosterCount(BoosterType t, int n);

    // Write-through primitives without listeners or uploads, for restoring a whole saved game.
    void storeTopLevel(int level);
    void storeCoin(int coins);
    void storeBoosterCount(BoosterType t, int count);
    void storeLevelStar(int level, int stars);

    // --- Cloud copy ---
    // The snapshot that is uploaded; its aheadTopLevel is cloudTopLevel while that is above the
    // top level, so the document sent never lowers a copy from a build with more levels.
    GameSave getLocalGameSave();
    // aheadTopLevel: the copy's own top level when topLevel was capped to this build's levels
    // (GameSave::aheadTopLevel), else 0. It is kept as cloudTopLevel, in the same commit.
    bool replaceLocalGameSave(int topLevel, int coins, const std::string& levelData,
                              const std::string& boosterData, time_t unused, int aheadTopLevel = 0);
    void save(bool upload);

    // --- Purchases and flags ---
    void setNoAds();
    bool isNoAds() const { return noAds; }
    void setOneTimePurchased(int i);
    void setLastEnergyTime(time_t t);
    void setLastWatchVideoTime(time_t t);

    // --- Pet ---
    void plusPetHunger(int n);
    void setPetStage1(int stage);
    int getPetStage1();

    // --- Event periods (answered from the clock at the moment of the call) ---
    bool isWinStreakPeriodNow();
    long getWinStreakRemainTime();
    bool isChallengePeriodNow();
    long getChallengeRemainTime();
    bool isLuckyDayEnabled();
    long getLuckyDayRemainTime();
    long getAchieveRemainTime();

    // --- Challenge ---
    void resetChallenge();
    // The flowers bought back: `price` coins taken and a new challenge started (resetChallenge) in
    // one commit, so a kill between them can neither take the coins for nothing nor give the
    // challenge free. False, and nothing changes, with fewer coins than the price.
    bool refillChallenge(int price);
    void onChallengeLevelPass(int i);
    void onChallengeLevelFail(int i);
    void decChallengeFlower();
    void setLastChallengeShowTime(time_t t);

    // --- Piggy bank ---
    int getPiggyBankCapacity() const { return kPiggyCapacity; }
    void plusPiggyCoin(int n);
    void clearPiggyBank();
    void refreshPiggyBank();

    // --- Coin videos and interstitials ---
    int getTodayAvailableAds();
    void setTodayAdsClick();
    bool canShowIntAd();

    // --- Gift, social login, daily login, friends ---
    bool hasGiftReward();
    void claimGift();
    bool isFirstLoginFacebook();
    void setLoginFacebookSuccess();
    // The first-login gift closed: the coins and the login mark in one commit, so a kill can
    // neither lose the gift nor leave it to be paid again. Paid once: false, and nothing
    // changes, when a login is recorded already.
    bool payFirstLoginGift(int coins);
    void setLoginSequenceDay(int d);
    void setLastLoginTime(time_t t);
    int getUnlockedFriendCount() const;
    bool isFriendUnlockLevel(int level, int* index) const;
    void setLastFriendUnlockLevel(int level);

    // --- Shown stamps ---
    void setLastWinStreakShowTime(time_t t);
    void setLuckyDayShowTime(time_t t);
    void setLastAchieveTime(time_t t);
    void setLastQuestShowTime(time_t t);
    void setLastAchieveRefreshTime(time_t t);

    static constexpr int kPiggyCapacity = 5000;
    // Seconds after the end of a challenge until a new one may start without paying.
    static constexpr long kChallengeRefillWait = 4 * 3600;
    static constexpr int kDailyCoinVideos = 5;

    // The cached saved game. Read freely; change only through the operations above, which keep the
    // store (and the host's copies) in step.
    int topLevel = 1;
    int topLevelRetryCount = 0;
    int boosterCount[kOwnedBoosterTypes] = {};
    std::function<void()> boosterListener[kOwnedBoosterTypes];
    int coin = 0;
    std::function<void(int)> coinListener;
    time_t lastEnergyTime = 0;
    time_t lastWatchVideoTime = 0;
    bool noAds = false;
    bool firstLevelShow = true;
    int lastBonusLevel = 0;
    time_t lastLoginTime = 0;
    int loginSequenceDay = 0;
    int piggyCoin = 0;
    std::function<void(int)> piggyListener;
    time_t piggyFullTime = 0;
    time_t lastWinStreakShowTime = 0;
    int challengePage = -1;
    int challengeIndex = 0;
    int challengeFlower = 0;
    time_t challengeLastTime = 0;
    time_t lastChallengeShowTime = 0;
    bool oneTimePurchased[2] = {};
    time_t luckyDayLastTime = 0;
    int luckyDayWinCount = 0;
    time_t luckyDayShowTime = 0;
    time_t lastAchieveTime = 0;
    time_t lastQuestShowTime = 0;
    time_t lastAchieveRefreshTime = 0;
    int lastFriendUnlockLevel = 0;
    int petStage = 0;
    int petStar = 0;
    int petHunger = 0;
    // The top level of the last restored copy when a build with more levels wrote it, else 0.
    int cloudTopLevel = 0;

private:
    GameData();
    void load();
    void repairOnStart();

    eng::Store& store() const;
    void restoreLocalGameSave(int topLevel, int coins, const std::string& levelData,
                              const std::string& boosterData, int aheadTopLevel);
    // After the coins changed: flushed, sent to the cloud, told to the view.
    void coinsChanged();
    void storeLoginMark();
    time_t readTime(const char* key) const;
    void writeTime(const char* key, time_t t);
    void writeBooster(BoosterType t);
    void notifyBooster(BoosterType t);
    void emptyPiggyBank(bool notify);
    bool piggyLeftFullTooLong(time_t now) const;
    void endChallenge(time_t now);

    // The calls that leave the model (cloud copy, host state, ads), kept in one place.
    void uploadTopLevel();
    void uploadLevelStar(int level, int stars);
    void uploadCoin();
    void uploadBooster(BoosterType t);
    void mirrorHostState();
    void forgetHostState();
    bool interstitialReady();
};
