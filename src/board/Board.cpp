// The board's containers: the layered grids by global position, the cover lists, neighbours,
// the quiet test and the magic-hat choice.

#include "board/Board.h"

#include "board/CandyList.h"
#include "board/SpawnManager.h"
#include "board/pieces/MagicHatCandySprite.h"

namespace {

// The list answered for every cell outside the window; emptied at each such call.
pro::List<CandySprite*>& outsideCovers()
{
    // Static because callers receive a reference, which has to outlive this call. Two references
    // to outside positions name the same list, so anything added through the first is gone once
    // the second is asked for.
    static pro::List<CandySprite*> empty(8);
    empty.count = 0;
    return empty;
}

} // namespace

// Only the window is taken here; the grids start as null pointers through their member
// initialisers and are filled from outside.
Board::Board(const BoardInfo& window) : info(window) {}

Board::~Board()
{
    SpawnManager* pools = SpawnManager::getInstance();
    // Walks the whole arrays rather than info.rows by info.cols, so a piece stored outside the
    // window's size is returned too. Empty slots are handed over as null.
    for (int r = 0; r < kBoardMaxRows; ++r) {
        for (int c = 0; c < kBoardMaxCols; ++c) {
            pools->returnCandySprite(candies[r][c]);
            pools->returnCandySprite(bottomCandies[r][c]);
            for (CandySprite* cover : topCandies[r][c])
                pools->returnCandySprite(cover);
            pools->returnCandySprite(groundCandies[r][c]);
        }
    }
    pools->returnPiecesOf(this);
    // The groups are the only objects deleted directly; the cells are left alone.
    for (CandyList* list : pendingLists)
        delete list;
}

// ---- grids by global position ---------------------------------------------------------------

Cell* Board::getCellGlobal(int row, int col) const
{
    // The test has to come before the subtraction is used as an index. With startRow 10 and 10
    // rows, global row 12 reads local row 2, while global row 9 would be local row -1 and gives
    // null.
    return isInsideGlobal(row, col) ? cells[row - info.startRow][col - info.startCol] : nullptr;
}

CandySprite* Board::getCandyGlobal(int row, int col) const
{
    return isInsideGlobal(row, col) ? candies[row - info.startRow][col - info.startCol] : nullptr;
}

void Board::setCandyGlobal(int row, int col, CandySprite* piece)
{
    // Only the pointer in the grid changes: the piece that stood there is not returned to a pool,
    // and the new piece's own pos is not updated. Null empties the slot.
    if (isInsideGlobal(row, col))
        candies[row - info.startRow][col - info.startCol] = piece;
}

CandySprite* Board::getGroundCandyGlobal(int row, int col) const
{
    return isInsideGlobal(row, col) ? groundCandies[row - info.startRow][col - info.startCol] : nullptr;
}

void Board::setGroundCandyGlobal(int row, int col, CandySprite* piece)
{
    if (isInsideGlobal(row, col))
        groundCandies[row - info.startRow][col - info.startCol] = piece;
}

CandySprite* Board::getBottomCandyGlobal(int row, int col) const
{
    return isInsideGlobal(row, col) ? bottomCandies[row - info.startRow][col - info.startCol] : nullptr;
}

void Board::setBottomCandyGlobal(int row, int col, CandySprite* piece)
{
    if (isInsideGlobal(row, col))
        bottomCandies[row - info.startRow][col - info.startCol] = piece;
}

pro::List<CandySprite*>& Board::getTopCandiesGlobal(int row, int col)
{
    if (!isInsideGlobal(row, col))
        return outsideCovers();
    // This is the stored list itself, so changes made through the reference change the board.
    return topCandies[row - info.startRow][col - info.startCol];
}

CandySprite* Board::getTopCandyGlobal(int row, int col, CandyTypeValue type)
{
    for (CandySprite* cover : getTopCandiesGlobal(row, col))
        if (cover->kind.type == type)
            return cover;
    return nullptr;
}

