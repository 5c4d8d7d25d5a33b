// The level scene of a full 10 by 9 level (level 35): building it to its first frame (the scene,
// its display, the board layer with its first section, the first frame's layout and drawing), and
// one idle frame of the whole scene once its goals banner has gone.

#include "board/SpawnManager.h"
#include "common/LevelManager.h"
#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kFullSectionLevel = 35;

class LevelFactory : public pro::ILevelFactory {
public:
    pro::ILevel* createLevel() override { return new Level(); }
};

// A fresh install with the level list read and the pools filled, on an empty running scene.
void freshGame()
{
    eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
    eng::Clock::setFixedTime(1799150400);
    eng::Store::setInstance(eng::Store::createInMemory());
    delete GameData::getInstance();
    std::srand(5);
    eng::Random::getInstance().seed(5);
    pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
    auto* director = eng::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
    director->setFrameSize(720, 1280);
    director->runWithScene(eng::Scene::create());
    director->step();
    SpawnManager::getInstance()->preloadResources();
}

bool openFullLevel(benchmark::State& state)
{
    if (pro::LevelManager::getInstance()->setCurrentLevel(kFullSectionLevel))
        return true;
    state.SkipWithError("level 35 cannot be read");
    return false;
}

void leave()
{
    auto* director = eng::Director::getInstance();
    director->replaceScene(eng::Scene::create());
    director->step();
}

void BM_LevelSceneToFirstFrame(benchmark::State& state)
{
    freshGame();
    auto* director = eng::Director::getInstance();
    for (auto _ : state) {
        if (!openFullLevel(state))
            break;
        director->replaceScene(GamePlayScene::createScene());
        director->step();
        state.PauseTiming();
        if (director->getRunningScene()->getChildrenCount() == 0) {
            state.SkipWithError("the level scene was not built");
            break;
        }
        leave();
        state.ResumeTiming();
    }
    director->reset();
}

void BM_LevelSceneIdleFrame(benchmark::State& state)
{
    freshGame();
    if (!openFullLevel(state))
        return;
    auto* director = eng::Director::getInstance();
    director->replaceScene(GamePlayScene::createScene());
    for (int frame = 0; frame < 5 * 60; ++frame) // the intro, the banner, the curtain
        director->step();
    auto* scene = director->getRunningScene();
    auto* level = scene->getChildrenCount() ? dynamic_cast<GamePlayScene*>(scene->getChildren()[0].get()) : nullptr;
    if (!level || level->matchLayer->phase != MatchPhase::Playing) {
        state.SkipWithError("the level scene is not past its intro");
        return;
    }
    for (auto _ : state)
        director->step();
    director->reset();
}

BENCHMARK(BM_LevelSceneToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSceneIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
