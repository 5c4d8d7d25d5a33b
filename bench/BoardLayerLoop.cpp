// One idle frame of a full 10 by 9 level in play (level 35) on the board layer alone, its scene
// standing in: the loop finds nothing to explode, fall or leave, checks the level's end, the
// section and the turn, and searches the board for a move to hint; the pieces run their idle
// animations. With and without drawing the frame (the headless frame draws into a list).

#include "BenchBoard.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "model/GameState.h"

namespace {

using namespace benchboard;

void BM_BoardLayerIdleFrame(benchmark::State& state)
{
    eng::Scene* scene = freshScene();
    auto* director = eng::Director::getInstance();
    director->setDrawing(state.range(0) != 0);
    std::srand(1);
    eng::Random::getInstance().seed(1);
    Level level;
    if (!loadFullSectionLevel(state, level))
        return;
    StandInSceneHost host;
    host.attach(scene);
    host.level = &level;
    MatchGameLayer* layer = MatchGameLayer::createWithLevel(&level, &host);
    if (!layer) {
        state.SkipWithError("the level cannot be built");
        return;
    }
    layer->setPosition({360.f, 730.f});
    scene->addChild(layer);
    GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
    layer->startLevel(nullptr);
    for (int frame = 0; frame < 10 * 60 && !layer->waitingForMove; ++frame)
        director->step(1.f / 60.f);
    if (!layer->waitingForMove) {
        state.SkipWithError("the board never waited for a move");
        return;
    }
    long waiting = 0;
    for (auto _ : state) {
        director->step(1.f / 60.f);
        waiting += layer->waitingForMove ? 1 : 0;
    }
    state.counters["waiting"] = benchmark::Counter(static_cast<double>(waiting), benchmark::Counter::kAvgIterations);
    drop(layer);
    director->reset();
}

BENCHMARK(BM_BoardLayerIdleFrame)->Arg(1)->Arg(0)->ArgName("drawing")->Unit(benchmark::kMicrosecond);

} // namespace
