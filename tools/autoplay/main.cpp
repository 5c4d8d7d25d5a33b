// autoplay: plays levels headless through the real board layer and touch path.
//
//   autoplay [--seed S] [--seeds N] [--moves LIST] [--trace] [--max-frames F] LEVEL...
//
// LEVEL is a map level number, c:N for challenge level N, a path to a level file, or --all for
// every shipped map and challenge level. Each level is played with the seeds S to S + N - 1
// (1 and 1 by default). The last line of each run is one JSON object:
//
//   {"level":"12","seed":1,"result":"won","moves":17,"score":23450,"stars":2,"frames":4810,"cpu_ms":41.2}
//
// result: won, lost, stuck (the board did not go quiet within F frames, or a wait counter was not
// 0 at the end) or open (the moves of --moves ran out first). A level that cannot be read gives
// {"level":...,"seed":...,"result":"error","reason":"..."} and the exit status is 1.
//
// --moves "r,c>r,c r,c ...": plays exactly these moves, each once the board is quiet: r,c>r,c is
// a swipe from a cell to its neighbour, r,c a tap that fires the piece there (the arming tap, then
// the firing tap); rows and columns level-wide.
// --trace: before the last line, one JSON object per line as things happen: "move" (n, from, to,
// result: the swap's result code the board layer acted on; a tap has to = from and 1 when it
// fires, -1 when the piece cannot be fired), "hit" (at, type, color, reason, score: each time
// the hit routine gets through to a main-layer piece's own reaction), "make" (at, type: each
// conversion to a new piece in place) and "quiet" (n, score, moves_left: the board is quiet after
// move n).
// The assets come from FERNWICK3_ASSETS, else from the source tree's assets folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"

namespace {

int usage(const char* problem)
{
    std::fprintf(stderr, "autoplay: %s\n"
                         "usage: autoplay [--seed S] [--seeds N] [--moves LIST] [--trace] [--max-frames F] LEVEL...\n"
                         "  LEVEL: a map level number, c:N for challenge level N, a level file, or --all\n",
                 problem);
    return 2;
}

// The saved game is kept in memory and the writable folder is a fresh one that goes at the end:
// a run leaves nothing behind.
class Sandbox {
public:
    Sandbox()
    {
        auto& files = eng::FileUtils::getInstance();
        const char* assets = std::getenv("FERNWICK3_ASSETS");
        files.setAssetRoot(assets && *assets ? assets : FW_SOURCE_DIR "/assets");
        std::string pattern = (std::filesystem::temp_directory_path() / "autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            _dir = pattern;
            files.setWritablePath(_dir);
        }
        eng::Store::setInstance(eng::Store::createInMemory());
    }
    ~Sandbox()
    {
        std::error_code ignored;
        if (!_dir.empty())
            std::filesystem::remove_all(_dir, ignored);
    }

private:
    std::string _dir;
};

} // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;
    AutoplayOptions options;
    std::string problem;
    if (!parseCommandLine(argc, argv, options, problem))
        return usage(problem.c_str());
    return playAll(options, [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    });
}
