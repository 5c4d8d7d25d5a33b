// The level scene: the level it plays and the help it gets, its display, pausing and the back
// key, the booster buttons and their panel, the character and bonus coins, its effects, and the
// listeners it leaves behind. The end of a level has tests of its own (LevelEnd*Test.cpp).

#include "LevelSceneFixture.h"

#include "common/MessageDialog.h"
#include "model/BoosterManager.h"
#include "model/StoredKeys.h"
#include "play/ItemButton.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using playtest::LevelSceneFixture;
using GamePlaySceneTest = LevelSceneFixture;

// Routes whose challenge page holds a level.
class ChallengeRoutes : public MetaRoutes {
public:
    Level* challengeLevel() override { return level.get(); }
    std::unique_ptr<Level> level;
};

TEST(GamePlaySceneRetryHelp, StartsOfTheTopLevelFromTheEighthOnAreHelped)
{
    const int retries[] = {1, 7, 8, 9, 10, 11, 20};
    const int help[] = {0, 0, 5, 5, 6, 6, 11};
    for (size_t i = 0; i < std::size(retries); ++i)
        EXPECT_EQ(GamePlayScene::getRetryHelp(retries[i]), help[i]) << retries[i];
}

TEST_F(GamePlaySceneTest, OnlyTheTopLevelCountsItsStartsAndIsHelped)
{
    struct Case {
        int top, savedRetries, level;
        int retriesAfter;
        bool helped;
    };
    const Case cases[] = {
        {1, 6, 1, 7, false}, // the 7th start
        {1, 7, 1, 8, true},  // the 8th
        {5, 9, 1, 9, false}, // a level below the top level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << ", retries " << c.savedRetries);
        store().setInt(StoredKey::kTopLevel, c.top);
        store().setInt(StoredKey::kRetryCount, c.savedRetries);
        delete GameData::getInstance();
        auto* levels = pro::LevelManager::getInstance();
        delete levels->currentLevel;
        levels->currentLevel = nullptr;
        SimulatedHost::getInstance().clearCalls();
        open(c.level);
        Level plain;
        ASSERT_TRUE(plain.init(c.level, rapidjson::Value()));
        plain.reset();
        const bool changed = !std::equal(std::begin(plain.curColorWeights), std::end(plain.curColorWeights),
                                         std::begin(level()->curColorWeights));
        EXPECT_EQ(game()->topLevelRetryCount, c.retriesAfter);
        EXPECT_EQ(changed, c.helped);
        EXPECT_EQ(hostCalls("AppActivity.sendLevelLog(" + std::to_string(c.level) + ", 0)"), 1);
        EXPECT_EQ(hostCalls("GAHelper.logLevelStart(" + std::to_string(c.level) + ")"), 1);
        EXPECT_EQ(textOf(node("lbl_level")), "~ " + std::to_string(c.level) + " ~");
        scene->removeAllChildren();
    }
}

TEST_F(GamePlaySceneTest, ChallengeLevelShowsItsPlaceInThePageAndReportsNoStart)
{
    ChallengeRoutes routes;
    routes.level = std::make_unique<Level>();
    ASSERT_TRUE(routes.level->initChallenge(11)); // page 1, place 3
    MetaRoutes::install(&routes);
    reached(1);
    store().setInt(StoredKey::kRetryCount, 20);
    delete GameData::getInstance();
    SimulatedHost::getInstance().clearCalls();
    show();
    ASSERT_NE(playScene, nullptr);
    EXPECT_EQ(level(), routes.level.get());
    EXPECT_EQ(playScene->levelManager, nullptr);
    EXPECT_EQ(textOf(node("lbl_level")), "~ 3 ~");
    EXPECT_EQ(hostCalls("AppActivity.sendLevelLog"), 0);
    EXPECT_EQ(hostCalls("GAHelper.logLevelStart"), 0);
    EXPECT_EQ(game()->topLevelRetryCount, 20) << "no retry help for a challenge";
    // The challenge page owns its level: the scene goes first.
    scene->removeAllChildren();
    playScene = nullptr;
    step();
}

