// The game from a fresh save, headless on a stepped clock, played as a player plays it: touches on
// named nodes and board cells and the back key, all through the engine's dispatcher. The launch,
// the splash and its worker, the title scene, level 1 with its goals banner and tutorial steps,
// the booster panel, the pause dialog, a win that leads to the map, and a continue bought when
// the moves run out.

#include "AppFixture.h"

#include "board/Board.h"
#include "common/Direction.h"
#include "common/Math.h"
#include "meta/LevelSelectScene.h"
#include "meta/StartScene.h"
#include "play/ItemButton.h"
#include "play/LevelStartDialog.h"
#include "play/LevelStartGoalsDialog.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"
#include "support/LevelEnding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using apptest::AppFixture;
using fwtest::LevelEnding;

// Every dialog of one class that shows on the running level scene, each with the number of times
// it closed. It looks once a frame, on the director's own scheduler, until it goes.
template <class Dialog>
class DialogWatch {
public:
    DialogWatch()
    {
        eng::Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { look(); }, this, 0, false);
    }
    ~DialogWatch() { eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    int shown() const { return static_cast<int>(_seen.size()); }
    // Each dialog seen has closed, and only once.
    bool eachClosedOnce() const
    {
        for (const Seen& seen : _seen)
            if (*seen.closes != 1)
                return false;
        return true;
    }

private:
    void look()
    {
        GamePlayScene* level = LevelEnding::running();
        if (!level)
            return;
        for (const auto& child : level->getChildren()) {
            auto* dialog = dynamic_cast<Dialog*>(child.get());
            if (!dialog || std::any_of(_seen.begin(), _seen.end(), [dialog](const Seen& s) { return s.dialog == dialog; }))
                continue;
            auto closes = std::make_shared<int>(0);
            dialog->closeCallbacks.push_back([closes](int) { ++*closes; });
            _seen.push_back({eng::RefPtr<Dialog>(dialog), closes});
        }
    }

    // Each dialog is kept, so that a later one is never taken for it.
    struct Seen {
        eng::RefPtr<Dialog> dialog;
        std::shared_ptr<int> closes;
    };
    std::vector<Seen> _seen;
};

class FirstStartTest : public AppFixture {
protected:
    // The launch and the splash, until the title scene runs.
    StartScene* toTitle()
    {
        launch();
        step(2); // the worker starts on the splash's first frame
        EXPECT_NE(running<SplashScene>(), nullptr);
        SplashScene::waitForLoads();
        for (int frame = 0; frame < 5 * 60 && !running<StartScene>(); ++frame)
            step();
        return running<StartScene>();
    }
    // From the title's play button to level 1's scene, its goals banner closed and play started.
    GamePlayScene* toLevelOne(StartScene* title)
    {
        EXPECT_NE(title, nullptr);
        if (!title)
            return nullptr;
        tapNode(findWidget(title, "btn_play"));
        LevelEnding::waitFor([] { return LevelEnding::running() != nullptr; }, 3.f);
        GamePlayScene* level = LevelEnding::running();
        EXPECT_NE(level, nullptr) << "the title's play opens level 1 on a first start";
        if (!level)
            return nullptr;
        EXPECT_EQ(level->level->index, 1);
        EXPECT_TRUE(LevelEnding::waitFor([level] { return level->matchLayer->phase == MatchPhase::Playing; }, 8.f));
        step(); // what play opened with (the first tutorial step) hears touches and keys
        return level;
    }

