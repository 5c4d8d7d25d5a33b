// Gravity: where the pieces of a cell come from, the drop pass that fills every empty cell
// (straight falls, diagonal slides, portals and spawners), the difficulty help's recolouring of
// fresh pieces, and the drop-flow arrows.
//
// Level files may shape the flow into loops (two cells whose gravities face each other, a
// portal whose exit feeds its own entrance). Every walk along the flow therefore marks the cells
// it has seen, and pieces never circle: a cell that lies on a closed loop of the flow is not
// filled from that loop, two cells that face each other diagonally do not take each other's
// pieces back, and within one drop pass no piece returns to a cell it left.

#include "board/Board.h"

#include <utility>
#include <vector>

#include "board/BoardHost.h"
#include "board/CandySource.h"
#include "common/Math.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "model/GameController.h"
#include "model/GameState.h"
#include "model/Level.h"

namespace {

constexpr int kWindowCells = kBoardMaxRows * kBoardMaxCols;
constexpr const char* kArrowLayout = "effects/drop_flow.csb";
constexpr uint8_t kArrowOpacity = 140;
constexpr float kArrowStepTime = 0.1f;

bool isStraight(int gravity)
{
    return gravity == pro::Direction::UP || gravity == pro::Direction::LEFT || gravity == pro::Direction::DOWN ||
           gravity == pro::Direction::RIGHT;
}

// One mark per cell of the window (local positions).
class CellMarks {
public:
    // Marks the cell; false when it was marked already (or lies outside the grids).
    bool mark(int row, int col)
    {
        if (row < 0 || row >= kBoardMaxRows || col < 0 || col >= kBoardMaxCols || marks[row][col])
            return false;
        marks[row][col] = true;
        return true;
    }

private:
    bool marks[kBoardMaxRows][kBoardMaxCols] = {};
};

// The cells each piece left during the current drop pass. Main thread only; empty outside a pass.
std::vector<std::pair<const CandySprite*, pro::IntVec2>> gDepartures;

bool hasLeft(const CandySprite* piece, const pro::IntVec2& cell)
{
    for (const auto& departure : gDepartures)
        if (departure.first == piece && departure.second == cell)
            return true;
    return false;
}

void noteDeparture(const CandySprite* piece) { gDepartures.emplace_back(piece, piece->pos); }

// The drop pass's record of departures lives exactly as long as the pass.
struct DropPassScope {
    DropPassScope() { gDepartures.clear(); }
    ~DropPassScope() { gDepartures.clear(); }
    DropPassScope(const DropPassScope&) = delete;
    DropPassScope& operator=(const DropPassScope&) = delete;
};

// The two diagonal cells on the gravity side, first and second, as (row, column) steps.
bool diagonalSteps(int gravity, pro::IntVec2& first, pro::IntVec2& second)
{
    switch (gravity) {
    case pro::Direction::UP: first = {-1, -1}, second = {-1, 1}; return true;
    case pro::Direction::LEFT: first = {-1, -1}, second = {1, -1}; return true;
    case pro::Direction::DOWN: first = {1, -1}, second = {1, 1}; return true;
    case pro::Direction::RIGHT: first = {-1, 1}, second = {1, 1}; return true;
    default: return false;
    }
}

// The portal entrance that feeds a cell: a shown entrance inside the window; null otherwise.
Cell* shownEntrance(const Board& board, const Cell* cell)
{
    if (!cell || !cell->playable || cell->portalOut <= 0)
        return nullptr;
    Cell* entrance = cell->portalInCell;
    if (!entrance || !entrance->isShown() || !board.isInsideGlobal(entrance->row, entrance->col))
        return nullptr;
    return entrance;
}

// What the straight walk upstream from an empty cell found.
enum class Upstream {
    Take,    // a piece that can fall into the cell
    Wait,    // a piece on its way, a spawner or a portal will fill it first
    Blocked, // nothing can come straight: the cell may fill diagonally
};

struct StraightWalk {
    Upstream found = Upstream::Blocked;
    CandySprite* piece = nullptr;
    int turnCount = 0;
    pro::IntVec2 turns[kWindowCells + 1]; // global positions where the flow turns, the empty cell first
};

// Walks upstream from the empty local cell (row, col) without changing anything.
StraightWalk walkUpstream(Board& board, int row, int col)
{
    StraightWalk walk;
    const Cell* empty = board.getCell(row, col);
    if (!empty)
        return walk;
    walk.turns[walk.turnCount++] = board.toGlobal({row, col});
    int flow = empty->gravity;
    CellMarks seen;
    seen.mark(row, col);
    bool throughPortal = false;
    bool atEntrance = false; // the walk stands on a portal entrance that has not been looked at
    int r = row, c = col;
    for (;;) {
        Cell* up = nullptr;
        if (atEntrance) {
            atEntrance = false;
            up = board.getCell(r, c);
        } else {
            bool wall = false;
            up = board.getPrevDropCell(r, c, wall);
            if (!up || wall)
                return walk; // the window's edge, a missing cell or a wall
        }
        if (!seen.mark(r, c))
            return walk; // the flow comes round: nothing arrives along it
        if (!up->playable && !up->passThrough)
            return walk;
        if (up->playable) {
            if (up->moveLock > 0)
                return walk;
            if (CandySprite* piece = board.candies[r][c]) {
                if (!piece->isMovable())
                    return walk;
                walk.found = Upstream::Wait;
                // After a portal the exit takes the piece through it first.
                if (!throughPortal && piece->state == CandyState::OnBoard) {
                    walk.found = Upstream::Take;
                    walk.piece = piece;
                }
                return walk;
            }
            if (up->isSource) {
                walk.found = Upstream::Wait;
                return walk;
            }
            if (up->portalOut > 0) {
                Cell* entrance = up->portalInCell;
                if (!entrance || !entrance->isShown() || !board.isInsideGlobal(entrance->row, entrance->col)) {
                    walk.found = Upstream::Wait;
                    return walk;
                }
                const pro::IntVec2 at = board.toLocal({entrance->row, entrance->col});
                r = at.x;
                c = at.y;
                throughPortal = atEntrance = true;
                continue;
            }
        }
        if (!throughPortal && up->gravity != flow) {
            walk.turns[walk.turnCount++] = {up->row, up->col};
            flow = up->gravity;
        }
    }
}

// Whether the pieces of the local cell come, along the flow, from the cell itself: it lies on a
// closed loop (facing gravities, a portal feeding its own exit), where pieces would circle for
// ever. A lock, a solid piece, a spawner or a hole on the way opens the loop.
bool feedsItself(Board& board, int row, int col)
{
    CellMarks seen;
    seen.mark(row, col);
    int r = row, c = col;
    const Cell* at = board.getCell(r, c);
    bool first = true;
    while (at) {
        const Cell* next = nullptr;
        if (Cell* entrance = shownEntrance(board, at)) {
            const pro::IntVec2 local = board.toLocal({entrance->row, entrance->col});
            r = local.x;
            c = local.y;
            next = entrance;
        } else if (!first && at->playable && at->portalOut > 0) {
            return false; // an exit without a working entrance feeds nothing upstream of it
        } else {
            bool wall = false;
            next = board.getPrevDropCell(r, c, wall);
            if (!next || wall)
                return false;
        }
        first = false;
        if (r == row && c == col)
            return true;
        if (!seen.mark(r, c))
            return false; // a loop further up, which this cell only drains
        if (!next->playable && !next->passThrough)
            return false;
        if (next->playable) {
            const CandySprite* piece = board.candies[r][c];
            if (next->moveLock > 0 || next->isSource || (piece && !piece->isMovable()))
                return false;
        }
        at = next;
    }
    return false;
}

// Whether a wall stands on an edge of a corner path; `own` for the walls of the two cells that
// trade the piece, which count even on a hole.
bool wallOn(const Board& board, int row, int col, int bit, bool own)
{
    const Cell* holder = board.getCell(row, col);
    return holder && (own || holder->playable) && (holder->walls & bit) != 0;
}

// The edge between two neighbouring local cells; `corner` is the third cell of the path.
bool edgeWalled(const Board& board, const pro::IntVec2& a, const pro::IntVec2& b, const pro::IntVec2& corner)
{
    if (a.y == b.y) {
        const pro::IntVec2& lower = a.x > b.x ? a : b;
        return wallOn(board, lower.x, lower.y, pro::Direction::UP, lower != corner);
    }
    const pro::IntVec2& right = a.y > b.y ? a : b;
    return wallOn(board, right.x, right.y, pro::Direction::LEFT, right != corner);
}

// Both two-step paths around the corner between the empty cell and its diagonal cell cross a wall.
bool cornerWalled(const Board& board, const pro::IntVec2& empty, const pro::IntVec2& diagonal)
{
    const pro::IntVec2 viaRow{diagonal.x, empty.y};
    const pro::IntVec2 viaCol{empty.x, diagonal.y};
    const bool rowPath = edgeWalled(board, diagonal, viaRow, viaRow) || edgeWalled(board, viaRow, empty, viaRow);
    const bool colPath = edgeWalled(board, diagonal, viaCol, viaCol) || edgeWalled(board, viaCol, empty, viaCol);
    return rowPath && colPath;
}

// Two cells that slide pieces to each other diagonally would trade a piece back and forth when
// neither is fed otherwise: the candidate, blocked straight, would take the piece back.
bool tradesBack(Board& board, const pro::IntVec2& empty, const Cell* candidate)
{
    pro::IntVec2 first, second;
    if (!diagonalSteps(candidate->gravity, first, second))
        return false;
    const pro::IntVec2 at = board.toLocal({candidate->row, candidate->col});
    if (at + first != empty && at + second != empty)
        return false;
    return !candidate->isSource &&
           (feedsItself(board, at.x, at.y) || walkUpstream(board, at.x, at.y).found == Upstream::Blocked);
}

// Screen offset of a step of (dRow, dCol) cells.
eng::Vec2 screenStep(const eng::Size& cell, const pro::IntVec2& step)
{
    return {cell.width * static_cast<float>(step.y), -cell.height * static_cast<float>(step.x)};
}

float arrowRotation(int gravity)
{
    switch (gravity) {
    case pro::Direction::UP: return 90.f;
    case pro::Direction::DOWN: return -90.f;
    case pro::Direction::RIGHT: return 180.f;
    default: return 0.f;
    }
}

// One arrow over a cell: from half a cell upstream it moves one cell downstream, or one and a half
// where the flow ends, after `depth` steps of the flow.
void showArrow(Board& board, const Cell* cell, int depth, bool continues)
{
    BoardHost* host = board.layer;
    if (!host || !isStraight(cell->gravity))
        return;
    eng::Node* arrow = eng::LayoutLoader::createNode(kArrowLayout);
    if (!arrow)
        return;
    const eng::Vec2 upstream = screenStep(host->cellSize, pro::directionStep(cell->gravity));
    const float cells = continues ? 1.f : 1.5f;
    arrow->setOpacity(kArrowOpacity);
    arrow->setVisible(false);
    auto* action = eng::Sequence::create(eng::DelayTime::create(static_cast<float>(depth) * kArrowStepTime),
                                         eng::Show::create(),
                                         eng::MoveBy::create(kArrowStepTime * cells, upstream * -cells),
                                         eng::RemoveSelf::create());
    host->showEffect(arrow, host->getCellCenter(cell->row, cell->col) + upstream * 0.5f, arrowRotation(cell->gravity),
                     1.f, action, 0);
}

// The arrows downstream of a cell; `seen` keeps a loop of the flow from being followed twice.
void showFlowFrom(Board& board, Cell* cell, int depth, CellMarks& seen)
{
    if (!cell || !board.isInsideGlobal(cell->row, cell->col))
        return;
    const pro::IntVec2 at = board.toLocal({cell->row, cell->col});
    if (!seen.mark(at.x, at.y))
        return;
    if (cell->playable && cell->portalIn > 0) {
        showArrow(board, cell, depth, true);
        showFlowFrom(board, cell->portalOutCell, depth + 1, seen);
        return;
    }
    if (cell->playable && cell->dropExit) {
        showArrow(board, cell, depth, false);
        return;
    }
    static constexpr int kOrder[4] = {pro::Direction::UP, pro::Direction::LEFT, pro::Direction::DOWN,
                                      pro::Direction::RIGHT};
    Cell* downstream[4] = {};
    int count = 0;
    for (int dir : kOrder) {
        Cell* next = board.getNeighborCell(cell, dir, false);
        if (!next)
            continue;
        // A hole carries the flow of the cell that feeds it; the straight walk follows it there.
        if (!next->playable)
            next->gravity = cell->gravity;
        int r = next->row - board.info.startRow;
        int c = next->col - board.info.startCol;
        bool wall = false;
        if (board.getPrevDropCell(r, c, wall) == cell)
            downstream[count++] = next;
    }
    if (cell->playable)
        showArrow(board, cell, depth, count > 0);
    for (int i = 0; i < count; ++i)
        showFlowFrom(board, downstream[i], depth + 1, seen);
}

} // namespace

