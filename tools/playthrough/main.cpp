// playthrough: plays the whole game from a fresh save, as a player does, through the real touch
// path, and soaks it with kills.
//
//   playthrough [--seed S] [--levels N] [--data DIR] [--kill-every K]
//
// It launches the game headless on the writable folder DIR (a fresh one that goes at the end
// when none is given) and plays N levels (10 by default) with the seed S (1), printing one JSON
// line per level played and a last line with the totals (FlowDriver.h). With --kill-every K it
// soaks the game: N levels in a row on the saved game on disk, the player killed (SIGKILL) at a
// random frame every K levels and started again on the same folder, the saved game checked after
// every kill (Soak.h). It exits 1, the reason on stderr, when the flow or the saved game breaks.
// The assets come from FERNWICK3_ASSETS, else from the source tree's assets folder.

#include <cstdio>
#include <string>

#include "FlowDriver.h"
#include "FlowOptions.h"
#include "Soak.h"

namespace {

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "playthrough: %s\n"
                 "usage: playthrough [--seed S] [--levels N] [--data DIR] [--kill-every K]\n",
                 problem);
    return 2;
}

void printLine(const std::string& line)
{
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    FlowOptions options;
    std::string problem;
    if (!parseFlowOptions(argc, argv, options, problem))
        return usage(problem.c_str());
    if (options.killEvery > 0)
        return runSoak(options, printLine);
    FlowDriver driver(options, printLine);
    return driver.run();
}