    // Steps until the board waits for the player's move with nothing left in flight.
    static bool waitQuiet(MatchGameLayer* layer, float seconds = 10.f)
    {
        step(); // the layer looks again at what the last touch did
        return LevelEnding::waitFor(
            [layer] {
                return layer->waitingForMove && layer->board->busyCount == 0 && layer->board->pendingCollect == 0 &&
                       layer->pendingAnimations == 0;
            },
            seconds);
    }
    // A finger on the cell, moved 0.6 of a cell toward `to` and lifted.
    static void swipe(MatchGameLayer* layer, pro::IntVec2 from, pro::IntVec2 to)
    {
        const eng::Vec2 down = layer->getCellWorldPos(from);
        const float reach = layer->cellSize.width * 0.6f;
        const eng::Vec2 up =
            down + eng::Vec2(reach * static_cast<float>(to.y - from.y), -reach * static_cast<float>(to.x - from.x));
        touch(eng::EventTouch::EventCode::BEGAN, down);
        touch(eng::EventTouch::EventCode::MOVED, up);
        touch(eng::EventTouch::EventCode::ENDED, up);
    }
    // The move search's best move, swiped, or a special tapped twice; false when it finds none.
    static bool playBestMove(MatchGameLayer* layer)
    {
        pro::IntVec2 from, to;
        if (!layer->board->getBestMove(from, to))
            return false;
        if (from == to) {
            tap(layer->getCellWorldPos(from));
            tap(layer->getCellWorldPos(from));
        } else {
            swipe(layer, from, to);
        }
        return true;
    }
    static void back() { key(eng::KeyCode::KEY_BACK, false); }
};

TEST_F(FirstStartTest, FreshSaveGoesFromTheSplashThroughTheTitleToLevelOne)
{
    launch();
    step(2);
    ASSERT_NE(running<SplashScene>(), nullptr);
    SplashScene::waitForLoads();
    float waited = 0.f;
    for (; !running<StartScene>() && waited < 5.f; waited += 1.f / 60.f)
        step();
    EXPECT_NEAR(waited, 3.4f, 0.3f) << "the bar takes about three seconds";
    StartScene* title = running<StartScene>();
    ASSERT_NE(title, nullptr) << "the splash hands over to the title scene";
    run(2.f);
    EXPECT_EQ(running<StartScene>(), title) << "the title waits for the player";
    tapNode(findWidget(title, "btn_play"));
    ASSERT_TRUE(LevelEnding::waitFor([] { return LevelEnding::running() != nullptr; }, 3.f));
    GamePlayScene* level = LevelEnding::running();
    EXPECT_EQ(level->level->index, 1) << "a first start plays level 1 at once, not the map";
    EXPECT_EQ(LevelSelectScene::_instance, nullptr);

    // Level 1 as it opens: 20 moves, 12 red pieces to collect, no score yet.
    EXPECT_EQ(textOf(level->targetBar.movesLabel), "20");
    EXPECT_EQ(textOf(level->targetBar.targetCounts[0]), "12");
    EXPECT_EQ(textOf(level->targetBar.scoreLabel), "0");
    EXPECT_NE(level->targetBar.animal.anim, nullptr) << "the friend stands in the bottom bar";
    const char* const locks[] = {"Level 11", "Level 16", "Level 21"};
    for (int i = 2; i < GamePlayScene::kItemCount; ++i) {
        EXPECT_TRUE(level->items[i].isLocked());
        EXPECT_EQ(textOf(find(level->items[i].node, "lbllock")), locks[i - 2]);
    }
    EXPECT_EQ(level->items[0].type, BoosterType::Hammer);
    EXPECT_EQ(textOf(level->items[0].countLabel), "2");
}

