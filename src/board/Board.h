#pragma once
// Board: one board section at run time, a window of at most 10 rows by 9 columns of the level
// map. It holds the section's cells and the four layers of pieces on them (main, ground, bottom
// and the covers of each cell) and carries every board rule. Grids are indexed by local
// (row, column); every operation whose name ends in Global takes level-wide coordinates, and a
// global position outside the window reads as nothing and is not written.
//
// The implementation is split by concern: Board.cpp (grids, queries, visitors, neighbours),
// BoardResolve.cpp (resolution and conversions), BoardGravity.cpp (falls and refill), and one
// file for each further group below.

#include <functional>

#include "board/CandyDefs.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "common/Direction.h"
#include "common/IntVec2.h"
#include "common/List.h"
#include "model/BoosterInfo.h"
#include "model/LevelCells.h"

namespace eng {
class FiniteTimeAction;
class Node;
} // namespace eng

class BoardHost;
class CandyList;
class Level;
class MagicHatCandySprite;

// Scratch arrays of the board searches: 90 cells by 5 slots.
inline constexpr int kBoardSearchSlots = kBoardMaxRows * kBoardMaxCols * 5;
extern int g_scoreList[kBoardSearchSlots];
extern int g_rankList[kBoardSearchSlots];

// The win-streak gifts of a level start: row n - 1 for streak step n (1 to 6), None where a row
// ends.
inline constexpr int kStreakBonusRows = 6;
inline constexpr int kStreakBonusItems = 6;
extern const BoosterType gStreakBonusItems[kStreakBonusRows][kStreakBonusItems];

class Board {
public:
    explicit Board(const BoardInfo& info);
    // Returns every grid piece to the pools (out of the scene, with its pending work stopped)
    // and deletes the registered groups.
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // ---- data ----
    BoardInfo info;
    Level* level = nullptr;
    BoardHost* layer = nullptr;
    Board* nextBoard = nullptr; // set only when the two windows intersect (touching counts)
    Board* prevBoard = nullptr;
    Cell* cells[kBoardMaxRows][kBoardMaxCols] = {};
    CandySprite* candies[kBoardMaxRows][kBoardMaxCols] = {};
    CandySprite* groundCandies[kBoardMaxRows][kBoardMaxCols] = {};
    CandySprite* bottomCandies[kBoardMaxRows][kBoardMaxCols] = {};
    pro::List<CandySprite*> topCandies[kBoardMaxRows][kBoardMaxCols]; // lowest first
    int busyCount = 0;      // board animations the frame loop waits for
    int pendingCollect = 0; // goal flights and other collect animations in flight
    pro::List<CandyList*> pendingLists{8}; // groups registered by a swap or tap; owned
    pro::List<CandySprite*> hintCandies{8};
    bool hintsShown = false;
    bool active = false; // enabled by the layer: its cells and pieces are in these grids

    // ---- window and coordinates ----
    bool isInsideLocal(int row, int col) const { return row >= 0 && row < info.rows && col >= 0 && col < info.cols; }
    bool isInsideGlobal(int row, int col) const { return isInsideLocal(row - info.startRow, col - info.startCol); }
    pro::IntVec2 toLocal(const pro::IntVec2& global) const { return {global.x - info.startRow, global.y - info.startCol}; }
    pro::IntVec2 toGlobal(const pro::IntVec2& local) const { return {local.x + info.startRow, local.y + info.startCol}; }
    // Local lookups; null outside the window.
    Cell* getCell(int row, int col) const { return isInsideLocal(row, col) ? cells[row][col] : nullptr; }
    CandySprite* getCandy(int row, int col) const { return isInsideLocal(row, col) ? candies[row][col] : nullptr; }

    // ---- grids by global position ----
    Cell* getCellGlobal(int row, int col) const;
    Cell* getCellGlobal(const pro::IntVec2& pos) const { return getCellGlobal(pos.x, pos.y); }
    CandySprite* getCandyGlobal(int row, int col) const;
    CandySprite* getCandyGlobal(const pro::IntVec2& pos) const { return getCandyGlobal(pos.x, pos.y); }
    void setCandyGlobal(int row, int col, CandySprite* piece);
    CandySprite* getGroundCandyGlobal(int row, int col) const;
    void setGroundCandyGlobal(int row, int col, CandySprite* piece);
    CandySprite* getBottomCandyGlobal(int row, int col) const;
    void setBottomCandyGlobal(int row, int col, CandySprite* piece);
    // The cover list of the cell; outside the window one shared list, emptied at each such call.
    pro::List<CandySprite*>& getTopCandiesGlobal(int row, int col);
    // The first cover of that type, searching from the lowest.
    CandySprite* getTopCandyGlobal(int row, int col, CandyTypeValue type);
    CandySprite* getTopmostCandyGlobal(int row, int col);
    void addTopCandyGlobal(int row, int col, CandySprite* piece);
    // Removes the first occurrence, keeping the order of the others.
    void removeTopCandyGlobal(int row, int col, CandySprite* piece);