// ---- where the pieces come from -------------------------------------------------------------

Cell* Board::getPrevDropCell(int& row, int& col, bool& wall)
{
    wall = false;
    const Cell* cell = getCell(row, col);
    if (!cell)
        return nullptr;
    const int gravity = cell->gravity;
    if (!isStraight(gravity))
        return nullptr; // no straight side the pieces could come from
    const pro::IntVec2 step = pro::directionStep(gravity);
    row += step.x;
    col += step.y;
    Cell* upstream = getCell(row, col);
    if (upstream && upstream->playable) {
        switch (gravity) {
        case pro::Direction::UP: wall = cell->hasTopWall(); break;
        case pro::Direction::LEFT: wall = cell->hasLeftWall(); break;
        case pro::Direction::DOWN: wall = upstream->hasTopWall(); break;
        default: wall = upstream->hasLeftWall(); break;
        }
    }
    return upstream;
}

Cell* Board::getPrevDropCellGlobal(int& row, int& col, bool& wall)
{
    int r = row - info.startRow;
    int c = col - info.startCol;
    Cell* upstream = getPrevDropCell(r, c, wall);
    row = r + info.startRow;
    col = c + info.startCol;
    return upstream;
}

// ---- the drop pass --------------------------------------------------------------------------

bool Board::dropCandies()
{
    DropPassScope scope;
    auto fillPass = [this](bool straightOnly) {
        bool filled = false;
        for (int r = 0; r < info.rows; ++r) {
            for (int c = 0; c < info.cols; ++c) {
                const Cell* cell = cells[r][c];
                if (cell && cell->playable && !candies[r][c] && getCanFillCandy(r, c, straightOnly))
                    filled = true;
            }
        }
        return filled;
    };
    bool filled = false;
    for (;;) {
        bool straight = false;
        while (fillPass(true))
            straight = true;
        const bool diagonal = fillPass(false);
        if (!straight && !diagonal)
            break;
        filled = true;
    }
    if (!filled)
        return false;
    GameController* help = GameController::getInstance();
    if (adjustLayout(false, help->getDynamicDifficultyControl()))
        help->notifyDynamicDifficultyControl();
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            CandySprite* piece = candies[r][c];
            if (piece && piece->state == CandyState::OnBoard && piece->path.steps.count > 0)
                piece->startMoving();
        }
    }
    return true;
}

