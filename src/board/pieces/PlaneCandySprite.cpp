/*
 * Turns a plane piece into a blast at its own cell plus one or more flying pictures that each
 * strike a goal-worthy cell. destroyByFunction picks the single or the big take-off; either one
 * schedules the hits around the piece and, when the take-off effect reports back, calls launch,
 * which prepares each picture and hands it to flyToHitTarget. That method asks findTarget for a
 * cell, books it in targetsInFlight, and runs the flight with strike at its end. The host's
 * pendingAnimations is raised before each asynchronous stage and lowered when that stage is done,
 * so every path, including those with no effect to show, has to reach its matching decrement.
 */
#include "board/pieces/PlaneCandySprite.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/SpawnManager.h"
#include "board/Blasts.h"
#include "board/pieces/BombCandySprite.h"
#include "board/pieces/DropbakerCandySprite.h"
#include "board/pieces/HorizontalCandySprite.h"
#include "board/pieces/MarbleCandySprite.h"
#include "board/pieces/VerticalCandySprite.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "model/Level.h"

// May hold the same cell twice, because the last resort of findTarget ignores bookings. Each
// strike removes one entry, so the other plane's booking stays.
pro::List<pro::IntVec2> PlaneCandySprite::targetsInFlight{8};
// A plane is listed from the start of its flight until it has struck, or until
// resetTargetsInFlight takes it back.
pro::List<eng::Node*> PlaneCandySprite::_flyingPlanes{8};

