#pragma once
// MatchGrid: what the match and swap rules read of a board section, one byte grid for the whole
// window: for every piece its match code and the answers of its class, for every cell whether it
// plays, may be swapped and lets its piece match, and its walls. The move search asks up to 450
// swaps of one quiet board; read from this grid instead of 90 pieces spread over the heap they
// cost a fraction. The rules themselves are those of Board::canSwapCandies, which reads the grid
// while a search holds it (MatchGrid::Scope) and the board itself otherwise.

#include <cstdint>
#include <utility>

#include "board/CandySprite.h"
#include "common/IntVec2.h"
#include "model/LevelCells.h"

class Board;

// The match code of a piece: its colour, with the carpet-roll bit, when it is at rest and not
// claimed by a match; 0 when it can take part in no run.
inline constexpr int kCarpetBit = 0x80;
inline constexpr int kColorBits = 0x7f;
inline int matchCodeOf(const CandySprite* piece)
{
    if (!piece || piece->reserved || !piece->isAtRest() || piece->kind.color == CandyColor::None)
        return 0;
    return (piece->kind.color & kColorBits) | (piece->kind.type == CandyType::Carpetroll ? kCarpetBit : 0);
}

class MatchGrid {
public:
    // While a scope lives, Board::canSwapCandies reads this grid for uncommitted asks on `board`.
    class Scope {
    public:
        explicit Scope(const Board& board);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    // The grid held for the board by a scope, or null.
    static MatchGrid* activeFor(const Board* board);

    void capture(const Board& board);

    // ---- the rules' questions, by local (row, column); outside the window every answer is no ----
    int centre(int r, int c) const
    {
        const uint32_t piece = _piece[r + 1][c + 1];
        return (piece & kExplodable) ? static_cast<int>(piece & kCodeMask) : 0;
    }
    int neighbour(int r, int c) const
    {
        return (_cell[r + 1][c + 1] & kMatchFree) ? static_cast<int>(_piece[r + 1][c + 1] & kCodeMask) : 0;
    }
    bool swappable(int r, int c) const { return (_cell[r + 1][c + 1] & kSwapFree) != 0; }
    bool topWall(int r, int c) const { return (_cell[r + 1][c + 1] & kTopWall) != 0; }
    bool leftWall(int r, int c) const { return (_cell[r + 1][c + 1] & kLeftWall) != 0; }
    bool hasPiece(int r, int c) const { return (_piece[r + 1][c + 1] & kPresent) != 0; }
    bool movable(int r, int c) const { return (_piece[r + 1][c + 1] & kMovable) != 0; }
    bool singly(int r, int c) const { return (_piece[r + 1][c + 1] & kSingly) != 0; }
    int type(int r, int c) const { return static_cast<int>(_piece[r + 1][c + 1] >> kTypeShift); }
    // A swap between these two cells is worth the same whichever of them moves: both hold a
    // piece and neither is a special that fires when moved (the search's swaps are not the
    // player's, so only a moved special fires).
    bool isMirrorSwap(int r1, int c1, int r2, int c2) const
    {
        const uint32_t a = _piece[r1 + 1][c1 + 1], b = _piece[r2 + 1][c2 + 1];
        return (a & b & kPresent) && !((a | b) & kSingly);
    }
    // The pieces of two cells change places; what the cells themselves allow stays.
    void exchange(int r1, int c1, int r2, int c2)
    {
        std::swap(_piece[r1 + 1][c1 + 1], _piece[r2 + 1][c2 + 1]);
    }

private:
    // A piece: its match code in the low byte, then what its class answers, then its type.
    static constexpr uint32_t kCodeMask = 0xff;
    static constexpr uint32_t kPresent = 1u << 8, kExplodable = 1u << 9, kMovable = 1u << 10,
                              kSingly = 1u << 11;
    static constexpr int kTypeShift = 16;
    // A cell.
    static constexpr uint8_t kMatchFree = 1, kSwapFree = 2, kTopWall = 4, kLeftWall = 8;
    // One row and one column of nothing around the window, so that walks stop at its edge.
    static constexpr int kRows = kBoardMaxRows + 2;
    static constexpr int kCols = kBoardMaxCols + 2;
    uint32_t _piece[kRows][kCols] = {};
    uint8_t _cell[kRows][kCols] = {};
};
