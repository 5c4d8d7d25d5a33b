/*
 * Runs the loading screen from its first frame to the scene change. init builds the bar, schedules
 * updateLoad and queues startWorker, whose detached thread does the load and then signals twice:
 * through the splash's own shared flag, which updateLoad polls, and through the process-wide count
 * behind isLoading and waitForLoads. The flag serves one splash, while the count still covers a
 * worker whose splash has gone.
 */
#include "app/SplashScene.h"

#include <algorithm>
#include <thread>

#include "app/LevelFactory.h"
#include "board/SpawnManager.h"
#include "common/LevelManager.h"
#include "common/ScaledLayer.h"
#include "common/SoundManager.h"
#include "common/SoundTables.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/LoadingBar.h"
#include "meta/StartScene.h"
#include "model/GameData.h"
#include "platform/TesselBridge.h"

namespace {

// Workers started and not finished; only the workers lower it.
std::atomic<int> gLoadsRunning{0};

} // namespace

// A later splash in the same process finds this set and fills steadily to the end, even when its
// worker is done early.
bool SplashScene::s_loadJumpDone = false;
std::function<void()> SplashScene::workerLoad;

eng::Scene* SplashScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (SplashScene* layer = create())
        scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() { return eng::createAutoreleased<SplashScene>(); }

bool SplashScene::init()
{
    if (!eng::Layer::init())
        return false;
    eng::Node* root = eng::LayoutLoader::createNode("scene/StartLoading.csb");
    if (root) {
        addRootChild(this, root);
        loadingBar = dynamic_cast<eng::ui::LoadingBar*>(pro::Util::getChildByName(root, "loadingbar"));
    } else {
        eng::log("splash: no layout scene/StartLoading.csb");
    }
    if (loadingBar)
        loadingBar->setPercent(0.f);
    loaded = std::make_shared<std::atomic<bool>>(false);
    schedule([this](float dt) { updateLoad(dt); }, kTick, "updateLoad");
    // The worker starts on the first frame the scene runs.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.f), eng::CallFunc::create([this] { startWorker(); })));
    SpawnManager::getInstance()->preloadResources();
    return true;
}

void SplashScene::startWorker()
{
    // Raised before the thread exists, so isLoading answers true as soon as this call returns.
    gLoadsRunning.fetch_add(1, std::memory_order_acq_rel);
    // The thread holds its own reference to the flag and never captures this, because it is
    // detached and can outlive the splash.
    std::thread([done = loaded] {
        if (workerLoad)
            workerLoad();
        else
            loadLevelDataThread();
        done->store(true, std::memory_order_release);
        gLoadsRunning.fetch_sub(1, std::memory_order_acq_rel);
        gLoadsRunning.notify_all();
    }).detach();
}

void SplashScene::loadLevelDataThread()
{
    pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
    pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
    pro::SoundManager::preloadSounds();
    // The audio's per-thread data goes with the worker.
    eng::AudioEngine::releaseThread();
}

void SplashScene::updateLoad(float dt)
{
    // Without a bar this counts as full, so only the worker is waited for. The cast drops the
    // fraction: with ticks of 0.1 s the bar is set to 3.33, read back as 3, then set to 6.33.
    const int percent = static_cast<int>(loadingBar ? loadingBar->getPercent() : 100.f);
    const bool done = loaded && loaded->load(std::memory_order_acquire);
    if (percent < 100) {
        // A worker found done at 40 percent lifts the bar once to between 48 and 55; after that
        // the steady steps resume.
        const float next = !done || s_loadJumpDone ? static_cast<float>(percent) + dt / kFillTime * 100.f
                                                   : static_cast<float>(percent + eng::random(8, 15));
        if (done)
            s_loadJumpDone = true;
        if (loadingBar)
            loadingBar->setPercent(next);
        // Even a step that fills the bar ends the tick here, so the scene changes on a later tick.
        return;
    }
    if (!done)
        return;
    // Stopped first, so the hand-over cannot run twice.
    unschedule("updateLoad");
    if (GameData::getInstance()->topLevel >= kAdsFromLevel)
        AdsControl::delayFullAds(0.f, 1);
    if (eng::Scene* next = createNextScene())
        eng::Director::getInstance()->replaceScene(next);
}

eng::Scene* SplashScene::createNextScene() { return StartScene::createScene(); }

bool SplashScene::isLoading() { return gLoadsRunning.load(std::memory_order_acquire) > 0; }

void SplashScene::waitForLoads()
{
    // The wait ends on a change of the count, not at zero: with two workers it wakes at 1 and has
    // to wait again.
    for (int n = gLoadsRunning.load(std::memory_order_acquire); n > 0; n = gLoadsRunning.load(std::memory_order_acquire))
        gLoadsRunning.wait(n, std::memory_order_acquire);
}
