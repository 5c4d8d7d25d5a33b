/*
 * Copies a board section into a compact bordered grid and lends it to the swap rules while a
 * search runs. Scope fills the one shared grid and then names its board; activeFor hands the grid
 * out for that board alone, and the end of the scope withdraws it. The copy does not follow later
 * changes of the board.
 */
#include "board/MatchGrid.h"

#include <cstring>

#include "board/Board.h"

namespace {

// One search at a time runs, on the main thread.
MatchGrid g_searchGrid;
const Board* g_searchBoard = nullptr;

} // namespace

MatchGrid::Scope::Scope(const Board& board)
{
    g_searchGrid.capture(board);
    g_searchBoard = &board;
}

MatchGrid::Scope::~Scope() { g_searchBoard = nullptr; }

MatchGrid* MatchGrid::activeFor(const Board* board)
{
    return board && board == g_searchBoard ? &g_searchGrid : nullptr;
}

void MatchGrid::capture(const Board& board)
{
    // Entries the coming loops do not write must read as nothing, whatever an earlier, larger
    // board left there.
    std::memset(_piece, 0, sizeof(_piece));
    std::memset(_cell, 0, sizeof(_cell));
    for (int r = 0; r < board.info.rows; ++r) {
        for (int c = 0; c < board.info.cols; ++c) {
            if (const Cell* cell = board.cells[r][c]) {
                uint8_t flags = cell->matchLock <= 0 ? kMatchFree : uint8_t{0};
                if (cell->playable && cell->moveLock <= 0 && cell->swapLock <= 0)
                    flags |= kSwapFree;
                flags |= cell->hasTopWall() ? kTopWall : uint8_t{0};
                flags |= cell->hasLeftWall() ? kLeftWall : uint8_t{0};
                _cell[r + 1][c + 1] = flags;
            }
            const CandySprite* piece = board.candies[r][c];
            if (!piece)
                continue;
            // Shifted by one for the border: cell (0, 0) lands in [1][1], so asking for row -1
            // reads zeros.
            _piece[r + 1][c + 1] = static_cast<uint32_t>(matchCodeOf(piece)) | kPresent |
                                   (piece->isExplodable() ? kExplodable : 0u) |
                                   (piece->isMovable() ? kMovable : 0u) |
                                   (piece->isSinglyExplodable() ? kSingly : 0u) |
                                   static_cast<uint32_t>(piece->kind.type & 0xff) << kTypeShift;
        }
    }
}
