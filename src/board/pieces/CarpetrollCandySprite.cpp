#include "board/pieces/CarpetrollCandySprite.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/pieces/PieceReactions.h"

namespace {

constexpr float kUnrollTime = 0.3f;
constexpr float kUnrollStep = 0.06f; // per cell of distance
constexpr int kSpreadScore = 800;

bool isPlainOrSpecial(int type)
{
    return type == CandyType::Color || type == CandyType::Timebomb || isSpecialType(type);
}

// One way the carpet unrolls: a step in (row, column) and whether it still goes on.
struct Way {
    int dRow, dCol;
    bool open;
};

// The wall between a cell and the one before it on the way.
bool walledFromPrevious(const Cell* cell, const Way& way)
{
    if (way.dRow < 0)
        return cell->hasBottomWall();
    if (way.dRow > 0)
        return cell->hasTopWall();
    if (way.dCol < 0)
        return cell->hasRightWall();
    return cell->hasLeftWall();
}

// The carpet reaches a cell after `delay`: answers whether it unrolls further that way.
bool unrollOver(Board* board, int row, int col, const Way& way, int uid, float delay)
{
    Cell* cell = board->getCellGlobal(row, col);
    if (!cell || !cell->playable)
        return true; // holes are passed over
    if (walledFromPrevious(cell, way))
        return false;
    CandySprite* piece = board->getCandyGlobal(row, col);
    if (!piece) {
        cell->destroyDelay(delay, uid, true, 0);
        return true;
    }
    const bool covered = piece->hasTop();
    if (piece->isLinearBlockable())
        return covered; // an uncovered blocker stops it
    if (piece->kind.type == CandyType::Carpetroll && !covered) {
        piece->destroyDelay(delay, uid, ExplosionReason::Spread, kSpreadScore, true, ExplosionReason::Match);
        cell->destroyDelay(delay, uid, true, 0);
    } else if (isPlainOrSpecial(piece->kind.type)) {
        cell->destroyDelay(delay, uid, true, 0); // only the cell: the piece stays
    }
    return true;
}

} // namespace

float CarpetrollCandySprite::destroyByFunction(int uid, ExplosionReason, bool, bool)
{
    const int layers = kind.value;
    if (layers <= 1)
        return destroySpread(pos.x, pos.y, board, uid);
    showPieceEffect(this, numberedFile("effects/explode_carpetroll%d.csb", layers));
    playPieceSound(layers < 4 ? 73 + layers : 77);
    peelLayer(this);
    return -1.f;
}

float CarpetrollCandySprite::destroySpread(int row, int col, Board* board, int uid)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (host)
        host->showEffect("effects/explode_carpetroll1.csb", nullptr, host->getCellCenter(row, col), kArtScale,
                         nullptr, 0);
    playPieceSound(78);
    if (!board)
        return kUnrollTime;
    Cell* own = board->getCellGlobal(row, col);
    if (own && own->playable)
        own->destroyDelay(kUnrollTime, uid, true, 0);
    const BoardInfo& w = board->info;
    const int reach = std::max(
        {row - w.startRow, w.startRow + w.rows - 1 - row, col - w.startCol, w.startCol + w.cols - 1 - col});
    Way ways[4] = {{-1, 0, true}, {1, 0, true}, {0, -1, true}, {0, 1, true}}; // up, down, left, right
    for (int i = 1; i <= reach; ++i) {
        const float delay = kUnrollTime + kUnrollStep * static_cast<float>(i);
        for (Way& way : ways)
            if (way.open)
                way.open = unrollOver(board, row + way.dRow * i, col + way.dCol * i, way, uid, delay);
    }
    return kUnrollTime;
}
