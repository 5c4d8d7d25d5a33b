// Parse and set-up of the largest shipped level: the text read from the assets, parsed, decoded
// into the 40 by 40 map and reset for play.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "model/Level.h"

namespace {

// The shipped map level with the most text, which is the most board cells and pieces.
int largestLevel(std::string& text)
{
    auto& files = eng::FileUtils::getInstance();
    int best = 0;
    for (int n = 1;; ++n) {
        const auto t = files.getStringFromFile("level/" + std::to_string(n) + ".txt");
        if (!t)
            break;
        if (t->size() > text.size()) {
            text = *t;
            best = n;
        }
    }
    return best;
}

void BM_LevelParseAndInit(benchmark::State& state)
{
    std::string text;
    const int index = largestLevel(text);
    if (index == 0) {
        state.SkipWithError("no level files");
        return;
    }
    auto level = std::make_unique<Level>();
    for (auto _ : state) {
        const bool ok = level->initWithText(index, text, "level");
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel("level/" + std::to_string(index) + ".txt, " + std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_LevelParseAndInit)->Unit(benchmark::kMicrosecond);

void BM_LevelInitFromFile(benchmark::State& state)
{
    std::string text;
    const int index = largestLevel(text);
    auto level = std::make_unique<Level>();
    rapidjson::Value entry;
    for (auto _ : state) {
        const bool ok = level->init(index, entry);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LevelInitFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
