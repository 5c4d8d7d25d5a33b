// The game from a fresh save, headless on a stepped clock: the launch, the splash and its worker,
// level 1's scene with its goals banner, and what the player sees of it.

#include "AppFixture.h"

#include "board/Board.h"
#include "play/ItemButton.h"
#include "play/LevelStartGoalsDialog.h"
#include "play/MatchGameLayer.h"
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
    for (; !running<GamePlayScene>() && waited < 5.f; waited += 1.f / 60.f)
        step();
    EXPECT_NEAR(waited, 3.4f, 0.3f) << "the bar takes about three seconds";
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

    // The goals banner shows once and closes once; play is then ready for its first tutorial step.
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
    EXPECT_EQ(level->matchLayer->phase, MatchPhase::Ready);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(level->matchLayer->board->busyCount, 0);
    EXPECT_EQ(level->matchLayer->pendingAnimations, 0);
}

} // namespace