TEST_F(GamePlaySceneTest, NoLevelNoScene)
{
    EXPECT_EQ(GamePlayScene::create(), nullptr);
    eng::Scene* empty = GamePlayScene::createScene();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(GamePlaySceneTest, BoostersAboveTheTopLevelAreLocked)
{
    struct Case {
        int top;
        std::vector<bool> locked; // item1 .. item5
    };
    const Case cases[] = {
        {1, {false, true, true, true, true}},
        {11, {false, false, false, true, true}},
        {21, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        reached(c.top);
        open(1);
        std::vector<bool> locked;
        for (const ItemButton& item : playScene->items)
            locked.push_back(item.isLocked());
        EXPECT_EQ(locked, c.locked);
        ItemButton& cross = playScene->items[2];
        EXPECT_EQ(cross.type, BoosterType::Cross);
        EXPECT_EQ(find(cross.node, "nodelock")->isVisible(), c.top < 11);
        EXPECT_EQ(find(cross.node, "nodebooster")->isVisible(), c.top >= 11);
        EXPECT_EQ(cross.button->isEnabled(), c.top >= 11);
        if (c.top < 11) {
            EXPECT_EQ(textOf(find(cross.node, "lbllock")), "Level 11");
        }
        scene->removeAllChildren();
    }
}

TEST_F(GamePlaySceneTest, PanelCollapsesFiveSecondsAfterItOpensButNotWhileItsBoosterIsArmed)
{
    open(1);
    play();
    eng::Node* item1 = playScene->items[0].node;
    eng::Node* more = node("btn_more");
    EXPECT_FALSE(shown(item1));
    EXPECT_TRUE(shown(more));
    tapNode(more);
    EXPECT_TRUE(shown(item1));
    EXPECT_FALSE(shown(more));
    run(4.f);
    EXPECT_TRUE(shown(item1));
    run(1.05f);
    EXPECT_FALSE(shown(item1)) << "closed 5 s after it opened";
    EXPECT_TRUE(shown(more));

    tapNode(more);
    run(2.f);
    tapNode(widget("item1")); // the hammer waits for its piece: the panel stays
    EXPECT_EQ(playScene->activeBooster, BoosterType::Hammer);
    EXPECT_EQ(playScene->boosterPhase, 2);
    EXPECT_TRUE(layer()->boosterSelectMode);
    run(6.f);
    EXPECT_TRUE(shown(item1));
    tapNode(widget("item1")); // disarmed: the 5 s go on from the 2 s they had
    EXPECT_EQ(playScene->activeBooster, BoosterType::None);
    EXPECT_FALSE(layer()->boosterSelectMode);
    run(2.9f);
    EXPECT_TRUE(shown(item1));
    run(0.2f);
    EXPECT_FALSE(shown(item1));
}

TEST_F(GamePlaySceneTest, BoosterIsSpentOnlyWhenTheBoardTakesIt)
{
    open(1);
    play();
    ASSERT_EQ(game()->getBoosterCount(BoosterType::Hammer), 2) << "a fresh install's";
    tapNode(node("btn_more"));
    tapNode(widget("item1"));
    ASSERT_EQ(playScene->boosterPhase, 2);
    // The board is busy when the piece is chosen: refused, disarmed, nothing spent.
    layer()->board->busyCount = 1;
    playScene->onSelectBoosterCandy(layer()->board->getCandy(3, 3));
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Hammer), 2);
    EXPECT_EQ(playScene->activeBooster, BoosterType::None);
    EXPECT_FALSE(playScene->items[0].isSelected());
    EXPECT_FALSE(layer()->boosterRunning);
    layer()->board->busyCount = 0;

    // Taken: one hammer less, the panel closes, and the booster ends with the board's work.
    tapNode(node("btn_more"));
    tapNode(widget("item1"));
    CandySprite* piece = layer()->board->getCandy(3, 3);
    playScene->onSelectBoosterCandy(piece);
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Hammer), 1);
    EXPECT_EQ(textOf(playScene->items[0].countLabel), "1");
    EXPECT_EQ(level()->levelBooster[0], 1);
    EXPECT_FALSE(shown(playScene->items[0].node));
    run(2.f);
    EXPECT_EQ(playScene->activeBooster, BoosterType::None);
    EXPECT_FALSE(layer()->boosterRunning);
    EXPECT_EQ(layer()->board->busyCount, 0);
}

TEST_F(GamePlaySceneTest, ButtonWithNoneOwnedOffersThePurchaseAndArmsNothing)
{
    game()->storeBoosterCount(BoosterType::Hammer, 0);
    open(1);
    play();
    tapNode(node("btn_more"));
    ItemButton& hammer = playScene->items[0];
    EXPECT_TRUE(hammer.plusBadge->isVisible());
    int offers = 0;
    hammer.onBuy = [&] { ++offers; };
    tapNode(widget("item1"));
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(playScene->activeBooster, BoosterType::None);
    // A board that takes no booster now (the intro, a busy board) changes nothing at all.
    layer()->phase = MatchPhase::Ready;
    tapNode(widget("item1"));
    EXPECT_EQ(offers, 1);
}

