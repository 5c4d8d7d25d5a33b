// The level map: frames of a drag through all 300 levels (mean and worst frame), how many
// segments a wrap relabels, the store writes of the map's per-frame update outside the streak
// period, and a jump from level 1 to level 300.

#include "common/LevelManager.h"
#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "meta/BgSegment.h"
#include "meta/LevelSelectScene.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "support/WatchedStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using fwtest::CountingStore;

class LevelFactory : public pro::ILevelFactory {
public:
    pro::ILevel* createLevel() override { return new Level(); }
};

// A player at the last of 300 levels, on a Tuesday (the challenge period: outside the streak
// period), the map shown and stepped past its curtain.
struct MapWorld {
    CountingStore* store = nullptr;
    LevelSelectScene* map = nullptr;

    MapWorld()
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::Clock::setZone("UTC");
        struct tm tuesday {};
        tuesday.tm_year = 127, tuesday.tm_mon = 0, tuesday.tm_mday = 5, tuesday.tm_hour = 12;
        eng::Clock::setFixedTime(eng::Clock::fromLocalTime(tuesday));
        auto counting = std::make_unique<CountingStore>();
        store = counting.get();
        eng::Store::setInstance(std::move(counting));
        store->setInt("toplevel", 300);
        for (const char* shown : {"logintime", "streaktime", "chalshow", "ldst"})
            store->setString(shown, std::to_string(static_cast<long>(eng::Clock::now())));
        std::srand(3);
        delete GameData::getInstance();
        AchievementManager::getInstance()->load();
        pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
        auto* director = eng::Director::getInstance();
        director->reset();
        director->runWithScene(LevelSelectScene::createScene());
        map = LevelSelectScene::_instance;
        for (int i = 0; i < 70; ++i)
            director->step(1.f / 60);
    }
    ~MapWorld()
    {
        eng::Director::getInstance()->reset();
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        eng::Clock::useSystemTime();
    }
    float top() const { return map->scrollView->getContentSize().height - 1280.f; }
    std::vector<int> shownFirstLevels() const
    {
        std::vector<int> shown;
        for (BgSegment* segment : map->segments)
            shown.push_back(segment->index * 100000 + segment->shownFirstLevel);
        std::sort(shown.begin(), shown.end());
        return shown;
    }
};

// One iteration: a drag from level 1 to level 300, 40 units a frame, each frame a full director
// step (the drag, the recycling, the update, the drawing).
void BM_MapDragThrough300Levels(benchmark::State& state)
{
    MapWorld world;
    auto* director = eng::Director::getInstance();
    auto* view = world.map->scrollView;
    double worst = 0, total = 0;
    long frames = 0, wraps = 0, relabelled = 0, widest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view->setContentOffset(eng::Vec2::ZERO);
        director->step(1.f / 60);
        state.ResumeTiming();
        for (float scroll = 0; scroll < world.top(); scroll += 40.f) {
            const std::vector<int> before = world.shownFirstLevels();
            const auto start = std::chrono::steady_clock::now();
            view->setContentOffset(eng::Vec2(0, -scroll));
            director->step(1.f / 60);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
            const std::vector<int> after = world.shownFirstLevels();
            long changed = 0;
            for (int v : after)
                changed += !std::binary_search(before.begin(), before.end(), v);
            if (changed > 0) {
                ++wraps;
                relabelled += changed;
                widest = std::max(widest, changed);
            }
        }
    }
    state.counters["frames_per_drag"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["mean_frame_ms"] = total / static_cast<double>(frames);
    state.counters["worst_frame_ms"] = worst;
    state.counters["wraps_per_drag"] = static_cast<double>(wraps) / static_cast<double>(state.iterations());
    state.counters["segments_per_wrap"] =
        wraps ? static_cast<double>(relabelled) / static_cast<double>(wraps) : 0;
    state.counters["most_segments_in_a_frame"] = static_cast<double>(widest);
}

// Frames of the map's per-frame update outside the streak period: what it writes to the store.
void BM_MapUpdateOutsideTheStreakPeriod(benchmark::State& state)
{
    MapWorld world;
    world.map->scheduleUpdate();
    auto* director = eng::Director::getInstance();
    director->step(1.f / 60);
    const long before = world.store->writes;
    long frames = 0;
    for (auto _ : state) {
        director->step(1.f / 60);
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["store_writes"] = static_cast<double>(world.store->writes - before);
}

// gotoLevel(300) from level 1: whole cycles by arithmetic, then the remainder recycled.
void BM_MapGotoLevel300FromLevel1(benchmark::State& state)
{
    MapWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.map->gotoLevel(1);
        state.ResumeTiming();
        world.map->gotoLevel(300);
    }
    state.counters["scroll_at_top"] = -world.map->scrollView->getContentOffset().y == world.top() ? 1.0 : 0.0;
}

BENCHMARK(BM_MapDragThrough300Levels)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MapUpdateOutsideTheStreakPeriod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapGotoLevel300FromLevel1)->Unit(benchmark::kMicrosecond);

} // namespace
