#include "model/AchievementInfo.h"
#include "model/AchievementManager.h"

#include "common/LevelManager.h"
#include "engine/platform/Store.h"
#include "model/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A piece kind as the board hands it over.
struct Kind {
    int type;
    int color;
    int value;
    int extra;
};

AchievementTask quest(int id, int count, int progress = 0)
{
    return AchievementTask{id, count, progress, progress, false};
}

class Quests : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Store::setInstance(eng::Store::createInMemory());
        // The saved game rereads the fresh store.
        delete GameData::getInstance();
        srand(20261227u);
    }

    static void setTopLevel(int level) { GameData::getInstance()->storeTopLevel(level); }
    static eng::Store& store() { return eng::Store::getInstance(); }

    // Every kind the slot can draw, found by drawing with many seeds.
    std::set<int> drawableIds(int slot)
    {
        std::set<int> ids;
        for (unsigned seed = 1; seed <= 400; ++seed) {
            srand(seed);
            ids.insert(quests.generateNewId(slot));
        }
        return ids;
    }
    // Every size the slot can give to the one kind left open to it.
    std::set<int> drawableCounts(int slot, float factor)
    {
        std::set<int> counts;
        for (unsigned seed = 1; seed <= 400; ++seed) {
            srand(seed);
            counts.insert(quests.generateNewTask(slot, factor).count);
        }
        return counts;
    }
    // Holds every kind but `keep` that the slot could draw, so the draw must give `keep`.
    void leaveOnly(int keep, int slot)
    {
        for (int id : drawableIds(slot))
            if (id != keep)
                quests.tasks.add(quest(id, 1));
    }

    AchievementManager quests;
};

TEST(AchievementInfos, TableRows)
{
    for (int id = 1; id <= kAchievementKindCount; ++id) {
        const AchievementInfo& row = gAchievemntInfos[id];
        EXPECT_EQ(row.id, id);
        const char* mark = std::strstr(row.text, "%d");
        ASSERT_NE(mark, nullptr) << id;
        EXPECT_EQ(std::strstr(mark + 2, "%"), nullptr) << id;
        EXPECT_LE(row.minCount, row.maxCount) << id;
        EXPECT_FLOAT_EQ(row.iconScale, id == 27 ? 0.6f : 1.f) << id;
    }
    EXPECT_EQ(gAchievemntInfos[0].id, 0);
    EXPECT_EQ(gAchievemntInfos[kAchievementKindCount + 1].id, 0);
    EXPECT_EQ(gAchievemntInfos[kAchievementKindCount + 1].minTopLevel, 2147483647);

    EXPECT_EQ(quest(42, 15).getString(), "Combine Bomb with Bee 15 times.");
    EXPECT_EQ(quest(1, 250).getString(), "Collect 250 Red blocks.");
    EXPECT_STREQ(quest(27, 30).getIconPath(), "images/game/candy/honey.png");
    EXPECT_FLOAT_EQ(quest(27, 30).getScale(), 0.6f);
    EXPECT_EQ(quest(0, 5).getString(), "");
    EXPECT_EQ(quest(99, 5).getString(), "");
}

TEST_F(Quests, RedPiecesInSlotZeroWithFactor06AreSizedTo250)
{
    setTopLevel(1);
    // At top level 1 slot 0 draws one of kinds 1..6 in table order: a first draw of 0 gives 1.
    unsigned seed = 1;
    for (;; ++seed) {
        srand(seed);
        if (rand() % 6 == 0)
            break;
    }
    srand(seed);
    const AchievementTask task = quests.generateNewTask(0, 0.6f);
    EXPECT_EQ(task.id, 1);
    EXPECT_EQ(task.count, 250);
    EXPECT_EQ(task.progress, 0);
    EXPECT_EQ(task.checkpoint, 0);
    EXPECT_FALSE(task.doneOnLoad);
}

