#pragma once
// The names under which the saved game lives in the key/value store (eng::Store). Saved games on
// players' devices hold these very names, so a name never changes; each is spelled here and only
// here. Keys written as prefix + number ("booster3", "score12") come from numbered(), those
// written as prefix + a name ("pending_pay_gems1000") from named().

#include <string>

namespace StoredKey {

inline constexpr const char* kTopLevel = "toplevel";
inline constexpr const char* kRetryCount = "retrycount";
inline constexpr const char* kBoosterPrefix = "booster"; // + BoosterType 0..8
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kLastEnergyTime = "lasttime";
inline constexpr const char* kLastWatchVideoTime = "lastvideo";
inline constexpr const char* kNoAds = "noads";
inline constexpr const char* kFirstLevelShow = "ifls";
inline constexpr const char* kLastBonusLevel = "lastbonus";
inline constexpr const char* kLoginSequenceDay = "loginday";
inline constexpr const char* kLastLoginTime = "logintime";
inline constexpr const char* kPiggyCoin = "pcoin";
inline constexpr const char* kPiggyFullTime = "pft";
inline constexpr const char* kLastWinStreakShowTime = "streaktime";
inline constexpr const char* kChallengePage = "chalpage";
inline constexpr const char* kChallengeIndex = "chalindex";
inline constexpr const char* kChallengeFlower = "chalflower";
inline constexpr const char* kChallengeLastTime = "chaltime";
inline constexpr const char* kLastChallengeShowTime = "chalshow";
inline constexpr const char* kOneTimePrefix = "onetime"; // + offer 0 or 1
inline constexpr const char* kLuckyDayLastTime = "ldlt";
inline constexpr const char* kLuckyDayWinCount = "ldwc";
inline constexpr const char* kLuckyDayShowTime = "ldst";
inline constexpr const char* kLastAchieveTime = "questtime";
inline constexpr const char* kLastQuestShowTime = "lqst";
inline constexpr const char* kLastAchieveRefreshTime = "laref";
inline constexpr const char* kLastFriendUnlockLevel = "lful";
inline constexpr const char* kPetStage = "pstage";
inline constexpr const char* kPetStar = "pstar";
inline constexpr const char* kPetHunger = "phunger";
inline constexpr const char* kInGame = "ingame";
inline constexpr const char* kWinCount = "wincount";
inline constexpr const char* kScorePrefix = "score"; // + level
inline constexpr const char* kStarPrefix = "star";   // + level
inline constexpr const char* kPetStage1 = "stage1";
inline constexpr const char* kDailyAdsDay = "DailyAds_Video";
inline constexpr const char* kDailyAdsLeft = "DailyTotalAds_Video";
inline constexpr const char* kLastInterstitialTime = "intadlasttime";
inline constexpr const char* kGiftClaims = "claim_gift1";
inline constexpr const char* kSocialLogins = "auth_user_login_totals";
inline constexpr const char* kQuestPrefix = "quest"; // + slot 1..3
inline constexpr const char* kPendingPurchasePrefix = "pending_"; // + product id
// The top level of a restored cloud copy that a build with more levels wrote (0: none).
inline constexpr const char* kCloudTopLevel = "cloudtop";

// A key written as prefix + number, with no separator: numbered(kStarPrefix, 12) is "star12".
inline std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
// A key written as prefix + a name: named(kPendingPurchasePrefix, "pay_gems1000").
inline std::string named(const char* prefix, const std::string& name) { return prefix + name; }

} // namespace StoredKey
