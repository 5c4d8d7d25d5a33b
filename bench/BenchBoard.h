#pragma once
// What the board benchmarks share: a level scene that answers nothing, a fresh running scene with
// the pools filled, and a board layer built for a level with its first section enabled.

#include "board/Board.h"
#include "board/SpawnManager.h"
#include "engine/Engine.h"
#include "model/Level.h"
#include "play/StandInSceneHost.h"
#include "play/MatchGameLayer.h"

#include <benchmark/benchmark.h>

namespace benchboard {

// The full 10 by 9 section of the shipped levels.
constexpr int kFullSectionLevel = 35;

// The stand-in level scene, not attached: it shows nothing and answers at once.
using NoScene = StandInSceneHost;

inline eng::Scene* freshScene()
{
    auto* director = eng::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
    director->setFrameSize(720, 1280);
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->step();
    SpawnManager::getInstance()->preloadResources();
    return scene;
}

// Reads the level with the full section; false, the benchmark skipped, when its file is missing.
inline bool loadFullSectionLevel(benchmark::State& state, Level& level)
{
    if (level.init(kFullSectionLevel, rapidjson::Value()))
        return true;
    state.SkipWithError("level file missing");
    return false;
}

// A board layer built for the level with its first section enabled.
inline MatchGameLayer* buildAndEnable(eng::Scene* scene, Level& level, NoScene& host)
{
    MatchGameLayer* layer = MatchGameLayer::createWithLevel(&level, &host);
    if (!layer)
        return nullptr;
    scene->addChild(layer);
    Board* board = layer->boards[0];
    layer->board = board;
    layer->enableBoard(board, true);
    benchmark::DoNotOptimize(board->candies[0][0]);
    return layer;
}

// The layer goes, handing its pieces back to the pools.
inline void drop(MatchGameLayer* layer)
{
    if (layer)
        layer->removeFromParent();
    eng::AutoreleasePool::getInstance().clear();
}

} // namespace benchboard
