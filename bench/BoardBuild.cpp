// Building a level's board layer and enabling its first section: a full 10 by 9 section
// (level 35), from the parsed level and from the level file itself. Pieces come from the pools,
// as they do in the game after the first level.

#include "board/Board.h"
#include "board/SpawnManager.h"
#include "engine/Engine.h"
#include "model/Level.h"
#include "play/LevelSceneHost.h"
#include "play/MatchGameLayer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFullSectionLevel = 35;

class NoScene : public LevelSceneHost {
public:
    eng::Node* getOverlayLayer() override { return nullptr; }
    eng::Node* getTargetIcon(int) override { return nullptr; }
    eng::Node* getEnterPoint() override { return nullptr; }
    void onPlusBonusCoin(int, bool) override {}
    eng::Node* getFriendRoot() override { return nullptr; }
    eng::Vec2 getFriendShotOffset(int) override { return {}; }
    void playFriendAnimation(FriendAnimType, const std::function<void()>& done) override { done(); }
    eng::Node* getMovesLabel() override { return nullptr; }
    void showPopup(pro::Popup*) override {}
    void showBuiltinEffect(const char*, bool, const std::function<void()>&) override {}
    void onStartBonusTime() override {}
    void onEndBonusTime() override {}
    void showFiveLeftEffect() override {}
    void onSelectBoosterCandy(CandySprite*) override {}
    void onGameFailed() override {}
};

eng::Scene* freshScene()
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

// A board layer built for the level with its first section enabled.
MatchGameLayer* buildAndEnable(eng::Scene* scene, Level& level, NoScene& host)
{
    MatchGameLayer* layer = MatchGameLayer::createWithLevel(&level, &host);
    if (!layer)
        return nullptr;
    scene->addChild(layer);
    Board* board = layer->boards[0];
    layer->enableBoard(board, true);
    benchmark::DoNotOptimize(board->candies[0][0]);
    return layer;
}

// The layer goes, handing its pieces back to the pools.
void drop(MatchGameLayer* layer)
{
    if (layer)
        layer->removeFromParent();
    eng::AutoreleasePool::getInstance().clear();
}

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
    if (!level.init(kFullSectionLevel, rapidjson::Value())) {
        state.SkipWithError("level file missing");
        return;
    }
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
