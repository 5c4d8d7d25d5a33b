// A full cascade resolved to quiet on a 10 by 9 section: thirty lines of three explode at once,
// the board falls and refills from its spawners, and whatever the falls line up explodes in turn,
// frame by frame at 60 frames a second as the level's frame loop drives it (matches first, else
// falls and refill), until nothing moves. The pieces' animations run with the frames, so the
// figure is the whole cost of a cascade, drawing aside. Fixed seeds make every run the same. The
// second form puts a special in the middle of every run on three rows (a line, a bomb or a
// plane, in turn), so the first explosion fires nine specials and their blasts.

#include "BenchBoard.h"

#include <cstdlib>
#include <string>

#include "board/CandySource.h"
#include "model/LevelIds.h"

namespace {

using namespace benchboard;

// Rows of three runs of three, each row's colours one on from the row above: every row holds
// three lines and no column does. With specials, rows 2, 5 and 8 hold one in the middle of each
// run, of the run's colour.
std::string stripedLevel(bool specials)
{
    static const int kSpecials[] = {InitCandyId::Horizontal, InitCandyId::Vertical, InitCandyId::Bomb,
                                    InitCandyId::Plane};
    std::string map, layout;
    int placed = 0;
    for (int r = 0; r < kBoardMaxRows; ++r) {
        for (int c = 0; c < kBoardMaxCols; ++c) {
            const int color = (c / 3 + r) % 4 + 1;
            const bool special = specials && r % 3 == 2 && c % 3 == 1;
            const int id = special ? kSpecials[placed++ % 4] : InitCandyId::Color;
            const std::string at = std::to_string(r) + "," + std::to_string(c) + ",";
            map += (map.empty() ? "" : ",") + at + "1";
            layout += (layout.empty() ? "" : ",") + at + std::to_string(id | color << 8);
        }
    }
    return "{\"mode\":0,\"movecount\":20,\"targets\":[{\"target\":0,\"count\":0},{\"target\":0,\"count\":0}],"
           "\"scores\":[1000,2000,3000],\"color\":15,\"boards\":[{\"startRow\":0,\"startCol\":0,\"rows\":10,"
           "\"cols\":9,\"link\":0}],\"map\":[" +
           map + "],\"layout\":[" + layout +
           "],\"layout2\":[],\"generators\":[],\"tutorials\":[],\"friend\":0}";
}

// Runs frames until the board has been idle for a few; answers the frames it took.
int resolveToQuiet(MatchGameLayer& layer, Board& board)
{
    auto* director = eng::Director::getInstance();
    int idle = 0, frames = 0;
    while (idle < 3 && frames < 60 * 60) {
        director->step(1.f / 60.f);
        ++frames;
        for (CandySource* source : layer.sources)
            source->update(1.f / 60.f);
        const bool acted =
            board.busyCount == 0 && (board.explodeCandies() || board.dropCandies() || board.onUpdate());
        const bool still = board.busyCount == 0 && board.pendingCollect == 0 &&
                           layer.pendingAnimations == 0 && board.checkQuiet();
        idle = acted || !still ? 0 : idle + 1;
    }
    return frames;
}

void BM_FullCascadeToQuiet(benchmark::State& state)
{
    eng::Scene* scene = freshScene();
    NoScene host;
    Level level;
    if (!level.initWithText(1, stripedLevel(state.range(0) != 0), "striped level")) {
        state.SkipWithError("the striped level does not parse");
        return;
    }
    long frames = 0, groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::srand(1);
        level.reset();
        MatchGameLayer* layer = buildAndEnable(scene, level, host);
        if (!layer) {
            state.SkipWithError("the level cannot be built");
            break;
        }
        state.ResumeTiming();
        frames += resolveToQuiet(*layer, *layer->board);
        state.PauseTiming();
        groups += layer->comboCount;
        drop(layer);
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["groups"] =
        benchmark::Counter(static_cast<double>(groups), benchmark::Counter::kAvgIterations);
    // The mean cost of one busy frame.
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    eng::Director::getInstance()->reset();
}

BENCHMARK(BM_FullCascadeToQuiet)->Arg(0)->Arg(1)->ArgName("specials")->Unit(benchmark::kMillisecond);

} // namespace
