// The splash: its bar, its one jump, the hand-over once the bar is full and the worker is done,
// and the worker's thread.

#include "AppFixture.h"

#include "engine/ui/LoadingBar.h"
#include "meta/StartScene.h"

#include <vector>

namespace {

using apptest::AppFixture;
using SplashSceneTest = AppFixture;

// A splash that is not on the running scene: its ticks run only when the test calls them.
SplashScene* idleSplash()
{
    SplashScene* splash = SplashScene::create();
    EXPECT_NE(splash, nullptr);
    EXPECT_NE(splash->loadingBar, nullptr);
    return splash;
}

int percentOf(SplashScene* splash) { return static_cast<int>(splash->loadingBar->getPercent()); }

// Needs SplashScene::s_loadJumpDone to be false at the start: were the jump already spent, the
// fifth tick would add 3 and stop at 15.
TEST_F(SplashSceneTest, BarFillsThreePointsATickAndJumpsOnceWhenTheWorkerIsEarly)
{
    eng::RefPtr<SplashScene> splash(idleSplash());
    std::vector<int> bar;
    for (int tick = 0; tick < 4; ++tick) {
        splash->updateLoad(SplashScene::kTick);
        bar.push_back(percentOf(splash.get()));
    }
    EXPECT_EQ(bar, (std::vector<int>{3, 6, 9, 12}));

    splash->loaded->store(true); // the worker finished early
    splash->updateLoad(SplashScene::kTick);
    const int jumped = percentOf(splash.get());
    // The bounds cover the whole tick: from 12 the bar must land between 20 and 27, so an ordinary
    // step to 15 fails.
    EXPECT_GE(jumped, 12 + 8);
    EXPECT_LE(jumped, 12 + 15);
    EXPECT_TRUE(SplashScene::s_loadJumpDone);
    splash->updateLoad(SplashScene::kTick);
    EXPECT_EQ(percentOf(splash.get()), jumped + 3) << "one jump, then the usual pace";

    // The jump is made once in the process: a later splash fills at the usual pace only.
    eng::RefPtr<SplashScene> later(idleSplash());
    later->loaded->store(true);
    later->updateLoad(SplashScene::kTick);
    EXPECT_EQ(percentOf(later.get()), 3);
}

TEST_F(SplashSceneTest, FullBarWaitsForTheWorkerThenHandsOverToTheTitle)
{
    // This splash never runs as a scene, so the test reads the level list itself before the
    // hand-over to StartScene.
    readLevelList();
    eng::RefPtr<SplashScene> splash(idleSplash());
    splash->loadingBar->setPercent(100.f);
    eng::Scene* before = eng::Director::getInstance()->getRunningScene();
    // At 3 points a tick, 20 ticks would add 60, so the check for 100 below also shows that the
    // bar stops at full.
    for (int tick = 0; tick < 20; ++tick)
        splash->updateLoad(SplashScene::kTick);
    // Gives the director a frame to carry out any scene change the ticks asked for; without it the
    // comparison with before could pass too early.
    step();
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), before) << "the worker is not done: it waits";
    EXPECT_EQ(percentOf(splash.get()), 100);
    EXPECT_FALSE(SplashScene::s_loadJumpDone) << "no jump once the bar is full";

    splash->loaded->store(true);
    splash->updateLoad(SplashScene::kTick);
    step();
    EXPECT_NE(running<StartScene>(), nullptr);
}

TEST_F(SplashSceneTest, TopLevelFromSixteenAsksForAnInterstitialAtTheHandOver)
{
    readLevelList();
    // 15 and 16 lie on either side of the limit, so both answers are checked.
    for (const int top : {15, 16}) {
        SCOPED_TRACE(top);
        reached(top);
        // Cleared in each round, after reached(), so the counts below hold only calls made from
        // here on.
        SimulatedHost::getInstance().clearCalls();
        eng::RefPtr<SplashScene> splash(idleSplash());
        splash->loadingBar->setPercent(100.f);
        splash->loaded->store(true);
        splash->updateLoad(SplashScene::kTick);
        // Counted before step(), so the request must come from the tick itself and not from a
        // later frame. The first count goes by name, the second by name and arguments: at 16 both
        // are 1, so the one call had (0, 1).
        EXPECT_EQ(hostCalls("AdsController.delayShowInterstitial"), top >= 16 ? 1 : 0);
        EXPECT_EQ(hostCalls("AdsController.delayShowInterstitial(0, 1)"), top >= 16 ? 1 : 0);
        step();
        EXPECT_NE(running<StartScene>(), nullptr) << "whatever the top level";
    }
}

TEST_F(SplashSceneTest, WorkerStartsOnTheFirstFrameAndTheSplashWaitsForIt)
{
    holdWorker();
    eng::Director::getInstance()->replaceScene(SplashScene::createScene());
    EXPECT_FALSE(SplashScene::isLoading());
    step(2);
    EXPECT_TRUE(SplashScene::isLoading());
    run(6.f);
    auto* splash = running<SplashScene>();
    ASSERT_NE(splash, nullptr) << "the bar is full but the worker still loads";
    EXPECT_EQ(percentOf(splash), 100);
    EXPECT_FALSE(splash->loaded->load());

    releaseWorker();
    // No frame runs between the release and these checks, so releaseWorker() must return only
    // after the worker is done, and the raw splash pointer still points to the running scene.
    EXPECT_FALSE(SplashScene::isLoading());
    EXPECT_TRUE(splash->loaded->load());
    EXPECT_GT(pro::LevelManager::getInstance()->levelCount, 100) << "the worker read the level list";
    EXPECT_EQ(pro::SoundManager::_soundCount, kSoundCount);
    ASSERT_FALSE(sounds->calls.empty());
    EXPECT_EQ(sounds->calls.back(), "release thread") << "the worker leaves the audio nothing of its own";
    run(0.2f);
    EXPECT_NE(running<StartScene>(), nullptr);
}

TEST_F(SplashSceneTest, WorkerThatOutlivesItsSplashStillFinishes)
{
    holdWorker();
    eng::Director::getInstance()->replaceScene(SplashScene::createScene());
    step(2);
    ASSERT_TRUE(SplashScene::isLoading());
    // The copied shared_ptr keeps the flag alive after the scene is replaced, so it can still be
    // read at the end.
    std::shared_ptr<std::atomic<bool>> flag = running<SplashScene>()->loaded;
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(2); // the splash is gone
    releaseWorker();
    EXPECT_TRUE(flag->load()) << "its flag is the worker's too";
}

} // namespace
