#pragma once
// The level being played: the parsed file plus the state of the current attempt (moves, score,
// the working goals and their claims, the colour weights of new pieces, the Drops still to come,
// the friend's charge, the analytics counters) and the listener slots of the views.

#include <ctime>
#include <functional>
#include <string>

#include <rapidjson/document.h>

#include "common/IntVec2.h"
#include "common/LevelManager.h"
#include "common/List.h"
#include "model/LevelInfo.h"

// Per friend animal 0 to 4: the special its shot makes, the colour that charges it, the charge
// a shot needs.
extern const CandyTypeValue gFriendCandyTypes[kFriendCount];
extern const CandyColorValue gFriendCandyColors[kFriendCount];
extern const int gFriendChargeCounts[kFriendCount];

class Level : public pro::ILevel, public LevelInfo {
public:
    Level();
    ~Level() override;

    // Reads "level/<index>.txt" (the list entry is not used); false, with the file and the field
    // logged, when the file cannot be read.
    bool init(int index, const rapidjson::Value& element) override;
    // Reads the challenge level "level2/<index>.txt".
    bool initChallenge(int index);
    // Parses a level file's text; `file` names it in the refusal. Used by init and initChallenge.
    bool initWithText(int index, const std::string& text, const std::string& file);
    void reset() override;
    int getIndex() const override { return index; }

    void clearItemFlags();
    void setRealFriendIndex(int friendIndex);
    void resetFriendCandyCount();

    void onNewTurn();
    int decRemainMove(int n);
    void incRemainMove(int n);
    void addScore(int n);
    int getStar() const;
    bool isSuccess() const;

    int getAcceptableTarget(const CandyKind& kind, bool byRemaining) const;
    void onCandyAcquired(const CandyKind& kind);
    void onCandyAcquired(const CandyKind& a, const CandyKind& b);
    void addTarget(CandyKind kind, int n);

    CandyKind getInitCandyKind(const pro::IntVec2& pos, CandyColorValue c1, CandyColorValue c2);
    CandyColorValue generateNewColor(CandyColorValue c1, CandyColorValue c2);
    CandyKind generateNewCandy(bool noQueue, CandyColorValue c1, CandyColorValue c2);
    void adjustDifficulty(int a);

    void onCandyDestroy(const CandyKind& kind);

    static bool isBonusLevel(int n);
    static bool isChallengeBonusLevel(int n);
    static int getChallengeIndex(int n);
    int getChallengeIndex() const { return getChallengeIndex(index); }

    void set_Booster(int boosterType);
    void set_specialElem(CandyTypeValue type);
    void set_remainTarget(int i, int v);
    void set_time(time_t t, bool accumulate);
    std::string get_remainTargets() const;
    std::string get_generateElems() const;
    std::string get_activeElems() const;
    std::string get_startBooster() const;
    std::string get_levelBooster() const;
    void Level_Up();
    void Level_end();

    int index = 0;
    bool isChallenge = false;
    int bonusCoins = 0;
    int continueCount = 0;
    bool failed = false;
    int remain = 0;
    int bonusMoves = 0;
    int bonusItems = 0;
    int score = 0;
    LevelTarget curTargets[2];
    int curColorWeights[CandyColor::Count] = {};
    std::function<void(int index, int remaining)> onTargetChanged;
    std::function<void(int score)> onScoreChanged;
    std::function<void(int remain)> onRemainChanged;
    bool startItemSelected[3] = {false, false, false};
    int freeStartItem = 0; // BoosterType
    bool doublePlanes = false;
    int winStreakStep = 0;
    int difficulty = 0;
    bool hasGrassTarget = false;
    int dropBudget = 1;
    pro::List<CandyTypeValue> specialQueue{8};
    int useMove = 0;
    int remainTargets[4] = {0, 0, 0, 0};
    int addMove = 0;
    int levelBooster[5] = {};
    int startBooster[3] = {};
    int generateElems[5] = {};
    int activeElems[5] = {};
    int quitCount = 0;
    int playSeconds = 0;
    time_t since = 0;
    int realFriendIndex = 0;
    CandyTypeValue friendCandyType = CandyType::None;
    CandyColorValue friendColor = CandyColor::None;
    int friendChargeNeeded = 0;
    int friendCharge = 0;
    std::function<void(int charge)> onFriendChargeChanged;

private:
    bool load(int index, const char* pathFormat);
    void setUpFriend();
    // One weighted draw over the working colour weights.
    CandyColorValue drawColor() const;
    // A drawn colour other than c1 and c2, after a bounded number of redraws.
    CandyColorValue drawColorAvoiding(CandyColorValue c1, CandyColorValue c2) const;
    void takeQueuedDrop();
};
