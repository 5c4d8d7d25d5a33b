/*
 * Checks the routes by which a level reaches the dialogs, the level map and the challenge page,
 * without knowing those classes itself. The fixture installs the game's routes after the map
 * fixture is up and removes them before it goes down. The last test uses no fixture and relies on
 * that removal, since it looks at what the routes answer when none are installed.
 */
#include "MapFixture.h"

#include "common/Popup.h"
#include "meta/ChallengeScene.h"
#include "meta/PlayRoutesImpl.h"
#include "play/MetaRoutes.h"

using namespace metatest;

namespace {

class PlayRoutesTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        installPlayRoutes();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so no route outlives the scene it leads to and
        // later tests start with none installed.
        MetaRoutes::install(nullptr);
        MapFixture::TearDown();
    }
    static MetaRoutes& routes() { return MetaRoutes::get(); }
};

TEST_F(PlayRoutesTest, TheLevelsDialogsAreTheGamesOwn)
{
    struct Case {
        pro::Popup* dialog;
        const char* name;
    };
    const Case cases[] = {
        {routes().createBuyCoinDialog(true), "BuyCoinDialog"},
        {routes().createPiggyFillDialog(500), "PiggyFillDialog"},
        {routes().createLuckyDayBox(3, "Lucky Day Reward"), "OpenRewardDialog"},
        {routes().createStreakEndDialog(), "StreakEndDialog"},
        {routes().createChallengeFlowerLoseDialog(2), "ChallengeFlowerLoseDialog"},
        {routes().createMyFriendsDialog(true), "MyFriendsDialog"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.dialog, nullptr) << c.name;
        EXPECT_EQ(c.dialog->getName(), c.name);
    }
    // Row 3 gives a box above; a row number of 4 or -1 gives null instead of a box without
    // rewards.
    EXPECT_EQ(routes().createLuckyDayBox(4, "no such row"), nullptr);
    EXPECT_EQ(routes().createLuckyDayBox(-1, "no such row"), nullptr);
}

TEST_F(PlayRoutesTest, ALevelReturnsToTheMapBelowIt)
{
    EXPECT_FALSE(routes().hasLevelMap());
    routes().returnToLevelMap(true); // no map: nothing happens
    reached(3);
    showMap();
    EXPECT_TRUE(routes().hasLevelMap());
    routes().returnToLevelMap(false);
    run(1.f);
    EXPECT_TRUE(shownPopups().empty()) << "a loss offers nothing";
    EXPECT_NE(routes().createLevelMapScene(), nullptr);
}

TEST_F(PlayRoutesTest, AChallengeLevelIsThePagesAndReturnsToIt)
{
    EXPECT_EQ(routes().challengeLevel(), nullptr);
    routes().refreshChallenge(); // no page: nothing happens
    reached(40);
    eng::Clock::setFixedTime(monday());
    // The page's state is written to the store and the singleton then deleted, both before the map
    // is shown, so that map and page start from these values.
    store().setInt(StoredKey::kChallengePage, 4);
    store().setInt(StoredKey::kChallengeIndex, 3);
    store().setInt(StoredKey::kChallengeFlower, 2);
    stamp(StoredKey::kChallengeLastTime, monday());
    delete GameData::getInstance();
    showMap();
    map->onChallenge();
    run(0.7f);
    ChallengeScene* page = ChallengeScene::_instance;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(routes().challengeLevel(), nullptr) << "none chosen yet";
    page->onSelectLevelIndex(35);
    ASSERT_NE(routes().challengeLevel(), nullptr);
    // Compares pointers: the route hands out the page's own level object, so a level works on the
    // very one the page holds.
    EXPECT_EQ(routes().challengeLevel(), page->currentLevel.get());
    EXPECT_EQ(routes().challengeLevel()->index, 35);
    EXPECT_TRUE(routes().challengeLevel()->isChallenge);

    // The level's result reaches the page when it redraws.
    game()->onChallengeLevelPass(3);
    routes().refreshChallenge();
    EXPECT_TRUE(page->buttons[3].button->isEnabled());
}

TEST(MetaRoutesEmpty, WithoutRoutesThereIsNoDialogAndNoSceneAround)
{
    // get() returns a reference even with nothing installed, so callers need to check only the
    // single answers, which are null or false.
    MetaRoutes& empty = MetaRoutes::get();
    EXPECT_EQ(empty.createBuyCoinDialog(false), nullptr);
    EXPECT_EQ(empty.createMyFriendsDialog(true), nullptr);
    EXPECT_EQ(empty.challengeLevel(), nullptr);
    EXPECT_FALSE(empty.hasLevelMap());
    EXPECT_EQ(empty.createLevelMapScene(), nullptr);
}

} // namespace
