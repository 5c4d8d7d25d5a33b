// The full-flow driver from a fresh save in this process: ten levels (the test's run) and the
// whole game, each on a saved game of its own on disk, through the title, the map, the dialogs
// and the level scenes. Reports the process's peak memory once each is done (the larger run
// comes second, so its peak is its own), the levels played, the simulated play time and how much
// faster than real time it ran. One iteration is one whole run.

#include <sys/resource.h>

#include <string>

#include <benchmark/benchmark.h>

#include "FlowDriver.h"
#include "LineField.h"
#include "support/TempDir.h"

namespace {

void BM_PlaythroughPeakMemory(benchmark::State& state)
{
    std::string totals;
    for (auto _ : state) {
        fwtest::TempDir dir;
        FlowOptions options;
        options.levels = static_cast<int>(state.range(0));
        options.data = dir.path();
        {
            FlowDriver driver(options, [&totals](const std::string& line) { totals = line; });
            if (driver.run() != 0)
                state.SkipWithError(driver.failure().c_str());
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double frames = field(totals, "frames");
    const double cpuMs = field(totals, "cpu_ms");
    state.counters["levels"] = field(totals, "levels");
    state.counters["won"] = field(totals, "won");
    state.counters["played_s"] = frames / 60.0;
    state.counters["x_real_time"] = cpuMs > 0.0 ? frames / 60.0 / (cpuMs / 1000.0) : 0.0;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_PlaythroughPeakMemory)->Arg(10)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