CandySprite* Board::getTopmostCandyGlobal(int row, int col)
{
    pro::List<CandySprite*>& covers = getTopCandiesGlobal(row, col);
    // Covers are kept lowest first, so the last entry is the top one. An outside position gives an
    // empty list and therefore null.
    return covers.count > 0 ? covers[covers.count - 1] : nullptr;
}

void Board::addTopCandyGlobal(int row, int col, CandySprite* piece)
{
    // Null is refused because getTopCandyGlobal dereferences every entry without a test.
    if (isInsideGlobal(row, col) && piece)
        topCandies[row - info.startRow][col - info.startCol].add(piece);
}

void Board::removeTopCandyGlobal(int row, int col, CandySprite* piece)
{
    if (isInsideGlobal(row, col))
        topCandies[row - info.startRow][col - info.startCol].remove(piece);
}

// ---- neighbours -----------------------------------------------------------------------------

Cell* Board::straightNeighbor(const Cell* cell, int dir, bool respectWalls) const
{
    if (!cell)
        return nullptr;
    if (respectWalls) {
        // Only the starting cell is asked about its walls, on the side the step leaves by; the
        // neighbour's walls are not consulted.
        const bool walled = (dir == pro::Direction::UP && cell->hasTopWall()) ||
                            (dir == pro::Direction::LEFT && cell->hasLeftWall()) ||
                            (dir == pro::Direction::DOWN && cell->hasBottomWall()) ||
                            (dir == pro::Direction::RIGHT && cell->hasRightWall());
        if (walled)
            return nullptr;
    }
    // In a step, x is the change of row and y the change of column. A step over the window's edge
    // gives null, even where another board continues there.
    const pro::IntVec2 step = pro::directionStep(dir);
    return getCellGlobal(cell->row + step.x, cell->col + step.y);
}

Cell* Board::getNeighborCell(const Cell* cell, pro::TDirection8 dir, bool respectWalls) const
{
    if (!cell)
        return nullptr;
    switch (dir) {
    case pro::Direction8::UP:
    case pro::Direction8::LEFT:
    case pro::Direction8::DOWN:
    // The value passes unconverted into a comparison with pro::Direction, so both enumerations
    // must agree on these four directions.
    case pro::Direction8::RIGHT: return straightNeighbor(cell, dir, respectWalls);
    case pro::Direction8::UP_LEFT:
    case pro::Direction8::DOWN_LEFT:
    case pro::Direction8::DOWN_RIGHT:
    case pro::Direction8::UP_RIGHT: {
        // Walls stand between straight neighbours only.
        const pro::IntVec2 step = pro::directionStep(dir);
        return getCellGlobal(cell->row + step.x, cell->col + step.y);
    }
    default: return nullptr;
    }
}

// ---- state ----------------------------------------------------------------------------------

bool Board::checkQuiet() const
{
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            const CandySprite* piece = candies[r][c];
            // Empty slots count as quiet. Ground pieces, bottom pieces and covers are not looked
            // at, nor is busyCount.
            if (piece && piece->state != CandyState::Appearing && piece->state != CandyState::OnBoard)
                return false;
        }
    }
    return true;
}

MagicHatCandySprite* Board::getAcceptableMagicHat(const CandyKind& kind) const
{
    MagicHatCandySprite* best = nullptr;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            CandySprite* piece = candies[r][c];
            const Cell* cell = cells[r][c];
            if (!piece || !cell || piece->kind.type != CandyType::MagicHat || !cell->isFree())
                continue;
            // The cast relies on the type test above, so that test must stay ahead of it.
            auto* hat = static_cast<MagicHatCandySprite*>(piece);
            if (!hat->isMaster() || !hat->isAcceptableTarget(kind))
                continue;
            // The strict comparison keeps the earlier hat on a tie: with 5, 3 and 3 remaining in
            // board order, the second hat is chosen.
            if (!best || hat->target.remaining < best->target.remaining)
                best = hat;
        }
    }
    return best;
}