TEST_F(FirstStartTest, LevelOnesTutorialBoostersAndPauseAsAPlayerMeetsThem)
{
    StartScene* title = toTitle();
    DialogWatch<LevelStartGoalsDialog> banners;
    DialogWatch<TutorialDialog> steps;
    GamePlayScene* level = toLevelOne(title);
    ASSERT_NE(level, nullptr);
    MatchGameLayer* layer = level->matchLayer;
    EXPECT_EQ(banners.shown(), 1);
    EXPECT_FALSE(GameState::_isPaused);

    // Step 1 asks for the hand's swipe, left from (1,4). A swipe off its holes does nothing.
    TutorialDialog* first = TutorialManager::_curDlg;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->info->mode, 1);
    swipe(layer, {4, 3}, {4, 4});
    step(30);
    EXPECT_EQ(TutorialManager::_curDlg, first);
    EXPECT_FALSE(layer->moveMade);
    EXPECT_EQ(level->level->remain, 20);
    swipe(layer, {1, 4}, {1, 3});
    EXPECT_TRUE(layer->moveMade);
    step();
    EXPECT_EQ(TutorialManager::_curDlg, nullptr) << "the move closed step 1";

    // Step 2 comes with the next turn; it closes at the first touch, which moves nothing.
    ASSERT_TRUE(LevelEnding::waitFor([] { return TutorialManager::_curDlg != nullptr; }, 10.f));
    ASSERT_EQ(TutorialManager::_curDlg->info->mode, 0);
    EXPECT_EQ(layer->turnIndex, 1);
    EXPECT_EQ(level->level->remain, 19);
    tap(layer->getCellWorldPos({4, 4}));
    step(2);
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
    EXPECT_FALSE(layer->moveMade) << "the touch that closes step 2 moves nothing";
    ASSERT_TRUE(waitQuiet(layer));

    // The panel opens; the hammer armed holds it open past its 5 s.
    ItemButton& hammer = level->items[0];
    EXPECT_FALSE(shown(hammer.node));
    tapNode(find(level, "btn_more"));
    EXPECT_TRUE(shown(hammer.node));
    run(2.f);
    tapNode(findWidget(level, "item1"));
    EXPECT_EQ(level->activeBooster, BoosterType::Hammer);
    run(6.f);
    EXPECT_TRUE(shown(hammer.node)) << "held open while its booster waits for a piece";
    // Back while the hammer waits: nothing, not even a pause.
    back();
    step();
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(level->activeBooster, BoosterType::Hammer);
    EXPECT_EQ(level->getChildByName("SettingsDialog"), nullptr);
    // A piece: the hammer takes it, one hammer less, and the panel folds.
    tap(layer->getCellWorldPos({4, 4}));
    EXPECT_EQ(game()->getBoosterCount(BoosterType::Hammer), 1);
    EXPECT_EQ(textOf(hammer.countLabel), "1");
    EXPECT_FALSE(shown(hammer.node));
    ASSERT_TRUE(waitQuiet(layer)) << "the hammer's blast and the refill settle";
    EXPECT_EQ(level->activeBooster, BoosterType::None);
    EXPECT_EQ(level->level->remain, 19) << "a booster is no move";

    // The pause button pauses under its dialog; back resumes.
    tapNode(findWidget(level, "btn_setting"));
    run(0.6f);
    EXPECT_TRUE(GameState::_isPaused);
    ASSERT_NE(level->getChildByName("SettingsDialog"), nullptr);
    back();
    run(0.6f);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(level->getChildByName("SettingsDialog"), nullptr);

    // Opened again and left alone, the panel folds 5 s later.
    tapNode(find(level, "btn_more"));
    run(4.9f);
    EXPECT_TRUE(shown(hammer.node));
    run(0.2f);
    EXPECT_FALSE(shown(hammer.node));
    EXPECT_TRUE(shown(find(level, "btn_more")));

    ASSERT_TRUE(waitQuiet(layer));
    EXPECT_EQ(banners.shown(), 1);
    EXPECT_EQ(steps.shown(), 2);
    EXPECT_TRUE(banners.eachClosedOnce());
    EXPECT_TRUE(steps.eachClosedOnce());
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
}