    // ---- visitors: the window row by row, columns left to right; each answers how many it
    // appended. `unique` skips entries already in the list. ----
    // filter(Cell*) -> bool, over every cell.
    template <class Filter>
    int getCells(Filter&& filter, pro::List<Cell*>& list, bool unique);
    // filter(Cell*, CandySprite*) -> bool, over playable cells holding a main piece.
    template <class Filter>
    int getCandies(Filter&& filter, pro::List<CandySprite*>& list, bool unique);
    // As getCandies, skipping pieces that are being destroyed before the filter is asked.
    template <class Filter>
    int getAliveCandies(Filter&& filter, pro::List<CandySprite*>& list, bool unique);
    // As getAliveCandies; each hit appends the cell and the piece to whichever list is given.
    template <class Filter>
    int getAliveCellsAndCandies(Filter&& filter, pro::List<Cell*>* cellList, pro::List<CandySprite*>* pieceList);

    // ---- neighbours ----
    // The neighbour within the window; with respectWalls the straight directions stop at walls.
    Cell* getNeighborCell(const Cell* cell, pro::TDirection8 dir, bool respectWalls) const;
    // Straight neighbours (up, left, down, right) not yet in the list whose (cell, main piece)
    // the filter accepts; they need not be playable.
    template <class Filter>
    void getNeighborCells(const Cell* cell, Filter&& filter, pro::List<Cell*>& list, bool respectWalls);
    // Main pieces of the straight neighbours on playable cells, not yet in the list, that the
    // filter accepts as (cell, piece).
    template <class Filter>
    void getNeighborCandies(CandySprite* piece, Filter&& filter, pro::List<CandySprite*>& list, bool respectWalls);
    template <class Filter>
    void getNeighborCandies(const pro::List<CandySprite*>& pieces, Filter&& filter, pro::List<CandySprite*>& list,
                            bool respectWalls);

    // ---- state ----
    // Every main piece is Appearing or OnBoard: nothing moves, nothing is being destroyed.
    bool checkQuiet() const;
    // The master magic hat on a free cell that accepts the kind and needs the fewest pieces.
    MagicHatCandySprite* getAcceptableMagicHat(const CandyKind& kind) const;

    // ---- match detection and swaps (BoardMatch.cpp) ----
    int canBeBroken(pro::IntVec2 pos, CandyList* list, bool reserve, int* info);
    int canSwapCandies(const pro::IntVec2& pos, pro::TDirection dir, pro::IntVec2* other, bool commit, bool byUser,
                       int* info);
    void swapCandiesInternal(const pro::IntVec2& a, const pro::IntVec2& b);
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    void playSwapAnimation(CandySprite* piece, const pro::IntVec2& target, std::function<void()> done);
    void playNoSwapAnimation(CandySprite* piece, const pro::IntVec2& target, std::function<void()> done);
    void registerSingleSelection(CandySprite* piece, std::function<void()> done);

    // ---- resolution, scoring, combinations and conversions (BoardResolve.cpp) ----
    bool explodeCandies();
    int getExplosionPossibilities(int* values, int* ranks);
    void explodeCandyList(CandyList& list);
    bool explodeSpecialCandies(CandyList& list, int score);
    void explodeCandy(CandySprite* piece, int uid, ExplosionReason reason, ConvertType shape, CandySprite* special,
                      int score, bool spreadGrass);
    // Replaces the main piece at a global position by a new special of the type (1 to 6).
    CandySprite* convertCandy(const pro::IntVec2& pos, ConvertType type, int score, bool noEffect);

    // ---- move search and hints (BoardMoves.cpp) ----
    int getSwapPossibilities(int* values, int* ranks);
    // The search's best move: the first slot of the largest value, as the hint shows it. `from`
    // and `to` are level-wide; `to` equals `from` for a piece fired by a tap. False when no move
    // is left.
    bool getBestMove(pro::IntVec2& from, pro::IntVec2& to);
    bool checkAndGetHints();
    bool checkTutorialHint();
    void showHints();
    void checkTutorial(int& result, CandySprite* piece, CandySprite* partner);
    void showlight();

    // ---- gravity, refill and spawners (BoardGravity.cpp) ----
    bool dropCandies();
    CandySprite* getCanFillCandy(int row, int col, bool straightOnly);
    // Steps the local (row, col) to the cell the pieces come from and answers it (null outside
    // the window or for a cell without a straight gravity); `wall` tells a wall lies between.
    Cell* getPrevDropCell(int& row, int& col, bool& wall);
    Cell* getPrevDropCellGlobal(int& row, int& col, bool& wall);
    CandySprite* queryStraightDrop(int row, int col, bool& blocked);
    CandySprite* queryDiagonalDrop(int row, int col, pro::TDirection dir);
    Cell* getDiagonalDropCell(int row, int col, bool first, bool& blocked);
    bool adjustLayout(bool initial, int level);
    void showGravityMap();
    void showGravityMap(Cell* cell, int depth);

