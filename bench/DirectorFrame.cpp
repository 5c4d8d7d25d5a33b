// One director frame of a busy scene: 2,000 nodes, each running a sequence of a move, a scale, a
// delay and a call, repeated forever so every frame does the same work.

#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DirectorFrame2000Nodes(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    auto* director = eng::Director::getInstance();
    director->reset();
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    long calls = 0;
    for (int i = 0; i < nodes; ++i) {
        auto* node = eng::LayerColor::create(eng::Color4B(200, 80, 40, 255), 20, 20);
        node->setPosition(static_cast<float>(i % 40) * 18.f, static_cast<float>(i / 40) * 25.f);
        scene->addChild(node, i % 7);
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.3f, eng::Vec2(12, 0)),
            eng::EaseSineOut::create(eng::ScaleTo::create(0.2f, 1.2f)),
            eng::DelayTime::create(0.1f), eng::ScaleTo::create(0.2f, 1.f),
            eng::MoveBy::create(0.3f, eng::Vec2(-12, 0)),
            eng::CallFunc::create([&calls] { ++calls; }))));
    }
    director->step(1.f / 60);
    for (auto _ : state)
        director->step(1.f / 60);
    state.counters["draw_commands"] = static_cast<double>(director->getDrawList().commands.size());
    benchmark::DoNotOptimize(calls);
    director->reset();
}

BENCHMARK(BM_DirectorFrame2000Nodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
