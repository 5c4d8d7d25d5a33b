// Building a level's board layer and enabling its first section: a full 10 by 9 section
// (level 35), from the parsed level and from the level file itself. Pieces come from the pools,
// as they do in the game after the first level.

#include "BenchBoard.h"

#include <memory>

namespace {

using benchboard::buildAndEnable;
using benchboard::drop;
using benchboard::freshScene;
using benchboard::kFullSectionLevel;
using benchboard::loadFullSectionLevel;
using benchboard::NoScene;

void timedBuild(benchmark::State& state, eng::Scene* scene, Level& level, NoScene& host)
{
    MatchGameLayer* layer = buildAndEnable(scene, level, host);
    state.PauseTiming();
    if (!layer)
        state.SkipWithError("the level cannot be built");
    drop(layer);
    state.ResumeTiming();
}

void BM_BuildAndEnableFullSection(benchmark::State& state)
{
    eng::Scene* scene = freshScene();
    NoScene host;
    Level level;
    if (!loadFullSectionLevel(state, level))
        return;
    drop(buildAndEnable(scene, level, host)); // the first build fills the pools
    for (auto _ : state)
        timedBuild(state, scene, level, host);
    eng::Director::getInstance()->reset();
}

void BM_BuildAndEnableFullSectionFromFile(benchmark::State& state)
{
    eng::Scene* scene = freshScene();
    NoScene host;
    for (auto _ : state) {
        auto level = std::make_unique<Level>();
        if (!level->init(kFullSectionLevel, rapidjson::Value())) {
            state.SkipWithError("level file missing");
            break;
        }
        timedBuild(state, scene, *level, host);
    }
    eng::Director::getInstance()->reset();
}

BENCHMARK(BM_BuildAndEnableFullSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndEnableFullSectionFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