CandySprite* Board::getCanFillCandy(int row, int col, bool straightOnly)
{
    Cell* cell = getCell(row, col);
    if (!cell || !cell->playable)
        return nullptr;
    const pro::IntVec2 at = toGlobal({row, col});
    if (cell->isSource) {
        if (!cell->source)
            return nullptr;
        float delay = 0.f;
        CandySprite* piece = cell->source->spawnNewCandy(delay);
        if (piece)
            piece->addNextMovePos(at.x, at.y, delay);
        return piece;
    }
    if (cell->portalOut > 0 && cell->portalInCell && cell->portalInCell->isShown()) {
        // A working exit is filled through its portal only.
        Cell* entrance = shownEntrance(*this, cell);
        if (!entrance || entrance->moveLock > 0 || feedsItself(*this, row, col))
            return nullptr;
        CandySprite* piece = getCandyGlobal(entrance->row, entrance->col);
        if (!piece || !piece->isMovable() || piece->state != CandyState::OnBoard || hasLeft(piece, at))
            return nullptr;
        noteDeparture(piece);
        piece->addNextMovePos(at.x, at.y, entrance->gravity, cell->gravity);
        return piece;
    }
    bool blocked = true;
    CandySprite* piece = feedsItself(*this, row, col) ? nullptr : queryStraightDrop(row, col, blocked);
    if (!piece && blocked && !straightOnly)
        piece = queryDiagonalDrop(row, col, pro::Direction::NONE);
    return piece;
}

