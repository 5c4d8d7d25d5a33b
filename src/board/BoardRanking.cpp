#include "board/BoardRanking.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "board/Board.h"

namespace {

// Values are levels above the smallest one; the fast walk handles this many levels.
constexpr int kMaxLevels = 64;
constexpr int kWords = (kBoardSearchSlots + 63) / 64;

// atLeast[i] has bit p set when the value at rank p is at least (smallest value + i). Level 0
// (every rank) is never asked for.
uint64_t g_atLeast[kMaxLevels][kWords];
// The level at each rank, kept as the ranks are exchanged.
uint8_t g_level[kBoardSearchSlots];

// The first set bit at or after `from`, or -1.
int firstFrom(const uint64_t* bits, int from, int words)
{
    int w = from >> 6;
    if (w >= words)
        return -1;
    uint64_t word = bits[w] & (~uint64_t{0} << (from & 63));
    for (;;) {
        if (word)
            return (w << 6) + std::countr_zero(word);
        if (++w >= words)
            return -1;
        word = bits[w];
    }
}

void rankLiterally(const int* values, int* ranks, int n)
{
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k)
            if (values[ranks[j]] < values[ranks[k]])
                std::swap(ranks[j], ranks[k]);
}

} // namespace

void rankByExchange(const int* values, int* ranks, int n)
{
    for (int i = 0; i < n; ++i)
        ranks[i] = i;
    if (n <= 1)
        return;
    int low = values[0], high = values[0];
    for (int i = 1; i < n; ++i) {
        low = values[i] < low ? values[i] : low;
        high = values[i] > high ? values[i] : high;
    }
    if (n > kBoardSearchSlots || static_cast<int64_t>(high) - low >= kMaxLevels) {
        rankLiterally(values, ranks, n);
        return;
    }
    // Pass j of the exchange keeps the value at rank j and walks on to the first later rank that
    // holds a larger value, takes that one and walks on from there. Each step of that walk is a
    // search for the next rank at a higher level, which the level bit sets answer at once; the
    // count of ranks still ahead at each level ends a walk that would find nothing.
    const int levels = high - low + 1;
    const int words = (n + 63) >> 6;
    int ahead[kMaxLevels] = {}; // ranks after the current pass's rank, by exact level
    for (int i = 0; i < levels; ++i)
        std::memset(g_atLeast[i], 0, sizeof(uint64_t) * static_cast<size_t>(words));
    for (int p = 0; p < n; ++p) {
        const int level = values[p] - low;
        g_level[p] = static_cast<uint8_t>(level);
        g_atLeast[level][p >> 6] |= uint64_t{1} << (p & 63); // exact levels for now
        ++ahead[level];
    }
    for (int i = levels - 2; i >= 1; --i) // then each level takes in all the levels above it
        for (int w = 0; w < words; ++w)
            g_atLeast[i][w] |= g_atLeast[i + 1][w];
    int top = levels - 1; // the highest level still ahead
    for (int j = 0; j + 1 < n; ++j) {
        int level = g_level[j];
        --ahead[level]; // rank j is no longer ahead
        while (top > 0 && ahead[top] == 0)
            --top;
        int at = j;
        while (level < top) {
            const int p = firstFrom(g_atLeast[level + 1], at + 1, words);
            if (p < 0)
                break; // cannot happen while the counts hold; the ranks stay whole if it did
            const int higher = g_level[p];
            std::swap(ranks[j], ranks[p]);
            // Rank p now holds the value that was at rank j (and rank j, never asked again, the
            // larger one).
            g_level[p] = static_cast<uint8_t>(level);
            for (int i = level + 1; i <= higher; ++i)
                g_atLeast[i][p >> 6] &= ~(uint64_t{1} << (p & 63));
            --ahead[higher];
            ++ahead[level];
            level = higher;
            at = p;
        }
        while (top > 0 && ahead[top] == 0)
            --top;
    }
}
