#include "app/AppDelegate.h"

#include <memory>

#include "app/SplashScene.h"
#include "common/Debugger.h"
#include "common/LevelManager.h"
#include "common/Localization.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "meta/LevelSelectScene.h"
#include "meta/MetaWiring.h"
#include "meta/PlayRoutesImpl.h"
#include "model/AchievementManager.h"
#include "model/BoosterManager.h"
#include "model/GameController.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "model/Purchases.h"
#include "platform/TesselBridge.h"

GameData* s_GameData = nullptr;
pro::Localization* s_Localization = nullptr;
pro::ThemeManager* s_ThemeManager = nullptr;
BoosterManager* s_BoosterManager = nullptr;
AchievementManager* s_AchievementManager = nullptr;
GameController* s_GameController = nullptr;

namespace {

// Its destruction is registered when the library loads, so the process's exit destroys what is
// left of it; main destroys it first, while the engine is still whole.
std::unique_ptr<AppDelegate> gApplication;

Level* currentLevel() { return dynamic_cast<Level*>(pro::LevelManager::getInstance()->currentLevel); }

} // namespace

AppDelegate* createApplication()
{
    eng::log("main: the game library is loaded");
    gApplication.reset();
    gApplication = std::make_unique<AppDelegate>();
    return gApplication.get();
}

void destroyApplication() { gApplication.reset(); }

void AppDelegate::initGLContextAttrs()
{
    eng::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The window, where there is one, is the backend's: made before the launch with the game's
    // title and size.
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0 / 60.0);

    pro::Math::ProLib_Initialize();
    s_GameData = GameData::getInstance();
    s_Localization = &pro::Localization::getInstance();
    s_Localization->init(0, nullptr, nullptr, pro::Localization::DataFormat::JSON, "cur_lang_index");
    s_ThemeManager = &pro::ThemeManager::getInstance();
    s_ThemeManager->init(0, "cur_theme");
    s_BoosterManager = BoosterManager::getInstance();
    s_AchievementManager = AchievementManager::getInstance();
    s_AchievementManager->load();
    s_GameController = GameController::getInstance();

    TesselBridge::hideBanner();
    pro::Debugger* debugger = pro::Debugger::getInstance();
    debugger->logToFile = false;
    debugger->logToConsole = false;
    TesselBridge::init();
    // Billing, with the price list asked for once the host reports billing ready.
    Purchases::start();

    installMetaHooks();
    installPlayRoutes();
    director->runWithScene(SplashScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    eng::Director::getInstance()->pause();
    // While the splash's worker loads, the sounds and the level list are its own.
    if (SplashScene::isLoading())
        return;
    pro::SoundManager::pauseall();
    if (Level* level = currentLevel())
        level->set_time(eng::Clock::now(), true);
}

void AppDelegate::applicationWillEnterForeground()
{
    eng::Director::getInstance()->resume();
    if (SplashScene::isLoading())
        return;
    if (pro::SoundManager::_bgMusicOn)
        pro::SoundManager::resumeall();
    if (LevelSelectScene* map = LevelSelectScene::_instance)
        map->refresh(false);
    if (Level* level = currentLevel())
        level->set_time(eng::Clock::now(), false);
}

AppDelegate::~AppDelegate()
{
    // A worker still loading would read the sound tables while they go.
    SplashScene::waitForLoads();
    // The scenes go before the managers they point at.
    if (eng::Director::exists())
        eng::Director::getInstance()->reset();
    // The saved game is made on first use and deleted through its singleton; the other managers
    // are kept by their own singletons to the end of the process.
    if (s_GameData)
        delete GameData::getInstance();
    s_GameData = nullptr;
    s_Localization = nullptr;
    s_ThemeManager = nullptr;
    s_BoosterManager = nullptr;
    s_AchievementManager = nullptr;
    s_GameController = nullptr;
    eng::AudioEngine::end();
}
