// The game from a fresh save, headless on a stepped clock: the launch, the splash and its worker,
// the title, level 1's scene with its goals banner, and what the player sees of it.

#include "AppFixture.h"

#include "board/Board.h"
#include "meta/StartScene.h"
#include "play/ItemButton.h"
#include "play/LevelStartGoalsDialog.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"

#include <string>

namespace {

using apptest::AppFixture;
using FirstStartTest = AppFixture;

TEST_F(FirstStartTest, FreshSaveOpensLevelOneAfterTheSplash)
{
    launch();
    step(2); // the worker starts on the splash's first frame
    ASSERT_NE(running<SplashScene>(), nullptr);
    SplashScene::waitForLoads();
    float waited = 0.f;
    for (; !running<StartScene>() && waited < 5.f; waited += 1.f / 60.f)
        step();
    EXPECT_NEAR(waited, 3.4f, 0.3f) << "the bar takes about three seconds";
    // The title's play: a fresh save goes to level 1 at once, behind the curtain.
    auto* title = running<StartScene>();
    ASSERT_NE(title, nullptr);
    run(1.f);
    tapNode(find(title, "btn_play"));
    for (int frame = 0; frame < 3 * 60 && !running<GamePlayScene>(); ++frame)
        step();
    auto* level = running<GamePlayScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level->index, 1);

    // Level 1 as it opens: 20 moves, 12 red pieces to collect, no score yet.
    EXPECT_EQ(textOf(level->targetBar.movesLabel), "20");
    EXPECT_EQ(textOf(level->targetBar.targetCounts[0]), "12");
    EXPECT_EQ(textOf(level->targetBar.scoreLabel), "0");
    EXPECT_NE(level->targetBar.animal.anim, nullptr) << "the friend stands in the bottom bar";
    EXPECT_TRUE(shown(find(level, "btn_more")));
    const char* const locks[] = {"Level 11", "Level 16", "Level 21"};
    for (int i = 2; i < GamePlayScene::kItemCount; ++i) {
        EXPECT_TRUE(level->items[i].isLocked());
        EXPECT_EQ(textOf(find(level->items[i].node, "lbllock")), locks[i - 2]);
    }
    EXPECT_EQ(level->items[0].type, BoosterType::Hammer);
    EXPECT_EQ(textOf(level->items[0].countLabel), "2");

    // The goals banner shows once and closes once; play then starts with the first tutorial step.
    LevelStartGoalsDialog* seen = nullptr;
    int banners = 0, closes = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        step();
        for (const auto& child : level->getChildren()) {
            auto* banner = dynamic_cast<LevelStartGoalsDialog*>(child.get());
            if (!banner || banner == seen)
                continue;
            seen = banner;
            ++banners;
            banner->closeCallbacks.push_back([&closes](int) { ++closes; });
        }
    }
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(closes, 1);
    MatchGameLayer* layer = level->matchLayer;
    EXPECT_EQ(layer->phase, MatchPhase::Playing);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(layer->board->busyCount, 0);
    EXPECT_EQ(layer->pendingAnimations, 0);

    // Step 1 asks for the hand's swipe, left from (1,4): made through its holes, it closes the
    // step; the next turn brings step 2, which any touch closes.
    TutorialDialog* first = TutorialManager::_curDlg;
    ASSERT_NE(first, nullptr);
    const eng::Vec2 from = layer->getCellWorldPos({1, 4});
    const eng::Vec2 to = from - eng::Vec2(layer->cellSize.width * 0.6f, 0.f);
    touch(eng::EventTouch::EventCode::BEGAN, from);
    touch(eng::EventTouch::EventCode::MOVED, to);
    touch(eng::EventTouch::EventCode::ENDED, to);
    EXPECT_TRUE(layer->moveMade);
    step(2);
    EXPECT_EQ(TutorialManager::_curDlg, nullptr) << "the move closed step 1";
    for (int frame = 0; frame < 10 * 60 && !TutorialManager::_curDlg; ++frame)
        step();
    ASSERT_NE(TutorialManager::_curDlg, nullptr) << "step 2 with the next turn";
    EXPECT_EQ(layer->turnIndex, 1);
    EXPECT_EQ(level->level->remain, 19);
    tap(layer->getCellWorldPos({4, 4}));
    step(2);
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
    EXPECT_FALSE(layer->moveMade) << "the touch that closes step 2 moves nothing";
}

} // namespace