CandySprite* Board::queryStraightDrop(int row, int col, bool& blocked)
{
    const StraightWalk walk = walkUpstream(*this, row, col);
    blocked = walk.found == Upstream::Blocked;
    CandySprite* piece = walk.piece;
    if (walk.found != Upstream::Take || hasLeft(piece, walk.turns[0]))
        return nullptr;
    noteDeparture(piece);
    // From the farthest turn of the flow down to the empty cell.
    for (int k = walk.turnCount - 1; k >= 0; --k)
        piece->addNextMovePos(walk.turns[k].x, walk.turns[k].y, true, 0);
    return piece;
}

Cell* Board::getDiagonalDropCell(int row, int col, bool first, bool& blocked)
{
    blocked = false;
    const Cell* empty = getCell(row, col);
    pro::IntVec2 a, b;
    if (!empty || !diagonalSteps(empty->gravity, a, b))
        return nullptr;
    const pro::IntVec2 at{row + (first ? a : b).x, col + (first ? a : b).y};
    Cell* candidate = getCell(at.x, at.y);
    if (candidate && candidate->playable)
        blocked = cornerWalled(*this, {row, col}, at);
    return candidate;
}

CandySprite* Board::queryDiagonalDrop(int row, int col, pro::TDirection)
{
    const pro::IntVec2 target = toGlobal({row, col});
    for (const bool first : {true, false}) {
        bool blocked = false;
        const Cell* candidate = getDiagonalDropCell(row, col, first, blocked);
        if (!candidate || !candidate->playable || blocked || candidate->moveLock > 0)
            continue;
        CandySprite* piece = getCandyGlobal(candidate->row, candidate->col);
        if (!piece || !piece->isMovable() || piece->state != CandyState::OnBoard || hasLeft(piece, target) ||
            tradesBack(*this, {row, col}, candidate))
            continue;
        const bool turnsLeft = candidate->gravity == pro::Direction::RIGHT || candidate->gravity == pro::Direction::UP;
        const int rotation = first ? (turnsLeft ? -1 : 1) : 0;
        noteDeparture(piece);
        return piece->addNextMovePos(target.x, target.y, false, rotation) ? piece : nullptr;
    }
    return nullptr;
}

