#include "model/GameData.h"
#include "model/GameSaveHelper.h"

#include "common/LevelManager.h"
#include "engine/platform/Store.h"
#include "platform/FHelper.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A local saved game at top level 8 with stars 3, 0, 1, 2, 1 on levels 1..5, 900 coins and the
// default two of each booster.
class Restore : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
        savedLevelCount = pro::LevelManager::getInstance()->levelCount;
        pro::LevelManager::getInstance()->levelCount = 40;
        GameData* data = GameData::getInstance();
        data->storeTopLevel(8);
        const int stars[] = {3, 0, 1, 2, 1};
        for (int level = 1; level <= 5; ++level)
            data->storeLevelStar(level, stars[level - 1]);
        data->storeCoin(900);
    }
    void TearDown() override
    {
        pro::LevelManager::getInstance()->levelCount = savedLevelCount;
        FHelper::_onUploadListener = nullptr;
    }

    static GameData* data() { return GameData::getInstance(); }
    static std::vector<int> stars(int upTo)
    {
        std::vector<int> s;
        for (int level = 1; level <= upTo; ++level)
            s.push_back(data()->getLevelStar(level));
        return s;
    }
    static std::vector<int> boosters()
    {
        return std::vector<int>(data()->boosterCount, data()->boosterCount + kOwnedBoosterTypes);
    }
    static bool restore(const std::string& json)
    {
        return GameSaveHelper::restoreGameSave(GameSaveHelper::parseGameSave(json));
    }

    int savedLevelCount = 0;
    platformtest::RecordingHost host;
};

TEST_F(Restore, LocalSnapshotIsTheDocument)
{
    eng::Store::setInstance(eng::Store::createInMemory());
    delete GameData::getInstance();
    data()->storeTopLevel(4);
    data()->storeLevelStar(1, 3);
    data()->storeLevelStar(2, 2);
    data()->storeLevelStar(3, 1);
    data()->storeCoin(1250);
    eng::Store::getInstance().setInt("booster5", -1);
    delete GameData::getInstance();

    const GameSave save = data()->getLocalGameSave();
    EXPECT_EQ(save, (GameSave{4, 1250, "3210", "2,2,2,2,2,0,2,2,2"}));
    data()->storeBoosterCount(BoosterType::Shuffle, 2);
    EXPECT_EQ(GameSaveHelper::toJson(data()->getLocalGameSave()),
              R"({"topLevel":4,"totalCoins":1250,"levelData":"3210","boosterData":"2,2,2,2,2,2,2,2,2"})");
}