TEST_F(GamePlaySceneTest, BackKeyResumesOnlyThePlayersOwnPause)
{
    open(1);
    openCurtain();
    back(); // during the intro: the game's own pause
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_EQ(shownDialog<MessageDialog>(), nullptr);
    play();

    // Back pauses and shows the pause dialog; back again closes it and play goes on.
    back();
    EXPECT_TRUE(GameState::_isPaused);
    ASSERT_NE(dialog("SettingsDialog"), nullptr);
    run(0.5f);
    back();
    run(0.5f);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(dialog("SettingsDialog"), nullptr);

    // The pause button: paused, the scene's timers stand still but its keys are heard.
    tapNode(widget("btn_setting"));
    run(0.6f);
    EXPECT_TRUE(GameState::_isPaused);
    ASSERT_NE(dialog("SettingsDialog"), nullptr);
    tapNode(node("btn_more")); // the dialog takes the touch: nothing below is pressed
    EXPECT_FALSE(shown(playScene->items[0].node));
    tapNode(findWidget(dialog("SettingsDialog"), "btn_close"));
    run(0.5f);
    EXPECT_EQ(dialog("SettingsDialog"), nullptr);
    EXPECT_FALSE(GameState::_isPaused);

    // A booster waiting for its piece: back does nothing, and does not pause.
    tapNode(node("btn_more"));
    tapNode(widget("item1"));
    back();
    EXPECT_EQ(playScene->activeBooster, BoosterType::Hammer);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(dialog("SettingsDialog"), nullptr);

    // The loss effect is the game's pause: back neither resumes nor opens the dialog.
    tapNode(widget("item1"));
    playScene->onGameFailed();
    back();
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_EQ(dialog("SettingsDialog"), nullptr);
}

TEST_F(GamePlaySceneTest, PausingStopsTheScenesTimersAndTheBoardsActions)
{
    open(1);
    play();
    tapNode(node("btn_more"));
    int boardSteps = 0;
    layer()->schedule([&](float) { ++boardSteps; }, "probe");
    playScene->pauseGame(GamePlayScene::PauseOwner::Player);
    run(10.f);
    EXPECT_TRUE(shown(playScene->items[0].node)) << "the panel's 5 s stand still";
    EXPECT_EQ(boardSteps, 0);
    EXPECT_EQ(pro::SoundManager::currentMusicId() >= 0 ? eng::AudioEngine::getState(pro::SoundManager::currentMusicId())
                                                       : eng::AudioEngine::AudioState::PAUSED,
              eng::AudioEngine::AudioState::PAUSED);
    playScene->resumeGame();
    run(5.1f);
    EXPECT_FALSE(shown(playScene->items[0].node));
    EXPECT_GT(boardSteps, 0);
}

TEST_F(GamePlaySceneTest, GoalCountsPlayTheirGoalsSound)
{
    EXPECT_EQ(getTargetSound(TargetId::Apple), 64);
    EXPECT_EQ(getTargetSound(TargetId::Pear), 65);
    EXPECT_EQ(getTargetSound(TargetId::Sculpture), 67);
    EXPECT_EQ(getTargetSound(TargetId::Drop), 66);
    EXPECT_EQ(getTargetSound(TargetId::Nut), 68);
    for (int silent : {int(TargetId::Paperbox), int(TargetId::Blocker), int(TargetId::Red), 31, 0, -3, 99})
        EXPECT_EQ(getTargetSound(silent), -1) << silent;

    boardtest::LevelOptions options = boardtest::withGoal(TargetId::Paperbox, 3);
    options.goals.push_back({TargetId::Apple, 2});
    open({"r g b y", "P A P A"}, options);
    level()->onTargetChanged(0, 2);
    level()->onTargetChanged(1, 1);
    EXPECT_EQ(soundCount(64), 1);
    EXPECT_EQ(textOf(playScene->targetBar.targetCounts[0]), "2");
    EXPECT_EQ(level()->remainTargets[1], 1);
}

