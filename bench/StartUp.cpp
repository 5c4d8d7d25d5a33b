// The start-up on a fresh install, headless at 1/60 s: the library's load, the launch, the splash
// and its loading worker, up to the first frame of the title scene. The splash shows its bar for
// about three seconds of game time on any machine, so the figure is the time the launch, the
// worker's loading and those frames take, with the frames counted.

#include "app/AppDelegate.h"
#include "app/SplashScene.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "host/desktop/SimulatedHost.h"
#include "meta/StartScene.h"
#include "model/GameData.h"

#include <benchmark/benchmark.h>

namespace {

bool titleRunning()
{
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return running && running->getChildrenCount() &&
           dynamic_cast<StartScene*>(running->getChildren()[0].get()) != nullptr;
}

void BM_StartUpToTitle(benchmark::State& state)
{
    eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
    eng::Clock::setFixedTime(1799150400);
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
        SimulatedHost::getInstance().reset();
        SimulatedHost::getInstance().install();
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setDrawing(false);
        state.ResumeTiming();
        createApplication();
        if (!eng::Application::launch()) {
            state.SkipWithError("the launch failed");
            break;
        }
        // The worker starts on the splash's first frame; its loading is part of the start-up,
        // waited for here rather than stepped through faster than it can run.
        int stepped = 0;
        for (; stepped < 2; ++stepped)
            director->step(1.f / 60.f);
        SplashScene::waitForLoads();
        for (; !titleRunning() && stepped < 10 * 60; ++stepped)
            director->step(1.f / 60.f);
        frames += stepped;
        state.PauseTiming();
        if (!titleRunning()) {
            state.SkipWithError("the title scene never came");
            break;
        }
        SplashScene::waitForLoads();
        destroyApplication();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    SplashScene::waitForLoads();
    eng::Director::getInstance()->reset();
}

BENCHMARK(BM_StartUpToTitle)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