TEST_F(Restore, MergesStarsAndReplacesTopLevelCoinsAndBoosters)
{
    // Level 4's '9' is no star digit (local stars kept); the digit for level 5 lies beyond the
    // cloud's top level and is ignored.
    EXPECT_TRUE(restore(R"({"topLevel":4,"totalCoins":300,"levelData":"12393","boosterData":"5,,3"})"));
    EXPECT_EQ(data()->topLevel, 4);
    EXPECT_EQ(eng::Store::getInstance().getInt("toplevel", 1), 4);
    EXPECT_EQ(stars(5), (std::vector<int>{3, 2, 3, 2, 1}));
    EXPECT_EQ(data()->coin, 300);
    EXPECT_EQ(eng::Store::getInstance().getInt("coin", 1000), 300);
    EXPECT_EQ(boosters(), (std::vector<int>{5, 3, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(eng::Store::getInstance().getInt("booster1", 2), 3);

    // A shorter levelData leaves the other levels as they are; the top level may rise again.
    EXPECT_TRUE(restore(R"({"topLevel":9,"totalCoins":0,"levelData":"0","boosterData":""})"));
    EXPECT_EQ(data()->topLevel, 9);
    EXPECT_EQ(stars(5), (std::vector<int>{3, 2, 3, 2, 1}));
    EXPECT_EQ(data()->coin, 0);
}

TEST_F(Restore, UploadsTheMergedResult)
{
    data()->save(false);
    EXPECT_TRUE(host.callsOf(HostMethodId::FirebaseStorageHelper_uploadGameData).empty());

    EXPECT_TRUE(restore(R"({"topLevel":3,"totalCoins":300,"levelData":"02","boosterData":"7"})"));
    EXPECT_EQ(host.textArg(HostMethodId::FirebaseStorageHelper_uploadGameData),
              R"({"topLevel":3,"totalCoins":300,"levelData":"321","boosterData":"7,2,2,2,2,2,2,2,2"})");
    ASSERT_TRUE(FHelper::_onUploadListener);
    FHelper::_onUploadListener(1, "offline"); // the answer is not waited for
}

// A copy from a build with more levels: played here up to level 41 (of 40), and the documents and
// values this device sends keep the copy's top level until a later restore replaces it.
TEST_F(Restore, ACopyFromABuildWithMoreLevelsIsPlayedCappedAndNeverLowered)
{
    EXPECT_TRUE(restore(R"({"topLevel":60,"totalCoins":300,"levelData":"0123","boosterData":""})"));
    EXPECT_EQ(data()->topLevel, 41);
    EXPECT_EQ(stars(5), (std::vector<int>{3, 1, 2, 3, 1}));
    // One star digit for each of the 41 levels this build knows, under the copy's top level.
    EXPECT_EQ(host.textArg(HostMethodId::FirebaseStorageHelper_uploadGameData),
              R"({"topLevel":60,"totalCoins":300,"levelData":"31231)" + std::string(36, '0') +
                  R"(","boosterData":"2,2,2,2,2,2,2,2,2"})");

    // The next start reads it back, and a single top-level value is not sent below it either.
    delete GameData::getInstance();
    EXPECT_EQ(data()->getLocalGameSave().documentTopLevel(), 60);
    host.calls.clear();
    host.answers[HostMethodId::FacebookHelper_isLoggedIn] = HostValue(true);
    data()->storeTopLevel(40);
    data()->onLevelPass(40, 100, 1);
    ASSERT_EQ(host.callsOf(HostMethodId::FirebaseStorageHelper_setGameSaveData).size(), 2u);
    EXPECT_EQ(host.callsOf(HostMethodId::FirebaseStorageHelper_setGameSaveData)[0]->args,
              (HostArgs{std::string("topLevel"), 60}));

    // A copy this build can hold replaces it all.
    EXPECT_TRUE(restore(R"({"topLevel":12,"totalCoins":5})"));
    EXPECT_EQ(data()->getLocalGameSave().documentTopLevel(), 12);
    delete GameData::getInstance();
    EXPECT_EQ(data()->cloudTopLevel, 0);
}

TEST_F(Restore, BoosterListRules)
{
    struct Case {
        const char* list;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"5,,3", {5, 3, 2, 2, 2, 2, 2, 2, 2}},
        {"-1,4", {2, 4, 2, 2, 2, 2, 2, 2, 2}},
        {"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"x,7", {0, 7, 2, 2, 2, 2, 2, 2, 2}},
        {"99999999999,6", {2, 6, 2, 2, 2, 2, 2, 2, 2}},
        {"", {2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        for (int t = 0; t < kOwnedBoosterTypes; ++t)
            data()->storeBoosterCount(static_cast<BoosterType>(t), 2);
        const std::string json =
            std::string(R"({"topLevel":8,"totalCoins":900,"boosterData":")") + c.list + "\"}";
        EXPECT_TRUE(restore(json)) << c.list;
        EXPECT_EQ(boosters(), c.counts) << c.list;
    }
}

TEST_F(Restore, NoCopyAndMalformedDocumentsChangeNothing)
{
    const std::vector<std::string> documents = {
        "",
        "{",
        R"({"topLevel":1,"totalCoins":0,"levelData":"0"})",
        R"({"totalCoins":0,"levelData":"000"})",
        R"({"topLevel":"2","totalCoins":0})",
        R"({"topLevel":3,"totalCoins":-50})",
        R"({"topLevel":3,"totalCoins":3.5})",
        R"({"topLevel":3,"levelData":[0,0,0]})",
        R"({"topLevel":3,"boosterData":{"0":1}})",
        R"([3,0,"000","0,0"])",
    };
    const GameSave before = data()->getLocalGameSave();
    for (const std::string& doc : documents) {
        host.calls.clear();
        EXPECT_FALSE(restore(doc)) << doc;
        EXPECT_EQ(data()->getLocalGameSave(), before) << doc;
        EXPECT_TRUE(host.calls.empty()) << doc;
        delete GameData::getInstance(); // what the store holds, not only the cache
        EXPECT_EQ(data()->getLocalGameSave(), before) << doc;
    }
}

} // namespace