TEST_F(GamePlaySceneTest, BuiltInEffectsEndTheirCallbackOnceOrAtOnceWhenMissing)
{
    open(1);
    int done = 0;
    playScene->showBuiltinEffect("no_such_effect", false, [&] { ++done; });
    EXPECT_EQ(done, 1);
    playScene->showBuiltinEffect("awesome", false, [&] { ++done; });
    EXPECT_EQ(done, 1);
    run(1.3f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(find(playScene, "lbl_awesome")->isVisible());
}

TEST_F(GamePlaySceneTest, BonusPhaseShowsTheSkipAndTheCharacterThatCountsItsCoins)
{
    open(1);
    play();
    playScene->onStartBonusTime();
    EXPECT_TRUE(shown(node("btn_skip")));
    EXPECT_FALSE(shown(node("bottom_bar")));
    EXPECT_TRUE(shown(node("character")));
    playScene->onPlusBonusCoin(5, true);
    playScene->onPlusBonusCoin(3, false);
    EXPECT_EQ(level()->bonusCoins, 8);
    EXPECT_EQ(level()->bonusItems, 1);
    EXPECT_EQ(textOf(playScene->coinLabel), "8");

    // The skip: the moves left and the specials on the board turn into score and coins.
    GameState::_isEnded = GameState::_isBonusTime = true;
    level()->remain = 3;
    level()->score = 0;
    tapNode(widget("btn_skip"));
    EXPECT_FALSE(GameState::_isBonusTime);
    EXPECT_FALSE(shown(node("btn_skip")));
    const int b = level()->score / 4900;
    EXPECT_EQ(level()->score % 4900, 0);
    EXPECT_GE(b, 4);
    EXPECT_LE(b, 6);
    EXPECT_EQ(level()->bonusCoins, 8 + 2 * b) << "doubled on the top level";
    tapNode(widget("btn_skip")); // once only
    EXPECT_EQ(level()->score, b * 4900);
}

TEST_F(GamePlaySceneTest, LeavingClearsTheSharedListenersButNotTheNextScenes)
{
    open(1);
    play();
    ASSERT_TRUE(level()->onScoreChanged);
    ASSERT_TRUE(game()->boosterListener[static_cast<int>(BoosterType::Hammer)]);
    // The same level played again in a new scene: the old one goes after the new one has bound.
    GamePlayScene* old = playScene;
    eng::RefPtr<GamePlayScene> keep(old);
    show();
    scene->removeChild(old);
    keep.reset();
    step();
    EXPECT_TRUE(level()->onScoreChanged);
    EXPECT_TRUE(level()->onFriendChargeChanged);
    EXPECT_EQ(SpawnManager::getInstance()->level, level()) << "the pools keep the new layer's level";
    EXPECT_TRUE(game()->boosterListener[static_cast<int>(BoosterType::Hammer)]);
    level()->onScoreChanged(1500);
    EXPECT_EQ(textOf(playScene->targetBar.scoreLabel), "1,500");

    playScene->onDestroy();
    EXPECT_FALSE(level()->onFriendChargeChanged);
    EXPECT_FALSE(level()->onScoreChanged);
    for (int i = 0; i < GamePlayScene::kItemCount; ++i)
        EXPECT_FALSE(game()->boosterListener[static_cast<int>(BoosterManager::getInstance()->getInGameItemType(i))]);
}

TEST_F(GamePlaySceneTest, SceneLeftWhilePiecesFlyToTheirGoalGivesThemBackToTheirPools)
{
    // Swapping the green down makes four reds in the top row; three fly to the goal.
    open({"r r g r", "y b r b", "b y b y"}, boardtest::withGoal(TargetId::Red, 50));
    play();
    const eng::Vec2 from = layer()->getCellWorldPos({0, 2});
    const eng::Vec2 to = from + eng::Vec2(0.f, -layer()->cellSize.height * 0.6f);
    touch(eng::EventTouch::EventCode::BEGAN, from);
    touch(eng::EventTouch::EventCode::MOVED, to);
    touch(eng::EventTouch::EventCode::ENDED, to);
    run(0.6f); // the reds are flying to their goal
    int onGrid = 0;
    for (const auto& row : layer()->board->candies)
        for (const CandySprite* piece : row)
            onGrid += piece ? 1 : 0;
    ASSERT_EQ(SpawnManager::getInstance()->piecesOutOfPools(), onGrid + 3) << "three in flight";
    scene->removeChild(playScene);
    playScene = nullptr;
    step();
    EXPECT_EQ(SpawnManager::getInstance()->piecesOutOfPools(), 0) << "none held by a board that is gone";
}

} // namespace