TEST_F(Quests, SizingFollowsSlotWeightFactorAndStep)
{
    struct Case {
        int topLevel, slot, kind;
        float factor;
        std::set<int> counts;
    };
    const std::vector<Case> cases = {
        // x = 0.9: low 270 above the maximum; the step then caps at 250.
        {1, 0, 1, 0.6f, {250}},
        // x = 2.7: 32..65, snapped to the 20-steps from 20 (a half step rounds up).
        {2, 1, 7, 0.6f, {40, 60}},
        // x = 6: 6..10 with step 1.
        {15, 2, 55, 0.6f, {6, 7, 8, 9, 10}},
        // x = 10: 6..7 with step 1.
        {50, 2, 50, 1.0f, {6, 7}},
        // x = 10: 17..34, snapped to 15..35 by 5 from 10.
        {50, 2, 43, 1.0f, {15, 20, 25, 30, 35}},
        // Never above the row's maximum of 6: top level 21 of 300 (factor 0.651) would give 7,
        // the full factor 10.
        {21, 2, 57, 0.6509f, {6}},
        {21, 2, 58, 0.6509f, {6}},
        {50, 2, 56, 1.0f, {6}},
        {50, 2, 57, 1.0f, {6}},
        {50, 2, 58, 1.0f, {6}},
    };
    for (const Case& c : cases) {
        setTopLevel(c.topLevel);
        quests.tasks.clear();
        leaveOnly(c.kind, c.slot);
        EXPECT_EQ(quests.generateNewTask(c.slot, c.factor).id, c.kind);
        EXPECT_EQ(drawableCounts(c.slot, c.factor), c.counts) << "kind " << c.kind;
    }
}

TEST_F(Quests, CandidatesFollowTopLevelBandsAndHeldKinds)
{
    setTopLevel(2);
    // Kinds 7 and 30..32 (0.05 per piece) lie inside every band at top level 2.
    EXPECT_EQ(drawableIds(0), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 30, 31, 32}));
    EXPECT_EQ(drawableIds(1), (std::set<int>{7, 30, 31, 32}));
    EXPECT_EQ(drawableIds(2), (std::set<int>{7, 30, 31, 32}));
    quests.tasks.add(quest(7, 20));
    quests.tasks.add(quest(31, 20));
    EXPECT_EQ(drawableIds(2), (std::set<int>{30, 32}));
    EXPECT_EQ(quests.generateNewId(3), 0);
    EXPECT_EQ(quests.generateNewId(-1), 0);
}

TEST_F(Quests, TopLevelOneLeavesSlotsOneAndTwoEmpty)
{
    setTopLevel(1);
    store().setString("quest2", "7,40,3");
    store().setString("quest3", "30,20,0");
    EXPECT_EQ(quests.generateNewTask(1, 0.6f).id, 0);
    EXPECT_EQ(quests.generateNewTask(2, 0.6f).id, 0);

    quests.resetAllTasks(0.6f);
    ASSERT_EQ(quests.tasks.count, 1);
    EXPECT_GE(quests.tasks[0].id, 1);
    EXPECT_LE(quests.tasks[0].id, 6);
    EXPECT_FALSE(store().has("quest2"));
    EXPECT_FALSE(store().has("quest3"));
    EXPECT_EQ(quests.getCompletedTaskCount(), 0);

    // Replacing a quest in a slot that no kind fits empties the slot and its key.
    quests.tasks.add(quest(7, 20, 3));
    quests.save();
    ASSERT_TRUE(store().has("quest2"));
    quests.resetTask(1, 0.6f);
    EXPECT_EQ(quests.tasks.count, 1);
    EXPECT_FALSE(store().has("quest2"));
}

TEST_F(Quests, LoadSkipsAnInvalidMiddleKeyAndSaveClearsTheStaleOne)
{
    store().setString("quest1", "55,3,1");
    store().setString("quest2", "0,5,0");
    store().setString("quest3", "7,40,40");
    quests.load();
    ASSERT_EQ(quests.tasks.count, 2);
    EXPECT_EQ(quests.tasks[0].id, 55);
    EXPECT_EQ(quests.tasks[0].count, 3);
    EXPECT_EQ(quests.tasks[0].progress, 1);
    EXPECT_EQ(quests.tasks[0].checkpoint, 1);
    EXPECT_FALSE(quests.tasks[0].doneOnLoad);
    EXPECT_EQ(quests.tasks[1].id, 7);
    EXPECT_TRUE(quests.tasks[1].isDone());
    EXPECT_TRUE(quests.tasks[1].doneOnLoad);

    quests.save();
    EXPECT_EQ(store().getString("quest1"), "55,3,1");
    EXPECT_EQ(store().getString("quest2"), "7,40,40");
    EXPECT_FALSE(store().has("quest3"));
    quests.load();
    EXPECT_EQ(quests.tasks.count, 2);
}

