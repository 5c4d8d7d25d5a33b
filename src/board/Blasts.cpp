/*
 * Works out which pieces and cells a special's blast reaches and when, and sends each its hit.
 * lineBlast runs walkLine once each way from the special's cell, hitRing covers area blasts from a
 * list of offsets, and both go through the hit helpers, which drop null targets, report to the
 * watcher and pass the hit on. Delays are handed over at the moment of firing, so a blast's reach
 * is decided from the board as it stands then. The nudges are for show and move pictures only.
 */
#include "board/Blasts.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "board/pieces/BombCandySprite.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "model/Level.h"

namespace {

constexpr int kBlastHitScore = 800; // every piece a blast reaches scores this
constexpr float kLineStep = 0.06f; // the blast front takes this long per cell
constexpr float kLineNudge = 0.33f; // of a cell, sideways
constexpr float kNudgeTime = 0.24f; // out, and the same back
constexpr float kNudgeStep = 0.06f;
constexpr const char* kLineEffect = "Gems/effects/explode_rotor.csb";
constexpr int kLineSound = 12; // and the two after it, one at random
constexpr int kCrossSound = 6;

Blasts::Watcher& watcher()
{
    static Blasts::Watcher current;
    return current;
}

void tell(BlastHit::Target target, const pro::IntVec2& pos, float delay, ExplosionReason reason, bool grass,
          int walls)
{
    // The helpers call this before they apply the hit, so the watcher gets the position the target
    // had when it was chosen.
    if (watcher())
        watcher()(BlastHit{target, pos, delay, reason, grass, walls});
}

// One way of a line blast, from the special's cell outwards by `step`.
struct LineWalk {
    Board* board;
    // The step is one cell along a row or a column, as {row, column}.
    pro::IntVec2 from, step;
    // Seconds added to every delay of the walk.
    float base;
    pro::TDirection walls;
    int uid;
    bool hitBlockerCell; // the blocker's own cell is hit before the walk stops there
};

// Goes cell by cell until the board's edge or an uncovered blocker. The grass flag is a copy, so
// grass picked up on one side of the special does not reach the walk on the other side.
void walkLine(const LineWalk& w, bool grass)
{
    const eng::Size cellSize = w.board->layer->cellSize;
    // The neighbours either side of the line are pushed away from it.
    const pro::IntVec2 side{w.step.y, w.step.x};
    // Rows count downwards while y grows upwards, hence the minus. A line along a row has side {1,
    // 0}, so the piece one row below moves down by 0.33 of a cell, and dir -1 turns that into a
    // move up for the piece above.
    const eng::Vec2 sideOffset(cellSize.width * kLineNudge * static_cast<float>(side.y),
                               -cellSize.height * kLineNudge * static_cast<float>(side.x));
    for (int k = 0;; ++k) {
        const pro::IntVec2 at{w.from.x + w.step.x * (k + 1), w.from.y + w.step.y * (k + 1)};
        if (!w.board->isInsideGlobal(at.x, at.y))
            return;
        Cell* cell = Blasts::playedCell(w.board, at.x, at.y);
        if (!cell)
            continue; // holes do not stop a line
        // With a base of 0 the first cell is hit after 0.06 s and the third after 0.18 s.
        const float delay = static_cast<float>(k + 1) * kLineStep + w.base;
        // A cover shields what lies under it: a covered blocker does not stop the line, and a
        // covered cell's grass is not picked up.
        const bool covered = w.board->getTopCandiesGlobal(at.x, at.y).count > 0;
        if (CandySprite* piece = w.board->getCandyGlobal(at)) {
            Blasts::hitPieceLater(piece, delay, w.uid, ExplosionReason::Line, grass,
                                        ExplosionReason::Match);
            // The blocker itself has been hit by now; the flag decides only whether its cell is
            // hit too.
            if (piece->isLinearBlockable() && !covered) {
                if (w.hitBlockerCell)
                    Blasts::hitCellLater(cell, delay, w.uid, grass, w.walls);
                return;
            }
        }
        Blasts::hitCellLater(cell, delay, w.uid, grass, w.walls);
        // Set after this cell's own hits, so the grass counts from the next cell on.
        if (!covered && cell->getBottomGrassFlag())
            grass = true; // the blast carries grass on from here
        // Two steps ahead of the hit, so the neighbours start to sway 0.12 s before it. The first
        // cell gives base - 0.06, and nudge raises a negative delay to 0.
        const float nudgeDelay = static_cast<float>(k - 1) * kNudgeStep + w.base;
        for (int dir : {-1, 1}) {
            if (CandySprite* piece =
                    Blasts::nudgeable(w.board, at.x + side.x * dir, at.y + side.y * dir))
                Blasts::nudge(piece, sideOffset * static_cast<float>(dir), nudgeDelay);
        }
    }
}

} // namespace

void Blasts::setWatcher(Watcher w) { watcher() = std::move(w); }

// ---- the hits ---------------------------------------------------------------------------------

