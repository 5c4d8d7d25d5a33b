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
    // search for the next rank at a higher level, which the level bit sets answer at once.
    const int levels = high - low + 1;
    const int words = (n + 63) >> 6;
    for (int i = 1; i < levels; ++i)
        std::memset(g_atLeast[i], 0, sizeof(uint64_t) * static_cast<size_t>(words));
    for (int p = 0; p < n; ++p) {
        const int level = values[p] - low;
        for (int i = 1; i <= level; ++i)
            g_atLeast[i][p >> 6] |= uint64_t{1} << (p & 63);
    }
    for (int j = 0; j + 1 < n; ++j) {
        int level = values[ranks[j]] - low;
        int at = j;
        while (level + 1 < levels) {
            const int p = firstFrom(g_atLeast[level + 1], at + 1, words);
            if (p < 0)
                break;
            const int higher = values[ranks[p]] - low;
            std::swap(ranks[j], ranks[p]);
            // Rank p now holds the value that was at rank j; rank j itself is never asked again.
            for (int i = level + 1; i <= higher; ++i)
                g_atLeast[i][p >> 6] &= ~(uint64_t{1} << (p & 63));
            level = higher;
            at = p;
        }
    }
}