TEST_F(Quests, LoadRefusesDamagedEntries)
{
    struct Case {
        const char* stored;
        int id, count, progress; // id 0: skipped
    };
    const Case cases[] = {
        {"5,3", 5, 3, 0},          {"5,3,2,9", 5, 3, 2},   {"", 0, 0, 0},
        {"junk", 0, 0, 0},         {"5", 0, 0, 0},         {"5,0,0", 0, 0, 0},
        {"5,3,-1", 0, 0, 0},       {"59,3,0", 0, 0, 0},    {"-2,3,0", 0, 0, 0},
        {"5,,3", 0, 0, 0},         {"99999999999,3,0", 0, 0, 0},
        {"5,99999999999,0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        store().setString("quest1", c.stored);
        quests.load();
        if (c.id == 0) {
            EXPECT_EQ(quests.tasks.count, 0) << c.stored;
            continue;
        }
        ASSERT_EQ(quests.tasks.count, 1) << c.stored;
        EXPECT_EQ(quests.tasks[0].id, c.id) << c.stored;
        EXPECT_EQ(quests.tasks[0].count, c.count) << c.stored;
        EXPECT_EQ(quests.tasks[0].progress, c.progress) << c.stored;
    }
    store().setInt("quest1", 5);
    quests.load();
    EXPECT_EQ(quests.tasks.count, 0);
}

TEST_F(Quests, SaveAndReloadRoundTrip)
{
    setTopLevel(60);
    quests.resetAllTasks(0.8f);
    ASSERT_EQ(quests.tasks.count, 3);
    quests.tasks[0].progress = quests.tasks[0].count;
    quests.tasks[1].progress = 1;
    const std::vector<AchievementTask> before(quests.tasks.begin(), quests.tasks.end());
    quests.save();

    AchievementManager reloaded;
    reloaded.load();
    ASSERT_EQ(reloaded.tasks.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reloaded.tasks[i].id, before[i].id);
        EXPECT_EQ(reloaded.tasks[i].count, before[i].count);
        EXPECT_EQ(reloaded.tasks[i].progress, before[i].progress);
        EXPECT_EQ(reloaded.tasks[i].checkpoint, before[i].progress);
        EXPECT_EQ(reloaded.tasks[i].doneOnLoad, before[i].isDone());
    }
    EXPECT_EQ(reloaded.getCompletedTaskCount(), 1);

    // The three kinds differ, and replacing one slot draws a kind none of them has.
    EXPECT_NE(before[0].id, before[1].id);
    EXPECT_NE(before[1].id, before[2].id);
    EXPECT_NE(before[0].id, before[2].id);
    reloaded.resetTask(1, 0.8f);
    EXPECT_NE(reloaded.tasks[1].id, before[1].id);
    EXPECT_EQ(reloaded.tasks[1].progress, 0);
    EXPECT_EQ(reloaded.tasks[0].id, before[0].id);
    EXPECT_EQ(store().getString("quest2"), std::to_string(reloaded.tasks[1].id) + "," +
                                               std::to_string(reloaded.tasks[1].count) + ",0");
    reloaded.resetTask(3, 0.8f);
    EXPECT_EQ(reloaded.tasks.count, 3);
}