namespace {

// Cells around the plane (row, column offsets), in hit order.
constexpr pro::IntVec2 kTakeOffCross[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr pro::IntVec2 kTakeOffDiagonals[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr pro::IntVec2 kBigPlaneRing[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                          {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Target priorities tried in turn: the best cells first, then anything worth a little, then any.
constexpr float kThresholds[] = {2.f, 1.9f, 1.2f, 1.1f, 1.f, 0.1f, 0.f};

constexpr float kTakeOffDelay = 1.f; // the cells next to it are hit, and the piece goes, after this
constexpr float kBigPlaneDelay = 0.5f;
constexpr pro::TDirection kAllWalls = 15;
constexpr int kFlySound = 9;
constexpr int kStrikeSound = 10;
constexpr int kBigPlaneSound = 26;
constexpr const char* kStrikeEffect = "effects/explode_by_plane.csb";
constexpr const char* kBigPlaneEffect = "effects/explode_bigplane.csb";

// A lamp with a non-zero value counts as lit. Lit lamps earn no goal points and findTarget drops
// their cells altogether.
bool isLitLamp(const CandySprite* piece)
{
    return piece->kind.type == CandyType::Lamp && piece->kind.value != 0;
}

// Plain pieces, timebombs and specials: everything but the obstacles.
bool isPlainOrSpecial(int type)
{
    // Used the other way round below: whatever fails this test gets the small extra of an
    // obstacle.
    return type == CandyType::Color || type == CandyType::Timebomb || isSpecialType(type);
}

// Whether the drop baker that `piece` is a part of is going, or has every step it has left
// already coming: its master, which takes the hits of all four parts, knows.
bool bakerIsGoing(const CandySprite* piece)
{
    // The casts are unchecked, so the caller must have seen the Dropbaker type first. A part
    // without a master answers for itself.
    const auto* part = static_cast<const DropbakerCandySprite*>(piece);
    const auto* master = static_cast<const DropbakerCandySprite*>(part->getMaster());
    return part->destroying || (master ? master : part)->isDestroying();
}

// Whether a Drop other than `piece` lies upstream of the cell, on the way its pieces fall from.
bool dropUpstream(Board* board, const Cell* from, const CandySprite* piece)
{
    // The walk looks at the cell before each step, so the starting cell itself is not tested. A
    // source ends it, but only after the source's own piece has been looked at, since the test for
    // a drop comes before the loop condition.
    const Cell* cell = from;
    // Bounded: facing gravities or a portal loop in a level must not trap the walk.
    for (int steps = 0; steps < kBoardMaxRows * kBoardMaxCols && cell && !cell->isSource; ++steps) {
        const Cell* next = nullptr;
        // At a portal's exit the pieces come from its entrance, wherever that lies, so the walk
        // jumps there instead of taking the neighbour.
        if (cell->portalOut > 0 && cell->portalInCell) {
            next = cell->portalInCell;
        } else {
            int row = cell->row, col = cell->col;
            bool wall = false;
            next = board->getPrevDropCellGlobal(row, col, wall);
        }
        // Nothing can fall through a cell that is neither playable nor passable, so a drop beyond
        // it does not count.
        if (!next || (!next->playable && !next->passThrough))
            return false;
        const CandySprite* there = board->getCandyGlobal(next->row, next->col);
        // The piece itself is excluded because a loop can lead the walk back to where it began.
        if (there && there != piece && there->kind.type == CandyType::Drop)
            return true;
        cell = next;
    }
    return false;
}

// Adds one goal's worth to the cell's priority.
void addGoalPriority(Board* board, Cell* cell, const LevelTarget& goal, bool spreadGrass)
{
    const int row = cell->row, col = cell->col;
    CandySprite* piece = board->getCandyGlobal(row, col);
    const int type = piece ? piece->kind.type : CandyType::None;
    // A magic hat earns nothing for any goal.
    if (type == CandyType::MagicHat)
        return;
    const pro::List<CandySprite*>& covers = board->getTopCandiesGlobal(row, col);
    const bool covered = covers.count > 0;
    const CandySprite* bottom = board->getBottomCandyGlobal(row, col);
    const int bottomType = bottom ? bottom->kind.type : CandyType::None;
    // A reference into the cell: the points of several goals add up here, so findTarget must zero
    // it before the first goal.
    float& priority = cell->targetPriority;
    // Leaving a case by return skips the small bonuses at the end, leaving by break collects them.
    // The drop goal returns once it has scored, so its values stay exactly as written.
    switch (goal.target) {
    case TargetId::Drop:
        if (!piece)
            return;
        // Covered drops rank above baker parts (1.5 against 1.3), and both rank above a piece that
        // merely blocks a drop, which gets 1.2 at most.
        if (type == CandyType::Drop && covered) {
            priority += 1.5f;
            return;
        }
        if (type == CandyType::Dropbaker && !bakerIsGoing(piece)) {
            priority += 1.3f;
            return;
        }
        // A piece that can't be exploded still qualifies when a cover lies on it, since the cover
        // can take the hit.
        if ((!piece->isExplodable() && !covered) || !piece->isAtRest())
            return;
        if (dropUpstream(board, cell, piece)) {
            // Clearing the piece lets the drop above come down.
            priority += 1.f;
            // A covered obstacle under a drop gets 1 + 0.1 + 0.1 = 1.2, a bare plain piece just 1.
            if (covered)
                priority += 0.1f;
            if (!isPlainOrSpecial(type))
                priority += 0.1f;
            return;
        }
        break;
    case TargetId::Oil:
        // With a cover on top the oil cell ends at 1 + 0.1 = 1.1, so it is preferred to bare oil
        // under a plain piece.
        if (bottomType == CandyType::Oil)
            priority += 1.f;
        break;
    case TargetId::Grass:
        // The value of a grass cell depends on what the plane carries. With grass on board, cells
        // that lack it are worth 1; without it, only covered grass scores, 0.9 plus the 0.1 for
        // the cover below.
        if (type == CandyType::Carpetroll)
            priority += 1.9f;
        else if (!spreadGrass && bottomType == CandyType::Grass && covered)
            priority += 0.9f;
        else if (spreadGrass && bottomType != CandyType::Grass && type != CandyType::Harp)
            priority += 1.f;
        break;
    case TargetId::Marble:
        // More layers score higher: a value of 1 gives 1.0, a value of 3 gives 1.2. The bottom
        // piece can't be null here, as its type has just matched.
        if (bottomType == CandyType::Marble)
            priority += 0.9f + 0.1f * static_cast<float>(bottom->kind.value);
        break;
    case TargetId::Ground:
        // Marble without ground under it still gets 0.1, enough to beat cells that serve no goal.
        if (bottomType == CandyType::Marble)
            priority += static_cast<const MarbleCandySprite*>(bottom)->ground
                            ? 0.9f + 0.1f * static_cast<float>(bottom->kind.value)
                            : 0.1f;
        break;
    case TargetId::Tied:
    case TargetId::Frozen:
        // Each accepted cover counts, so a cell with two of them gets 2 and reaches the highest
        // threshold.
        for (const CandySprite* cover : covers)
            if (goal.isAcceptable(cover->kind))
                priority += 1.f;
        break;
    default:
        if (!piece || !piece->isExplodable() || !piece->isAtRest())
            return;
        // An accepted, uncovered obstacle collects 1 + 0.1 here and another 0.1 at the end, 1.2 in
        // total; an accepted plain piece stays at 1.
        if (goal.isAcceptableForTarget(piece->kind)) {
            if (goal.target == TargetId::Lamp) {
                // A lit lamp may match the goal's kind but has nothing left to gain from a hit, so
                // it adds no point.
                if (!isLitLamp(piece))
                    priority += 1.f;
            } else {
                priority += 1.f;
                if (!isPlainOrSpecial(type))
                    priority += 0.1f;
            }
            if (covered && type != CandyType::Apple)
                priority += 0.1f;
        }
        break;
    }
    // Covers and obstacles are worth a little for every goal.
    if (covered)
        priority += 0.1f;
    if (piece && !isPlainOrSpecial(type) && type != CandyType::Harp && !isLitLamp(piece))
        priority += 0.1f;
}

bool inFlight(const Cell* cell) { return PlaneCandySprite::targetsInFlight.contains({cell->row, cell->col}); }

// A random cell of the first `count` of the list that no plane is flying to; a cell in flight is
// taken out of the list before the next draw. Null when all of them are.
Cell* pickNotInFlight(pro::List<Cell*>& cells, int count)
{
    // Draws only from the front part of the list. Cells removed here stay removed for the caller,
    // which is why findTarget counts afresh at each threshold.
    while (count > 0) {
        const int i = pro::Math::random(count);
        if (!inFlight(cells[i]))
            return cells[i];
        cells.removeAt(i);
        --count;
    }
    return nullptr;
}

// Back to the pool with its flight stopped, also when the layer it flew over is gone.
void landPlane(eng::Node* plane)
{
    // Leaving the parent may release the last reference, so this one keeps the node alive until
    // the pool has it.
    eng::RefPtr<eng::Node> keep(plane);
    // Both branches clean the node up, which stops its actions. A plane pooled with its flight
    // still running would strike again later.
    if (plane->getParent())
        plane->removeFromParentAndCleanup(true);
    else
        plane->cleanup();
    SpawnManager::getInstance()->returnEffect(plane);
}

void strike(Board* board, int uid, CandyFunction payload, bool grass, const pro::IntVec2& at)
{
    BoardHost* host = board->layer;
    pro::SoundManager::playEffectSound(kStrikeSound);
    host->showEffect(kStrikeEffect, nullptr, host->getCellCenter(at), kArtScale, nullptr, 0);
    // A piece moving through or already going is left alone; the cell and the payload still go.
    CandySprite* piece = board->getCandyGlobal(at);
    // The lookup happens at the strike, not at take-off, so the plane hits whatever piece stands
    // there by then.
    if (piece && piece->isAtRest())
        Blasts::hitPieceNow(piece, uid, ExplosionReason::Area, grass, ExplosionReason::Match);
    Blasts::hitBottomNow(Blasts::playedCell(board, at.x, at.y), uid, grass);
    // The line and bomb blasts start from the struck cell with the same uid and grass as the
    // strike. Any other payload adds nothing.
    switch (payload) {
    case CandyFunction::Horizontal:
        HorizontalCandySprite::destroyHorizontally(at.x, at.y, board, uid, ExplosionReason::Area, false,
                                                   grass);
        break;
    case CandyFunction::Vertical:
        VerticalCandySprite::destroyVertically(at.x, at.y, board, uid, ExplosionReason::Area, false, grass);
        break;
    case CandyFunction::Bomb:
        BombCandySprite::destroyBomb(at.x, at.y, board, uid, ExplosionReason::Area, false, grass);
        break;
    default: break;
    }
    // Releases the booking and the count that flyToHitTarget took. They come last, after the
    // payload's blast has been started, so the count still covers the strike while it runs.
    PlaneCandySprite::targetsInFlight.remove(at);
    --host->pendingAnimations;
}

// Sends the planes of one start (two with the level's double planes) from the effect's child
// `mark`, or from `fallback` when the effect could not be shown.
void launch(eng::Node* effect, const std::string& mark, const eng::Vec2& fallback, Board* board, int uid,
            CandyFunction payload, bool grass, const pro::IntVec2& home)
{
    eng::Vec2 start = fallback;
    float rotation = 0.f;
    // Position and rotation come from the child, so the flying picture takes over where the
    // effect's own plane is drawn. A missing effect or child leaves the centre of the cell and no
    // rotation.
    if (eng::Node* child = effect ? effect->getChildByName(mark) : nullptr) {
        start = effect->getPosition() + child->getPosition();
        rotation = child->getRotation();
    }
    const int planes = board->level && board->level->doublePlanes ? 2 : 1;
    for (int i = 0; i < planes; ++i) {
        // A null picture is passed on all the same: flyToHitTarget then strikes without a flight.
        eng::Node* plane = PlaneCandySprite::prepareFlyingPlane(payload, grass);
        // The picture must be placed and turned before flyToHitTarget builds the flight, which
        // starts from where it is.
        if (plane)
            board->layer->showEffect(plane, start, rotation, kArtScale, nullptr, 0);
        // Targets are chosen one plane at a time. The first plane's cell is already booked when
        // the second chooses, which keeps the pair apart while other cells qualify.
        PlaneCandySprite::flyToHitTarget(plane, board, uid, payload, grass, home);
    }
}

} // namespace

void PlaneCandySprite::resetTargetsInFlight()
{
    targetsInFlight.clear();
    // The planes are landed from a copy, with the member list emptied first, so no entry outlives
    // its return to the pool.
    const pro::List<eng::Node*> planes(_flyingPlanes);
    _flyingPlanes.clear();
    for (eng::Node* plane : planes)
        landPlane(plane);
}

void PlaneCandySprite::onLanded(eng::Node* plane)
{
    // Off the list before it goes to the pool. A pooled picture may be handed out again, and a
    // stale entry would let resetTargetsInFlight pull it from its new flight.
    _flyingPlanes.remove(plane);
    landPlane(plane);
}

float PlaneCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass)
{
    switch (function) {
    // No blast and no delay: this piece launches nothing.
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::BigPlane:
        return destroyBigPlane(pos.x, pos.y, board, uid, reason, needsTarget, spreadGrass);
    // Any remaining function is the payload itself, so a plane marked Horizontal carries a line
    // blast to its target.
    default: return destroyPlane(pos.x, pos.y, board, function, uid, reason, needsTarget, spreadGrass);
    }
}

// ---- take-off -------------------------------------------------------------------------------

float PlaneCandySprite::destroyPlane(int row, int col, Board* board, CandyFunction payload, int uid,
                                     ExplosionReason reason, bool, bool spreadGrass)
{
    BoardHost* host = board ? board->layer : nullptr;
    // Without a host nothing is hit or launched, yet the caller still gets a usable delay.
    if (!host)
        return kTakeOffDelay;
    ++host->pendingAnimations; // until the planes are off
    // Only a plane set off by a match is counted here; the big plane counts whatever its reason.
    if (reason == ExplosionReason::Match)
        Blasts::countFired(board->level, FiredSpecial::Plane);
    const eng::Vec2 centre = host->getCellCenter(row, col);
    const pro::IntVec2 home{row, col};
    // Captures by value because it may run long after this method has returned. Its count is given
    // back after launch, when each plane has already taken its own, so the total can't fall to
    // zero between take-off and flight.
    auto takeOff = [=](eng::Node* effect) {
        launch(effect, "plane_flying1", centre, board, uid, payload, spreadGrass, home);
        --host->pendingAnimations;
    };
    // When no effect can be had, takeOff is called directly. Otherwise the planes would be lost
    // and the count taken above would stay up.
    if (eng::Node* effect =
            SpawnManager::getInstance()->spawnEffect(EffectType::ExplodePlane, nullptr, takeOff))
        host->showEffect(effect, centre, 0.f, kArtScale, nullptr, 0);
    else
        takeOff(nullptr);
    // Walls break at once, while the neighbours wait for the take-off delay.
    Blasts::breakWalls(Blasts::playedCell(board, row, col), kAllWalls);
    Blasts::hitRing(row, col, board, kTakeOffCross, kTakeOffCross, kTakeOffDelay, uid, spreadGrass);
    // The diagonals reach only what takes an area hit from a neighbour (an apple, a sticky cover).
    for (const pro::IntVec2& offset : kTakeOffDiagonals) {
        // The offset's x is a row step and its y a column step: from row 4, column 7, {1, -1}
        // leads to row 5, column 6.
        const int r = row + offset.x, c = col + offset.y;
        if (!board->isInsideGlobal(r, c))
            continue;
        CandySprite* piece = board->getCandyGlobal(r, c);
        if (piece && piece->queryExplodableByNeighbor(ExplosionReason::Area))
            Blasts::hitPieceLater(piece, kTakeOffDelay, uid, ExplosionReason::PlaneDiagonal,
                                        spreadGrass, ExplosionReason::Area);
    }
    // The same delay as for the hits around it, so the plane piece goes together with its
    // neighbours.
    return kTakeOffDelay;
}

float PlaneCandySprite::destroyBigPlane(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                        bool spreadGrass)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return kBigPlaneDelay;
    ++host->pendingAnimations;
    pro::SoundManager::playEffectSound(kBigPlaneSound);
    Blasts::countFired(board->level, FiredSpecial::Plane);
    const eng::Vec2 centre = host->getCellCenter(row, col);
    const pro::IntVec2 home{row, col};
    Blasts::playThen(host, kBigPlaneEffect, centre, 0.f, kArtScale, [=](eng::Node* effect) {
        // The effect's marks are numbered from 1. With the level's double planes each launch sends
        // two, so six planes fly instead of three.
        for (int i = 1; i <= 3; ++i)
            launch(effect, "plane_flying" + std::to_string(i), centre, board, uid, CandyFunction::Normal,
                   spreadGrass, home);
        // Given back once, after the third launch, since the count was raised once for the whole
        // take-off.
        --host->pendingAnimations;
    });
    Blasts::breakWalls(Blasts::playedCell(board, row, col), kAllWalls);
    Blasts::hitRing(row, col, board, kBigPlaneRing, kBigPlaneRing, kBigPlaneDelay, uid, spreadGrass);
    return kBigPlaneDelay;
}

eng::Node* PlaneCandySprite::prepareFlyingPlane(CandyFunction payload, bool grass)
{
    eng::Node* plane = SpawnManager::getInstance()->spawnEffect(EffectType::PlaneFlying);
    // Callers must accept null, for example when the pool has nothing to give.
    if (!plane)
        return nullptr;
    const char* picture = nullptr;
    // Every case sets a picture, the default too, because a pooled node may still wear that of its
    // previous flight. Both line directions share one.
    switch (payload) {
    case CandyFunction::Bomb:
        picture = grass ? "images/game/effect/plane_flying_bombgrass.png"
                        : "images/game/effect/plane_flying_bomb.png";
        break;
    case CandyFunction::Horizontal:
    case CandyFunction::Vertical:
        picture = grass ? "images/game/effect/plane_flying_linegrass.png"
                        : "images/game/effect/plane_flying_line.png";
        break;
    default:
        picture = grass ? "images/game/effect/plane_flying_grass.png"
                        : "images/game/effect/plane_flying_normal.png";
        break;
    }
    // A layout without a sprite named body keeps the picture it came with; the flight doesn't
    // depend on it.
    if (auto* body = dynamic_cast<eng::Sprite*>(plane->getChildByName("body")))
        body->setSpriteFrame(picture);
    return plane;
}

// ---- target choice --------------------------------------------------------------------------

Cell* PlaneCandySprite::findTarget(Board* board, bool spreadGrass)
{
    if (!board)
        return nullptr;
    pro::List<Cell*> cells(kBoardMaxRows * kBoardMaxCols);
    board->getCells([](Cell* cell) { return cell->playable; }, cells, false);
    // Priorities live on the cells and are left over from the previous search, so they start from
    // zero each time.
    for (Cell* cell : cells)
        cell->targetPriority = 0.f;
    if (const Level* level = board->level) {
        // At most the first two goals count, and finished ones are skipped. With none open every
        // cell stays at 0, and the choice falls to the last threshold, a random cell.
        for (int i = 0; i < level->targetCount && i < 2; ++i) {
            const LevelTarget& goal = level->curTargets[i];
            if (goal.remaining <= 0)
                continue;
            for (Cell* cell : cells)
                addGoalPriority(board, cell, goal, spreadGrass);
        }
    }
    // Runs backwards so that a removal doesn't shift cells still to be checked. Hats and lit lamps
    // go whatever their score, as a zero would still pass the last threshold.
    for (int i = cells.count - 1; i >= 0; --i) {
        const CandySprite* piece = board->getCandyGlobal(cells[i]->row, cells[i]->col);
        if (cells[i]->targetPriority < 0.f ||
            (piece && (piece->kind.type == CandyType::MagicHat || isLitLamp(piece))))
            cells.removeAt(i);
    }
    // Highest first: for each place, any later cell of a higher priority is swapped in.
    for (int i = 0; i < cells.count; ++i)
        for (int j = i + 1; j < cells.count; ++j)
            if (cells[j]->targetPriority > cells[i]->targetPriority)
                std::swap(cells[i], cells[j]);
    // Each threshold draws among all cells that reach it, not just the top one. With priorities
    // 1.5, 1.3 and 1, nothing reaches 2 or 1.9, and 1.2 draws between the first two. If both are
    // in flight they are dropped, and the third is found at 1.
    for (float threshold : kThresholds) {
        int count = 0;
        while (count < cells.count && cells[count]->targetPriority >= threshold)
            ++count;
        if (Cell* target = pickNotInFlight(cells, count))
            return target;
    }
    // Every qualifying cell is taken: any piece a plane can break, then any cell at all.
    pro::List<Cell*> pieces(kBoardMaxRows * kBoardMaxCols);
    // Takes its own list, because the searches above have removed the booked cells from theirs.
    board->getAliveCellsAndCandies(
        [](Cell*, CandySprite* piece) {
            const int type = piece->kind.type;
            return piece->isExplodable() && piece->isAtRest() && type != CandyType::Harp &&
                   type != CandyType::MagicHat && !isLitLamp(piece);
        },
        &pieces, nullptr);
    if (Cell* target = pickNotInFlight(pieces, pieces.count))
        return target;
    pro::List<Cell*> any(kBoardMaxRows * kBoardMaxCols);
    // This draw ignores bookings, so two planes may share a cell here. Null is left for a board
    // without a playable cell that is empty or holds an explodable piece.
    board->getCells(
        [board](Cell* cell) {
            const CandySprite* piece = board->getCandyGlobal(cell->row, cell->col);
            return cell->playable && (!piece || piece->isExplodable());
        },
        any, false);
    return any.count > 0 ? any[pro::Math::random(any.count)] : nullptr;
}

// ---- flight and strike ----------------------------------------------------------------------

void PlaneCandySprite::flyToHitTarget(eng::Node* plane, Board* board, int uid, CandyFunction payload,
                                      bool spreadGrass, const pro::IntVec2& home)
{
    BoardHost* host = board ? board->layer : nullptr;
    // The picture still has to go back to the pool, as no strike will come to return it.
    if (!host) {
        if (plane)
            landPlane(plane);
        return;
    }
    const Cell* target = findTarget(board, spreadGrass);
    // Kept as a position rather than a cell pointer, because the strike needs it only after the
    // flight.
    const pro::IntVec2 at = target ? pro::IntVec2{target->row, target->col} : home;
    // Booked before the method returns, so the next plane's findTarget already sees it.
    targetsInFlight.add(at);
    ++host->pendingAnimations; // until the strike
    pro::SoundManager::playEffectSound(kFlySound);
    // Landing is the last step: it stops the plane's actions, including the sequence that is
    // making this very call.
    auto hit = [=] {
        strike(board, uid, payload, spreadGrass, at);
        if (plane)
            onLanded(plane);
    };
    if (!plane) {
        // Nothing to show flying: the strike comes on the next frame.
        host->getHostNode()->runAction(eng::CallFunc::create(hit));
        return;
    }
    _flyingPlanes.add(plane);
    plane->runAction(eng::Sequence::create(makeFlyAnimation(plane, host->getCellCenter(at), board),
                                           eng::CallFunc::create(hit)));
}

eng::FiniteTimeAction* PlaneCandySprite::makeFlyAnimation(eng::Node* plane, const eng::Vec2& target,
                                                          Board* board)
{
    // The friend's shot flies the same curve: the board keeps it.
    if (!board)
        return eng::MoveTo::create(1.f, target);
    // With no board the plane would go straight to the target in one second; flyToHitTarget has
    // already turned that case away.
    return board->makeFlyAnimation(plane, target, board);
}