void Blasts::hitPieceLater(CandySprite* piece, float delay, int uid, ExplosionReason reason, bool grass,
                                 ExplosionReason cause)
{
    // Null is accepted, so callers can pass whatever the board lookup returned.
    if (!piece)
        return;
    tell(BlastHit::Target::Piece, piece->pos, delay, reason, grass, 0);
    piece->destroyDelay(delay, uid, reason, kBlastHitScore, grass, cause);
}

void Blasts::hitPieceNow(CandySprite* piece, int uid, ExplosionReason reason, bool grass,
                               ExplosionReason cause)
{
    if (!piece)
        return;
    tell(BlastHit::Target::Piece, piece->pos, 0.f, reason, grass, 0);
    piece->destroy(uid, reason, kBlastHitScore, grass, cause);
}

void Blasts::hitCellLater(Cell* cell, float delay, int uid, bool grass, pro::TDirection walls)
{
    if (!cell)
        return;
    tell(BlastHit::Target::Cell, {cell->row, cell->col}, delay, ExplosionReason::Match, grass, walls);
    cell->destroyDelay(delay, uid, grass, walls);
}

void Blasts::breakWalls(Cell* cell, pro::TDirection walls)
{
    if (!cell)
        return;
    tell(BlastHit::Target::Walls, {cell->row, cell->col}, 0.f, ExplosionReason::Match, false, walls);
    cell->destroyWalls(walls);
}

void Blasts::hitBottomNow(Cell* cell, int uid, bool grass)
{
    if (!cell)
        return;
    tell(BlastHit::Target::Bottom, {cell->row, cell->col}, 0.f, ExplosionReason::Match, grass, 0);
    cell->destroyBottom(uid, grass);
}

// ---- where blasts reach -------------------------------------------------------------------------

Cell* Blasts::playedCell(Board* board, int row, int col)
{
    Cell* cell = board ? board->getCellGlobal(row, col) : nullptr;
    // A hole gives null just as a missing cell does, so callers need a single test.
    return cell && cell->playable ? cell : nullptr;
}

// Answers the directions in which the cell at this offset borders another cell of the area; only
// walls on those sides are to break, and the outer ones stay. In a three-by-three area the corner
// {-1, -1} has the neighbours {0, -1} and {-1, 0} inside, so two bits are set. The centre is
// tested by itself because the area need not list it.
pro::TDirection Blasts::insideWalls(std::span<const pro::IntVec2> area, const pro::IntVec2& offset)
{
    pro::TDirection mask = 0;
    for (int dir : {pro::Direction::UP, pro::Direction::LEFT, pro::Direction::DOWN, pro::Direction::RIGHT}) {
        const pro::IntVec2 next = offset + pro::directionStep(dir);
        if (next == pro::IntVec2::ZERO || std::find(area.begin(), area.end(), next) != area.end())
            mask |= dir;
    }
    return mask;
}

// The ring holds the offsets hit by this call, the area the whole blast. Keeping them apart lets
// rings with different delays share one area, so walls between two rings break as well.
void Blasts::hitRing(int row, int col, Board* board, std::span<const pro::IntVec2> ring,
                           std::span<const pro::IntVec2> area, float delay, int uid, bool grass)
{
    if (!board)
        return;
    for (const pro::IntVec2& offset : ring) {
        const int r = row + offset.x, c = col + offset.y;
        if (!board->isInsideGlobal(r, c))
            continue;
        // The piece is hit whether or not its cell is a played one; for a hole the cell hit below
        // gets null and does nothing.
        hitPieceLater(board->getCandyGlobal(r, c), delay, uid, ExplosionReason::Area, grass,
                      ExplosionReason::Match);
        hitCellLater(playedCell(board, r, c), delay, uid, grass, insideWalls(area, offset));
    }
}

void Blasts::lineBlast(int row, int col, Board* board, int uid, bool spreadGrass, bool vertical)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return;
    // The delay depends on the line's direction, so the two lines of a cross can start at
    // different times.
    const float base = vertical ? kColumnDelay : kRowDelay;
    const pro::TDirection walls =
        vertical ? pro::Direction::UP | pro::Direction::DOWN : pro::Direction::LEFT | pro::Direction::RIGHT;
    // The walks begin one cell out, so the special's own cell gets no cell hit here, only its
    // walls along the line broken.
    breakWalls(playedCell(board, row, col), walls);
    const pro::IntVec2 back = vertical ? pro::IntVec2{-1, 0} : pro::IntVec2{0, -1};
    // The two ways differ at a blocker: going up or left its cell is spared, going down or right
    // it is hit.
    walkLine({board, {row, col}, back, base, walls, uid, false}, spreadGrass);
    walkLine({board, {row, col}, pro::IntVec2::ZERO - back, base, walls, uid, true}, spreadGrass);
    host->showEffect(kLineEffect, nullptr, host->getCellCenter(row, col), vertical ? -90.f : 0.f, kArtScale,
                     nullptr, 0);
}

