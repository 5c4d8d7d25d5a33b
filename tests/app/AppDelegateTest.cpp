// The application object: the launch hook, going to the background and coming back, the
// teardown.

#include "AppFixture.h"

#include "common/Debugger.h"
#include "common/Localization.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "model/Level.h"

#include <string>
#include <vector>

namespace {

using apptest::AppFixture;
using AppDelegateTest = AppFixture;

// The order in which the host calls named by `names` were first made.
std::vector<std::string> firstCallsOf(const std::vector<std::string>& names)
{
    // A name that was never called is left out, so comparing with the expected list also catches a
    // missing call.
    std::vector<std::string> order;
    // Names match as prefixes, so a recorded call may carry more text after its name; later
    // repeats of a name are ignored.
    for (const std::string& call : SimulatedHost::getInstance().getCalls())
        for (const std::string& name : names)
            if (call.rfind(name, 0) == 0 && std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
    return order;
}

TEST_F(AppDelegateTest, LaunchSetsTheSurfaceMakesTheManagersStartsBillingAndRunsTheSplash)
{
    std::vector<std::string> logged;
    eng::Log::setSink([&](const std::string& line) { logged.push_back(line); });
    AppDelegate* app = launch();
    // The sink writes to a local vector, so it is removed before the first ASSERT can leave the
    // test.
    eng::Log::setSink(nullptr);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(eng::Application::getInstance(), app);
    ASSERT_FALSE(logged.empty());
    // Being the first line logged, it shows that the library's load reports before the launch logs
    // anything.
    EXPECT_EQ(logged.front(), "main: the game library is loaded");

    auto* director = eng::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize().width, 720.f);
    EXPECT_EQ(director->getDesignResolutionSize().height, 1280.f);
    EXPECT_EQ(director->getResolutionPolicy(), eng::ResolutionPolicy::EXACT_FIT);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

    EXPECT_EQ(s_GameData, GameData::getInstance());
    EXPECT_EQ(s_Localization, &pro::Localization::getInstance());
    EXPECT_NE(s_ThemeManager, nullptr);
    EXPECT_NE(s_BoosterManager, nullptr);
    EXPECT_NE(s_AchievementManager, nullptr);
    EXPECT_NE(s_GameController, nullptr);
    EXPECT_FALSE(pro::Debugger::getInstance()->logToFile);
    EXPECT_FALSE(pro::Debugger::getInstance()->logToConsole);
    // The banner is hidden before the bridge starts; billing starts after it.
    EXPECT_EQ(firstCallsOf({"AdsController.hideBanner", "AppActivity.isUseIab", "AppActivity.initGoogleBilling"}),
              (std::vector<std::string>{"AdsController.hideBanner", "AppActivity.isUseIab",
                                        "AppActivity.initGoogleBilling"}));
    EXPECT_TRUE(TesselBridge::_onBillingSetupSuccess) << "the price list is asked for once billing is ready";
    EXPECT_TRUE(MetaHooks::createLevelScene);
    EXPECT_TRUE(MetaHooks::createCurtain);

    // The splash becomes the running scene only once a frame has been stepped.
    step();
    EXPECT_NE(running<SplashScene>(), nullptr);
    EXPECT_TRUE(eng::Application::launch()) << "a second launch does nothing";
    // Still one call after two launches: the second did not run the start-up again.
    EXPECT_EQ(hostCalls("AdsController.hideBanner"), 1);
    SplashScene::waitForLoads();
}

TEST_F(AppDelegateTest, ThirtySecondsInTheBackgroundAddNoPlayTime)
{
    AppDelegate* app = launch();
    step(2);
    // The hooks leave the level alone while the worker loads, so the load must finish before the
    // background call can count time.
    SplashScene::waitForLoads();
    auto* levels = pro::LevelManager::getInstance();
    ASSERT_TRUE(levels->setCurrentLevel(1));
    auto* level = dynamic_cast<Level*>(levels->currentLevel);
    // Starts the level's clock at the current time without adding any play time.
    level->set_time(eng::Clock::now(), false);
    eng::Clock::advance(12);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    // Going to the background books the 12 seconds played so far.
    EXPECT_EQ(level->playSeconds, 12);
    eng::Clock::advance(30);
    app->applicationWillEnterForeground();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(level->playSeconds, 12);
    eng::Clock::advance(5);
    // Passing true books the time since the foreground: 12 + 5 = 17. Had the background counted,
    // it would be 12 + 30 + 5 = 47.
    level->set_time(eng::Clock::now(), true);
    EXPECT_EQ(level->playSeconds, 17) << "the clock restarted at the foreground";
}

TEST_F(AppDelegateTest, ForegroundKeepsMusicTheLevelPausedAndPlaysNothingWhenMusicIsOff)
{
    AppDelegate* app = launch();
    step(2);
    SplashScene::waitForLoads();
    using State = eng::AudioEngine::AudioState;
    pro::SoundManager::playBgMusic(1);
    const int music = pro::SoundManager::currentMusicId();
    ASSERT_NE(music, -1);
    // Paused before the application leaves, so the foreground must tell this pause from one made
    // by the background hook.
    pro::SoundManager::pauseBgMusic(); // a paused level
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(eng::AudioEngine::getState(music), State::PAUSED);
    pro::SoundManager::resumeBgMusic();
    EXPECT_EQ(eng::AudioEngine::getState(music), State::PLAYING);

    pro::SoundManager::toggleBgMusicOn(); // off
    // Looped, so that the effect cannot end by itself before its state is checked.
    const int effect = eng::AudioEngine::play2d("sounds/ButtonClick2.ogg", true);
    app->applicationDidEnterBackground();
    // Cleared after the background call, so the loop below sees only what the foreground did.
    sounds->calls.clear();
    app->applicationWillEnterForeground();
    // A result of 0 would mean that the call starts with "resume"; with music off none may.
    for (const std::string& call : sounds->calls)
        EXPECT_NE(call.rfind("resume", 0), 0u) << call;
    EXPECT_EQ(eng::AudioEngine::getState(effect), State::PAUSED);
}

TEST_F(AppDelegateTest, HooksLeaveTheSoundsAndTheLevelListToTheLoadingWorker)
{
    // The gate has to be in place before the launch, because the splash starts its worker within
    // the next frames.
    holdWorker();
    AppDelegate* app = launch();
    step(2);
    ASSERT_TRUE(SplashScene::isLoading());
    // Drops the sounds of the start-up, so that any entry left at the check comes from the two
    // hooks.
    sounds->calls.clear();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(sounds->calls.empty()) << "no audio touched while the worker loads";
    EXPECT_FALSE(eng::Director::getInstance()->isPaused()) << "the engine itself pauses and resumes";
    // Opens the gate and waits for the load to end, so the next hook surely finds no worker
    // running.
    releaseWorker();
    app->applicationDidEnterBackground();
    // The same hook that left the director alone during the load now pauses it.
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    app->applicationWillEnterForeground();
}

TEST_F(AppDelegateTest, TeardownDeletesTheSavedGameThroughItsSingletonAndEndsTheAudio)
{
    launch();
    step(2);
    SplashScene::waitForLoads();
    // A marker held in memory only: if the old object survived the teardown, 99 would still be
    // read below.
    GameData::getInstance()->topLevelRetryCount = 99; // not stored: gone with the object
    destroyApplication();
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr) << "the scenes go before the managers";
    EXPECT_EQ(s_GameData, nullptr);
    // getInstance makes a new object here, since the teardown cleared the old one; its 0 comes
    // from the saved data.
    EXPECT_EQ(GameData::getInstance()->topLevelRetryCount, 0) << "read again from the store";
    EXPECT_EQ(sounds->calls.back(), "end");
    // The fixture's TearDown calls this once more, so repeated teardowns have to be harmless.
    destroyApplication(); // nothing left to tear down
}

TEST_F(AppDelegateTest, TeardownBeforeTheLaunchTouchesNothing)
{
    // Only creates the application object; without launch() the managers are not made.
    createApplication();
    GameData::getInstance()->topLevelRetryCount = 42;
    destroyApplication();
    // The test itself made this object through getInstance, so a teardown without a launch must
    // leave it and its 42 in place.
    EXPECT_EQ(GameData::getInstance()->topLevelRetryCount, 42) << "the launch never made it";
}

} // namespace
