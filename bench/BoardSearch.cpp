// The board's searches on a full 10 by 9 section of plain pieces (level 35): the move search of
// every quiet frame (five slots a cell, ranked), its ranking alone, the hint that uses it, and the
// whole-board match search of the resolution step.

#include "BenchBoard.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/BoardRanking.h"

namespace {

using namespace benchboard;

// Hands `measure` the first section of the full level, built with a fixed seed; it runs the
// benchmark loop itself.
template <class Measure>
void onFullSection(benchmark::State& state, Measure&& measure)
{
    eng::Scene* scene = freshScene();
    NoScene host;
    Level level;
    if (!loadFullSectionLevel(state, level))
        return;
    std::srand(1);
    MatchGameLayer* layer = buildAndEnable(scene, level, host);
    if (!layer) {
        state.SkipWithError("the level cannot be built");
        return;
    }
    measure(state, *layer->board);
    drop(layer);
    eng::Director::getInstance()->reset();
}

void BM_MoveSearchFullSection(benchmark::State& state)
{
    onFullSection(state, [](benchmark::State& s, Board& board) {
        for (auto _ : s)
            benchmark::DoNotOptimize(board.getSwapPossibilities(g_scoreList, g_rankList));
    });
}

void BM_MoveRankingFullSection(benchmark::State& state)
{
    onFullSection(state, [](benchmark::State& s, Board& board) {
        const int n = board.getSwapPossibilities(g_scoreList, g_rankList);
        const std::vector<int> values(g_scoreList, g_scoreList + n);
        for (auto _ : s) {
            rankByExchange(values.data(), g_rankList, n);
            benchmark::DoNotOptimize(g_rankList[0]);
        }
    });
}

void BM_HintSearchFullSection(benchmark::State& state)
{
    onFullSection(state, [](benchmark::State& s, Board& board) {
        for (auto _ : s)
            benchmark::DoNotOptimize(board.checkAndGetHints());
    });
}

void BM_MatchSearchFullSection(benchmark::State& state)
{
    onFullSection(state, [](benchmark::State& s, Board& board) {
        for (auto _ : s)
            benchmark::DoNotOptimize(board.getExplosionPossibilities(g_scoreList, g_rankList));
    });
}

BENCHMARK(BM_MoveSearchFullSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveRankingFullSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintSearchFullSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchSearchFullSection)->Unit(benchmark::kMicrosecond);

} // namespace