    // ---- turn hooks and section end (BoardTurn.cpp) ----
    bool onUpdate();
    void onAfterUserAction();
    void onBeforeNewTurn();
    bool processFriendCandy();
    void onNewTurnStart();
    void onFirstTurnStart();
    void onBeforeChange();
    void onFailedContinue();
    bool hasNoTarget();
    bool explodeRemainingCandies(float delay);
    eng::FiniteTimeAction* makeFlyAnimation(eng::Node* node, const eng::Vec2& target, Board* board);

    // ---- shuffle, start items and boosters (BoardShuffle.cpp) ----
    void shakeCandies(bool byBooster, std::function<void()> done);
    void shakeCandiesFormer(std::function<void()> done);
    void shakeCandiesLatter(std::function<void()> done);
    bool applyStartItems(float delay, std::function<void()> done);
    void applyStartItem(BoosterType type);
    bool useBooster(BoosterType type, CandySprite* piece, CandySprite* piece2, std::function<void()> done);

private:
    static bool isAlive(const CandySprite* piece)
    {
        return piece->state != CandyState::Destroying && !piece->destroying;
    }
    // visit(cell, piece) for every playable cell of the window holding a main piece, in board
    // order.
    template <class Visit>
    void forEachPlayedPiece(Visit&& visit);
    // A straight neighbour of the cell, the walls between respected when asked.
    Cell* straightNeighbor(const Cell* cell, int dir, bool respectWalls) const;
};

// ---- visitor templates ----

template <class Filter>
int Board::getCells(Filter&& filter, pro::List<Cell*>& list, bool unique)
{
    int added = 0;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            Cell* cell = cells[r][c];
            if (!cell || (unique && list.contains(cell)) || !filter(cell))
                continue;
            list.add(cell);
            ++added;
        }
    }
    return added;
}

template <class Visit>
void Board::forEachPlayedPiece(Visit&& visit)
{
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            Cell* cell = cells[r][c];
            CandySprite* piece = candies[r][c];
            if (cell && cell->playable && piece)
                visit(cell, piece);
        }
    }
}

template <class Filter>
int Board::getCandies(Filter&& filter, pro::List<CandySprite*>& list, bool unique)
{
    int added = 0;
    forEachPlayedPiece([&](Cell* cell, CandySprite* piece) {
        if ((unique && list.contains(piece)) || !filter(cell, piece))
            return;
        list.add(piece);
        ++added;
    });
    return added;
}

template <class Filter>
int Board::getAliveCandies(Filter&& filter, pro::List<CandySprite*>& list, bool unique)
{
    return getCandies(
        [&filter](Cell* cell, CandySprite* piece) { return isAlive(piece) && filter(cell, piece); }, list, unique);
}

template <class Filter>
int Board::getAliveCellsAndCandies(Filter&& filter, pro::List<Cell*>* cellList, pro::List<CandySprite*>* pieceList)
{
    int hits = 0;
    forEachPlayedPiece([&](Cell* cell, CandySprite* piece) {
        if (!isAlive(piece) || !filter(cell, piece))
            return;
        if (cellList)
            cellList->add(cell);
        if (pieceList)
            pieceList->add(piece);
        ++hits;
    });
    return hits;
}

template <class Filter>
void Board::getNeighborCells(const Cell* cell, Filter&& filter, pro::List<Cell*>& list, bool respectWalls)
{
    static constexpr int kOrder[4] = {pro::Direction::UP, pro::Direction::LEFT, pro::Direction::DOWN,
                                      pro::Direction::RIGHT};
    for (int dir : kOrder) {
        Cell* next = straightNeighbor(cell, dir, respectWalls);
        if (!next || list.contains(next))
            continue;
        if (filter(next, getCandyGlobal(next->row, next->col)))
            list.add(next);
    }
}

template <class Filter>
void Board::getNeighborCandies(CandySprite* piece, Filter&& filter, pro::List<CandySprite*>& list, bool respectWalls)
{
    static constexpr int kOrder[4] = {pro::Direction::UP, pro::Direction::LEFT, pro::Direction::DOWN,
                                      pro::Direction::RIGHT};
    if (!piece)
        return;
    const Cell* cell = getCellGlobal(piece->pos);
    for (int dir : kOrder) {
        Cell* next = straightNeighbor(cell, dir, respectWalls);
        if (!next || !next->playable)
            continue;
        CandySprite* other = getCandyGlobal(next->row, next->col);
        if (!other || list.contains(other) || !filter(next, other))
            continue;
        list.add(other);
    }
}

template <class Filter>
void Board::getNeighborCandies(const pro::List<CandySprite*>& pieces, Filter&& filter, pro::List<CandySprite*>& list,
                               bool respectWalls)
{
    const int n = pieces.count; // the same list may be given for both
    for (int i = 0; i < n; ++i)
        getNeighborCandies(pieces[i], filter, list, respectWalls);
}