// ---- the difficulty help --------------------------------------------------------------------

bool Board::adjustLayout(bool, int helpLevel)
{
    // 1. The main layer as it is; fresh plain pieces may be recoloured.
    CandyColorValue colors[kBoardMaxRows][kBoardMaxCols] = {};
    bool fresh[kBoardMaxRows][kBoardMaxCols] = {};
    pro::IntVec2 freshCells[kWindowCells];
    int freshCount = 0;
    for (int r = 0; r < kBoardMaxRows; ++r) {
        for (int c = 0; c < kBoardMaxCols; ++c) {
            CandySprite* piece = candies[r][c];
            if (!piece)
                continue;
            colors[r][c] = piece->kind.color;
            fresh[r][c] = piece->kind.type == CandyType::Color && piece->freshRandom;
            if (fresh[r][c])
                freshCells[freshCount++] = {r, c};
            piece->freshRandom = false;
        }
    }
    // 2.
    if (helpLevel < 1 || GameState::_isBonusTime || freshCount == 0)
        return false;
    // 3. The fresh piece with the longest spans of cells that fit its colour.
    auto spanEnd = [&](int r, int c, int dRow, int dCol, CandyColorValue t) {
        int end = 0;
        for (int k = 1; k <= 2; ++k) {
            const int row = r + dRow * k, col = c + dCol * k;
            if (row < 0 || row >= kBoardMaxRows || col < 0 || col >= kBoardMaxCols)
                break;
            if (colors[row][col] != t && !fresh[row][col])
                break;
            end = k;
        }
        return end;
    };
    pro::IntVec2 best{-1, -1};
    int bestD = 0, bestE = 0, bestSum = -1, ties = 0;
    for (int i = 0; i < freshCount; ++i) {
        const int r = freshCells[i].x, c = freshCells[i].y;
        const CandyColorValue t = colors[r][c];
        const int d = spanEnd(r, c, 0, -1, t) + spanEnd(r, c, 0, 1, t);
        const int e = spanEnd(r, c, -1, 0, t) + spanEnd(r, c, 1, 0, t);
        if (d >= 1 && e >= 1 && d + e <= 3)
            continue;
        if (d + e > bestSum) {
            best = {r, c}, bestD = d, bestE = e, bestSum = d + e, ties = 1;
        } else if (d + e == bestSum && pro::Math::random(++ties) == 0) {
            best = {r, c}, bestD = d, bestE = e;
        }
    }
    // 4.
    if (bestSum < 0)
        return false;
    // 5.
    int d = bestD, e = bestE;
    if (d >= 2 && e >= 2)
        d = e = 2;
    else if (d == 4)
        d = pro::Math::random(3) == 2 ? 4 : 3;
    else if (e == 4)
        e = pro::Math::random(3) == 2 ? 4 : 3;
    // 6, 7. Recolour along the row, then the column, within the budgets.
    const int r = best.x, c = best.y;
    const CandyColorValue t = colors[r][c];
    auto visit = [&](int row, int col) {
        if (colors[row][col] == t)
            return true;
        if (!fresh[row][col])
            return false;
        candies[row][col]->changeCandyColor(t);
        return true;
    };
    // Walks from `from` by `step` until `last`; the budget ends a walk a cell after it runs out.
    auto walk = [&](int& k, int from, int last, int step, bool alongRow, bool lastCostsOne) {
        for (int i = from;; i += step) {
            if (!(alongRow ? visit(r, i) : visit(i, c)))
                return;
            if (i == last) {
                if (lastCostsOne)
                    --k;
                return;
            }
            if (k == 0) {
                k = -1;
                return;
            }
            --k;
        }
    };
    int k = d;
    if (c >= 1)
        walk(k, c - 1, 0, -1, true, true);
    if (c <= kBoardMaxCols - 2 && k >= 0)
        walk(k, c + 1, kBoardMaxCols - 1, 1, true, false);
    k = e;
    if (r >= 1)
        walk(k, r - 1, 0, -1, false, true);
    if (r <= kBoardMaxRows - 2 && k >= 0)
        walk(k, r + 1, kBoardMaxRows - 1, 1, false, false);
    // 8.
    if (d == 2 && e == 2 && level)
        candies[r][c]->changeCandyColor(level->generateNewColor(CandyColor::None, CandyColor::None));
    return true;
}

// ---- drop-flow arrows -----------------------------------------------------------------------

void Board::showGravityMap()
{
    bool sideways = false;
    for (int r = 0; r < info.rows && !sideways; ++r)
        for (int c = 0; c < info.cols && !sideways; ++c)
            sideways = cells[r][c] && cells[r][c]->playable && cells[r][c]->gravity != pro::Direction::UP;
    if (!sideways)
        return;
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c)
            if (cells[r][c] && cells[r][c]->playable && cells[r][c]->isSource)
                showGravityMap(cells[r][c], 0);
}

void Board::showGravityMap(Cell* cell, int depth)
{
    CellMarks seen;
    showFlowFrom(*this, cell, depth, seen);
}
