// The autoplayer over every shipped level (300 map and 81 challenge levels), seed 1, each in its
// whole level scene: the simulated play time over the CPU time it took, and the process's peak
// memory once it is done. One iteration is the whole set.

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "CommandLine.h"
#include "LineField.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"

namespace {

void BM_AutoplayShippedLevels(benchmark::State& state)
{
    eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
    eng::Store::setInstance(eng::Store::createInMemory());
    AutoplayOptions options;
    addAllLevels(options.levels);
    double frames = 0.0, cpuMs = 0.0;
    long won = 0, runs = 0;
    for (auto _ : state) {
        playAll(options, [&](const std::string& line) {
            frames += field(line, "frames");
            cpuMs += field(line, "cpu_ms");
            won += line.find("\"result\":\"won\"") != std::string::npos ? 1 : 0;
            ++runs;
        });
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["levels"] = static_cast<double>(runs);
    state.counters["won"] = static_cast<double>(won);
    state.counters["played_s"] = frames / 60.0;
    state.counters["x_real_time"] = cpuMs > 0.0 ? frames / 60.0 / (cpuMs / 1000.0) : 0.0;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_AutoplayShippedLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