TEST_F(Quests, DestroyAndSpawnHooks)
{
    quests.tasks.add(quest(1, 5));  // red plain pieces
    quests.tasks.add(quest(7, 5));  // line pieces destroyed
    quests.tasks.add(quest(30, 5)); // vertical lines made
    quests.tasks.add(quest(32, 5)); // any line made
    quests.tasks.add(quest(27, 5)); // sticky covers
    quests.onCandyDestroy(Kind{1, 1, 0, 0});
    quests.onCandyDestroy(Kind{2, 1, 0, 0}); // a red line piece is a line, not a red piece
    quests.onCandyDestroy(Kind{1, 2, 0, 0});
    quests.onCandyDestroy(Kind{32, 0, 1, 0});
    quests.onCandySpawn(Kind{2, 0, 0, 0});
    quests.onCandySpawn(Kind{3, 0, 0, 0});
    quests.onCandySpawn(Kind{4, 0, 0, 0});
    const int expected[] = {1, 1, 1, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(quests.tasks[i].progress, expected[i]) << "kind " << quests.tasks[i].id;
}

TEST_F(Quests, CombineHookCountsEitherOrder)
{
    const struct {
        int a, b, kind;
    } pairs[] = {{2, 3, 37}, {4, 3, 38}, {7, 2, 39}, {8, 3, 40}, {4, 4, 41},
                 {7, 4, 42}, {4, 7, 42}, {8, 4, 43}, {7, 7, 44}, {8, 7, 45}, {8, 8, 46}};
    for (const auto& p : pairs) {
        quests.tasks.clear();
        quests.tasks.add(quest(p.kind, 5));
        quests.tasks.add(quest(p.kind == 42 ? 41 : 42, 5));
        quests.onCandyCombine(Kind{p.a, 0, 0, 0}, Kind{p.b, 0, 0, 0});
        EXPECT_EQ(quests.tasks[0].progress, 1) << p.a << "+" << p.b;
        EXPECT_EQ(quests.tasks[1].progress, 0) << p.a << "+" << p.b;
    }
    quests.onCandyCombine(Kind{1, 1, 0, 0}, Kind{4, 0, 0, 0});
    EXPECT_EQ(quests.tasks[0].progress, 1);
}

TEST_F(Quests, ItemHookAndDoneTasksStopCounting)
{
    quests.tasks.add(quest(50, 2)); // booster 4
    quests.tasks.add(quest(47, 3)); // start item 1
    quests.tasks.add(quest(54, 3)); // booster 8
    for (int i = 0; i < 3; ++i)
        quests.onUseItem(BoosterType::Hammer);
    quests.onUseItem(BoosterType::StartLineOrBomb);
    quests.onUseItem(BoosterType::None);
    quests.onUseItem(BoosterType::FreePlane);
    quests.countItemUsed(9);
    EXPECT_EQ(quests.tasks[0].progress, 2);
    EXPECT_TRUE(quests.tasks[0].isDone());
    EXPECT_EQ(quests.tasks[1].progress, 1);
    EXPECT_EQ(quests.tasks[2].progress, 0);
    EXPECT_EQ(quests.getCompletedTaskCount(), 1);

    quests.setCheckPoint();
    EXPECT_EQ(quests.tasks[1].checkpoint, 1);
    // Hooks save nothing.
    EXPECT_FALSE(store().has("quest1"));
}

TEST_F(Quests, LevelSuccessHook)
{
    quests.tasks.add(quest(55, 5));
    quests.tasks.add(quest(56, 5));
    quests.tasks.add(quest(57, 5));
    quests.tasks.add(quest(58, 5));
    auto progress = [this] {
        std::vector<int> p;
        for (const AchievementTask& t : quests.tasks)
            p.push_back(t.progress);
        return p;
    };
    // Level 20 is the top level, first won with 3 stars.
    quests.countLevelSuccess(20, 5000, 3, 20, 0, 0);
    EXPECT_EQ(progress(), (std::vector<int>{1, 0, 1, 0}));
    // Won again later with 3 stars and a better score.
    quests.countLevelSuccess(20, 6000, 3, 21, 5000, 3);
    EXPECT_EQ(progress(), (std::vector<int>{1, 1, 1, 0}));
    // A better score over a stored best of 0 does not count; 2 stars over 1 does.
    quests.countLevelSuccess(9, 100, 2, 21, 0, 1);
    EXPECT_EQ(progress(), (std::vector<int>{1, 1, 1, 1}));
    quests.countLevelSuccess(9, 100, 2, 21, 50, 2);
    EXPECT_EQ(progress(), (std::vector<int>{1, 2, 1, 1}));

    // Through the saved game: its values from before the win are the ones compared.
    setTopLevel(12);
    store().setInt("score12", 800);
    store().setInt("star12", 1);
    quests.onLevelSuccess(12, 900, 3);
    EXPECT_EQ(progress(), (std::vector<int>{2, 3, 2, 1}));
}

TEST_F(Quests, FactorFromProgress)
{
    auto* levels = pro::LevelManager::getInstance();
    const int savedCount = levels->levelCount;
    levels->levelCount = 0;
    EXPECT_FLOAT_EQ(getAchieveTaskFactor(), 0.6f);
    levels->levelCount = 100;
    setTopLevel(11);
    EXPECT_FLOAT_EQ(getAchieveTaskFactor(), 0.6f + 0.4f * (0.11f / 0.55f));
    setTopLevel(55);
    EXPECT_FLOAT_EQ(getAchieveTaskFactor(), 1.0f);
    setTopLevel(101);
    EXPECT_FLOAT_EQ(getAchieveTaskFactor(), 1.0f);
    levels->levelCount = savedCount;
}

} // namespace