// Fires the line that suits the piece's function and answers a delay in seconds: 0 for a consumed
// piece, otherwise the start delay of the line fired last, except for the linear bombs, which
// answer for themselves.
float Blasts::fireLine(CandySprite* piece, bool vertical, int uid, ExplosionReason reason, bool grass)
{
    const int row = piece->pos.x, col = piece->pos.y;
    Board* board = piece->board;
    switch (piece->function) {
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::Cross:
        // Its own line first, then the other; it stays while the second one runs.
        pro::SoundManager::playEffectSound(kCrossSound);
        // Two lines, but one special fired, so it is counted once and whatever the reason.
        countFired(piece->getLevel(), FiredSpecial::Line);
        lineBlast(row, col, board, uid, grass, vertical);
        lineBlast(row, col, board, uid, grass, !vertical);
        return vertical ? kRowDelay : kColumnDelay;
    case CandyFunction::BombLinearH:
    case CandyFunction::BombLinearV: return BombCandySprite::fireLinearBomb(piece, uid, grass);
    default:
        pro::SoundManager::playEffectSound(kLineSound + pro::Math::random(3));
        // Here only a special set off by a match is counted, unlike the cross above.
        if (reason == ExplosionReason::Match)
            countFired(piece->getLevel(), FiredSpecial::Line);
        lineBlast(row, col, board, uid, grass, vertical);
        return vertical ? kColumnDelay : kRowDelay;
    }
}

void Blasts::countFired(Level* level, FiredSpecial which)
{
    // The enum's value is the index into the level's counters, so its order has to match theirs.
    if (level)
        ++level->activeElems[static_cast<int>(which)];
}

// ---- nudges -------------------------------------------------------------------------------------

CandySprite* Blasts::nudgeable(Board* board, int row, int col)
{
    const Cell* cell = playedCell(board, row, col);
    // Pieces in a locked cell are left alone. This is checked when the blast fires, not when the
    // delayed sway begins.
    if (!cell || cell->moveLock > 0)
        return nullptr;
    CandySprite* piece = board->getCandyGlobal(row, col);
    return piece && piece->isMovable() ? piece : nullptr;
}

void Blasts::nudge(CandySprite* piece, const eng::Vec2& offset, float delay)
{
    // The picture sways, not the piece: a piece that starts to fall or is swapped meanwhile
    // keeps its place on the grid, and the picture comes back to the piece's centre.
    eng::Node* picture = piece->body;
    // The body is a child of the piece, so the offset is divided by the piece's scale: at 0.5 a
    // push of 30 becomes 60 locally and still shows as 30. A scale of 0 would divide by zero.
    const float scaleX = piece->getScaleX(), scaleY = piece->getScaleY();
    if (!picture || scaleX == 0.f || scaleY == 0.f)
        return;
    const eng::Vec2 local(offset.x / scaleX, offset.y / scaleY);
    picture->runAction(
        eng::Sequence::create(eng::DelayTime::create(std::max(delay, 0.f)),
                              eng::EaseSineIn::create(eng::MoveBy::create(kNudgeTime, local)),
                              eng::EaseSineOut::create(eng::MoveBy::create(kNudgeTime, -local))));
}

// Pushes the pieces around a cell away from it, the nearer ones harder and sooner. The two reaches
// give a rectangle, and maxSquare, a squared distance in cells, trims its corners: with reaches of
// 2 and a maxSquare of 5, {1, 2} stays and {2, 2}, at 8, is left out.
void Blasts::nudgeAround(Board* board, int row, int col, int rowReach, int colReach, int maxSquare,
                               float divisor, float base)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return;
    const eng::Size size = host->cellSize;
    const float diagonal = std::sqrt(size.width * size.width + size.height * size.height);
    for (int dr = -rowReach; dr <= rowReach; ++dr) {
        for (int dc = -colReach; dc <= colReach; ++dc) {
            // Skipping the centre also keeps the distance below from being 0.
            if ((dr == 0 && dc == 0) || dr * dr + dc * dc > maxSquare)
                continue;
            CandySprite* piece = nudgeable(board, row + dr, col + dc);
            if (!piece)
                continue;
            const eng::Vec2 away(size.width * static_cast<float>(dc), -size.height * static_cast<float>(dr));
            const float distance = away.length();
            // The push falls off with distance. For cells of 100 by 100 the squared diagonal is
            // 20000, so a divisor of 10 moves a direct neighbour by 20 and a piece two cells away
            // by 10.
            const float push = diagonal * diagonal / divisor / distance;
            // Dividing by the distance turns away into a direction of length 1. The delay grows by
            // 0.06 s per diagonal: with a base of 0.12 a diagonal neighbour starts at 0.06 s, and
            // one twice as far at 0.12 s.
            nudge(piece, away * (push / distance), (distance / diagonal - 2.f) * kNudgeStep + base);
        }
    }
}

// ---- effects ------------------------------------------------------------------------------------

void Blasts::playThen(BoardHost* host, const char* file, const eng::Vec2& pos, float rotation,
                            float scale, std::function<void(eng::Node*)> then)
{
    eng::Node* shown = host ? host->showEffect(file, nullptr, pos, rotation, scale, then, 0) : nullptr;
    // When no effect can be shown the follow-up runs at once, so whatever waits for the effect
    // still happens. The callback must therefore cope with a null node.
    if (!shown && then)
        then(nullptr);
}
