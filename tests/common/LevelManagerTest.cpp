/*
 * Checks how the level manager counts the entries of a list file and owns the one current level.
 * The manager is a singleton, so the level it holds outlives a test unless the fixture deletes it.
 * Fake levels count themselves as they are built and destroyed, which lets the tests prove that
 * replaced or refused levels are really freed.
 */
#include "common/LevelManager.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fake levels now alive. It is shared by all tests here, so a level left over in one would upset
// the zero checks of another.
int gAlive = 0;

class FakeLevel : public pro::ILevel {
public:
    FakeLevel() { ++gAlive; }
    ~FakeLevel() override { --gAlive; }
    // Refuses an entry that is no object or has a "broken" member, which stands for a level that
    // cannot be read. The number is stored even then.
    bool init(int number, const rapidjson::Value& entry) override
    {
        index = number;
        return entry.IsObject() && !entry.HasMember("broken");
    }
    void reset() override { ++resets; }
    int getIndex() const override { return index; }
    int index = 0;
    int resets = 0;
};

class FakeFactory : public pro::ILevelFactory {
public:
    pro::ILevel* createLevel() override { return new FakeLevel(); }
};

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(FW_TEST_DIR "/common/fixtures");
    }
    // The pointer must be nulled after the delete, because the singleton would otherwise carry a
    // dangling level into the next test.
    void TearDown() override
    {
        auto* manager = pro::LevelManager::getInstance();
        delete manager->currentLevel;
        manager->currentLevel = nullptr;
        eng::FileUtils::getInstance().setAssetRoot(savedRoot);
    }
    static pro::LevelManager* load(const char* file)
    {
        auto* manager = pro::LevelManager::getInstance();
        manager->init(new FakeFactory(), file);
        return manager;
    }
    std::string savedRoot;
};

TEST_F(LevelManagerTest, CountsTheEntriesOfTheList)
{
    struct Case {
        const char* file;
        int count;
    };
    // An unusable list is not an error of its own: it counts as no levels, and then even level 1
    // is refused.
    for (const Case c : {Case{"levellist/three.txt", 3}, Case{"levellist/empty.txt", 0},
                         Case{"levellist/nolevels.txt", 0}, Case{"levellist/notarray.txt", 0},
                         Case{"levellist/missing.txt", 0}}) {
        auto* manager = load(c.file);
        EXPECT_EQ(manager->levelCount, c.count) << c.file;
        if (c.count == 0) {
            EXPECT_FALSE(manager->setCurrentLevel(1)) << c.file;
        }
    }
}

TEST_F(LevelManagerTest, CurrentLevelIsReplacedOrReset)
{
    auto* manager = load("levellist/three.txt");
    ASSERT_TRUE(manager->setCurrentLevel(3));
    pro::ILevel* third = manager->currentLevel;
    EXPECT_EQ(third->getIndex(), 3);

    ASSERT_TRUE(manager->setCurrentLevel(3));
    EXPECT_EQ(manager->currentLevel, third) << "the same number is reset, not recreated";
    EXPECT_EQ(static_cast<FakeLevel*>(third)->resets, 1);

    // A refused number still gives up the old level, so a caller is left with no current level
    // rather than the previous one.
    EXPECT_FALSE(manager->setCurrentLevel(4));
    EXPECT_EQ(manager->currentLevel, nullptr);
    EXPECT_EQ(gAlive, 0) << "the old level was deleted through its interface";
    EXPECT_EQ(manager->getLevel(-1), nullptr);
    // getLevel refuses 3 in a list of three, though setCurrentLevel accepted it: getLevel counts
    // from 0, level numbers from 1.
    EXPECT_EQ(manager->getLevel(3), nullptr);
}

TEST_F(LevelManagerTest, LevelThatCannotBeReadIsNotKept)
{
    eng::FileUtils::getInstance().setAssetRoot(FW_TEST_DIR "/common/fixtures");
    auto* manager = load("levellist/broken.txt");
    ASSERT_EQ(manager->levelCount, 2);
    EXPECT_TRUE(manager->setCurrentLevel(1));
    // Level 1 is dropped as well as the half-made level 2, hence no level alive below.
    EXPECT_FALSE(manager->setCurrentLevel(2));
    EXPECT_EQ(manager->currentLevel, nullptr);
    EXPECT_EQ(gAlive, 0);
}

} // namespace