TEST_F(FirstStartTest, LevelOneWonByTheMoveSearchPaysItsCoinsAndTheMapOffersLevelTwo)
{
    GamePlayScene* level = toLevelOne(toTitle());
    ASSERT_NE(level, nullptr);
    eng::RefPtr<eng::Node> keep(level);
    MatchGameLayer* layer = level->matchLayer;
    ASSERT_NE(TutorialManager::_curDlg, nullptr);
    back();
    step();
    EXPECT_EQ(TutorialManager::_curDlg, nullptr) << "back skips the tutorial";
    EXPECT_EQ(level->level->getTutorialInfo(1), nullptr) << "its later steps too";

    for (int moves = 0; moves < level->level->moveCount; ++moves) {
        ASSERT_TRUE(LevelEnding::waitFor([layer] { return layer->waitingForMove || GameState::_isEnded; }, 10.f));
        if (GameState::_isEnded)
            break;
        ASSERT_TRUE(playBestMove(layer));
        step();
    }
    ASSERT_TRUE(GameState::_isEnded) << "won within its moves";
    EXPECT_TRUE(level->level->isSuccess());
    const int coinsBefore = game()->coin;

    // The bonus phase spends the moves left; then the win dialog, whose continue pays the coins.
    pro::Popup* win = nullptr;
    ASSERT_TRUE(LevelEnding::waitFor(
        [&] {
            win = LevelEnding::openDialog(level, "LevelCompleteDialog");
            return win && shown(find(win, "btn_continue"));
        },
        60.f));
    const int bonusCoins = level->level->bonusCoins;
    EXPECT_GT(bonusCoins, 0);
    EXPECT_EQ(game()->topLevel, 2);
    ASSERT_TRUE(LevelEnding::press(win, "btn_continue"));
    run(0.2f);
    EXPECT_EQ(game()->coin, coinsBefore + bonusCoins);

    // The level replaces itself with a new map, which walks on and offers level 2.
    ASSERT_TRUE(LevelEnding::waitFor([] { return LevelSelectScene::_instance != nullptr; }, 6.f));
    LevelSelectScene* map = LevelSelectScene::_instance;
    ASSERT_TRUE(LevelEnding::waitFor(
        [map] {
            for (const auto& child : map->popupLayer->getChildren())
                if (dynamic_cast<LevelStartDialog*>(child.get()))
                    return true;
            return false;
        },
        8.f));
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->getIndex(), 2);
    LevelStartDialog* next = nullptr;
    for (const auto& child : map->popupLayer->getChildren())
        if (auto* dialog = dynamic_cast<LevelStartDialog*>(child.get()))
            next = dialog;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(textOf(next->levelLabel), "Level 2");
    EXPECT_EQ(game()->coin, coinsBefore + bonusCoins);
}

TEST_F(FirstStartTest, MovesRunOutAndTheOffersContinuePlaysOn)
{
    GamePlayScene* level = toLevelOne(toTitle());
    ASSERT_NE(level, nullptr);
    MatchGameLayer* layer = level->matchLayer;
    back(); // no tutorial
    ASSERT_TRUE(waitQuiet(layer));
    level->level->decRemainMove(level->level->remain - 1);
    ASSERT_EQ(level->level->remain, 1);
    ASSERT_TRUE(playBestMove(layer));

    pro::Popup* offer = nullptr;
    ASSERT_TRUE(LevelEnding::waitFor([&] { return (offer = LevelEnding::openDialog(level, "OutofMovesDialog")); }, 10.f));
    EXPECT_EQ(level->level->remain, 0);
    EXPECT_TRUE(GameState::_isPaused);
    ASSERT_TRUE(LevelEnding::press(offer, "btn_continue"));
    run(0.6f);
    EXPECT_EQ(game()->coin, 1000 - 900);
    EXPECT_EQ(level->level->remain, 5);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(GameState::_isEnded);

    // Play goes on: the next move is taken and counted.
    ASSERT_TRUE(waitQuiet(layer));
    ASSERT_TRUE(playBestMove(layer));
    EXPECT_TRUE(layer->moveMade);
    ASSERT_TRUE(waitQuiet(layer));
    EXPECT_EQ(level->level->remain, 4);
    EXPECT_EQ(LevelEnding::running(), level);
}

} // namespace
