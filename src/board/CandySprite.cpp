// The piece base: initialisation, board entry and exit, the hit routine, the removal with its
// goal flight, and the bonus-phase coins.

#include "board/CandySprite.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/BoardObserver.h"
#include "board/BoardScene.h"
#include "board/Cell.h"
#include "board/SpawnManager.h"
#include "board/pieces/MagicHatCandySprite.h"
#include "common/ParabolicSpline1To.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "model/GameState.h"
#include "model/Level.h"

namespace {

constexpr float kGoalFlightTime = 0.9f;
constexpr float kSlideToSpecialTime = 0.25f;
constexpr int kNeighborHitScore = 800;
constexpr const char* kCoinPicture = "images/ui/dlg/img_coin_big.png";

// Reasons whose removal also hits the cell's bottom piece: everything but the blasts that sweep
// past (lines, areas, neighbour and diagonal hits).
bool hitsBottom(ExplosionReason reason)
{
    return reason != ExplosionReason::Line && reason != ExplosionReason::Area &&
           reason != ExplosionReason::Neighbor && reason != ExplosionReason::PlaneDiagonal;
}

// Specials, bottom pieces and covers count for their goal when they go, without a flight.
bool countsAtOnce(int type)
{
    return isSpecialType(type) || isBottomType(type) || isCoverType(type);
}

// A node's position in another node's space.
eng::Vec2 positionIn(eng::Node* space, eng::Node* node)
{
    // A node's position is given in its parent's space, so the parent has to convert it to world
    // space first. A node without a parent is taken to be in world space already.
    eng::Node* parent = node->getParent();
    const eng::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return space->convertToNodeSpace(world);
}

// A parabolic flight eased in; a straight move where no parabola fits the ends.
eng::ActionInterval* easedArc(float duration, const eng::Vec2& from, const eng::Vec2& to, float apexY)
{
    eng::ActionInterval* arc = pro::ParabolicSpline1To::create(duration, from, to, apexY);
    if (!arc)
        arc = eng::MoveTo::create(duration, to);
    return eng::EaseSineIn::create(arc);
}

} // namespace

CandySprite::~CandySprite()
{
    if (timeline)
        timeline->release();
    // The instance is read directly and tested, so a piece that dies when there is no manager
    // simply skips this step.
    if (SpawnManager::_instance)
        SpawnManager::_instance->forgetPiece(this);
}

// ---- life on the board ----------------------------------------------------------------------

bool CandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    // Pieces come from a pool, so marks of an earlier life are cleared here. A destroying flag
    // left set would make the reused piece ignore its hits, and a leftover pendingDestroys would
    // upset the count of scheduled ones.
    kind = newKind;
    state = CandyState::OffBoard;
    board = newBoard;
    pos = pro::IntVec2::MINUS_ONE;
    boosterSpawned = false;
    reserved = false;
    function = CandyFunction::Normal;
    carriedTop = nullptr;
    convertType = ConvertType::None;
    path.steps.clear();
    pendingDestroys = 0;
    destroying = false;
    removeBody();
    updateImage();
    return true;
}

void CandySprite::onEnterBoard(Board* newBoard)
{
    state = CandyState::OnBoard;
    board = newBoard;
}

void CandySprite::onExitBoard()
{
    state = CandyState::OffBoard;
    // With the board gone, getCell and getHost answer null and hasTop answers false, so a piece
    // off the board no longer reaches into the grid.
    board = nullptr;
}

Cell* CandySprite::getCell() const { return board ? board->getCellGlobal(pos) : nullptr; }

bool CandySprite::hasTop() const
{
    return board && board->getTopCandiesGlobal(pos.x, pos.y).count > 0;
}

bool CandySprite::getBottomGrassFlag() const
{
    if (!board)
        return false;
    const CandySprite* bottom = board->getBottomCandyGlobal(pos.x, pos.y);
    return bottom && bottom->kind.type == CandyType::Grass;
}

BoardHost* CandySprite::getHost() const { return board ? board->layer : nullptr; }

Level* CandySprite::getLevel() const
{
    if (board && board->level)
        return board->level;
    // A piece without a board still needs a level for its goals, so the spawn manager's level
    // stands in.
    return SpawnManager::getInstance()->level;
}

void CandySprite::leaveScene()
{
    // Removing with cleanup stops the actions and timers of the piece and of its picture, so no
    // delayed hit or end-of-move call can reach it once it is pooled.
    if (getParent())
        removeFromParentAndCleanup(true);
    else
        cleanup();
}

void CandySprite::reportHit(int uid, ExplosionReason reason, int score, float delay) const
{
    BoardHost* host = getHost();
    if (host && host->observer)
        host->observer->onCandyHit(*this, uid, reason, score, delay);
}

void CandySprite::returnToPool()
{
    // Leaving the parent can drop the last reference to the piece, so this one keeps it alive
    // until the pool has it.
    eng::RefPtr<CandySprite> keep(this);
    leaveScene();
    SpawnManager::getInstance()->returnCandySprite(this);
}

// ---- capability answers of the base ---------------------------------------------------------

float CandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    // The result is the wait in seconds before the piece goes. hit reads 0 as at once and a
    // negative number as a piece that survives. In the base class main-layer pieces wait 0.1
    // seconds and the others go at once.
    return isMainLayerType(kind.type) ? 0.1f : 0.f;
}

// ---- the hit routine ------------------------------------------------------------------------

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause)
{
    hit(uid, reason, score, spreadGrass, cause, nullptr);
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, const pro::IntVec2& towards)
{
    // The piece is drawn into another cell, and its cause is fixed to Match. hit then skips the
    // reason filters, the goal question and the bonus coins for it.
    hit(uid, reason, score, spreadGrass, ExplosionReason::Match, &towards);
}

// Both forms of destroy end here. Steps 1 to 5 can each turn the hit away or let the piece survive
// it; from step 6 on the removal is certain, and onDestroy carries it out now, after a delay or
// after a slide. Keep the order of the steps: covers must be asked before the piece reacts, and
// the piece must be marked before the blast spreads.
void CandySprite::hit(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause,
                      const pro::IntVec2* towards)
{
    // 1. A moving piece takes no hit; a hit that was scheduled is counted down.
    if (state == CandyState::Moving) {
        if (pendingDestroys > 0)
            --pendingDestroys;
        return;
    }
    const bool mainLayer = isMainLayerType(kind.type);
    // A piece spawned by a booster does not belong to the cell it lies over, so it skips the
    // covers, the bottom piece and the neighbours.
    const bool viaCell = mainLayer && !boosterSpawned;
    // 2. The covers take the hit first; a covered piece is never hit itself.
    if (viaCell) {
        const ExplosionReason coverCause = towards ? ExplosionReason::Match : cause;
        // destroyTop comes first because it does the damage. hasTop then catches a cover that
        // refused this kind of hit but still lies there: it shields the piece all the same.
        if (destroyTop(uid, reason, score, spreadGrass, coverCause) || hasTop()) {
            processDelayedDestroy();
            return;
        }
        if (!towards) {
            if (reason == ExplosionReason::Neighbor && !isExplodableByNeighbor(cause))
                return;
            if (reason == ExplosionReason::PlaneDiagonal && kind.type != CandyType::Apple) {
                processDelayedDestroy();
                return;
            }
        }
    }
    // 3.
    if (!isExplodable()) {
        processDelayedDestroy();
        return;
    }
    // A second hit may come while the removal is waiting for its delay. Without this test the
    // piece would be scheduled for removal twice.
    if (destroying)
        return;
    // 4. Bonus coins.
    if (!towards && GameState::_isBonusTime) {
        if (kind.value == kBonusPieceValue)
            showBonusCoinEffect(true);
        else if (isSpecialType(kind.type))
            showBonusCoinEffect(false);
    }
    // 5. The class's reaction.
    const bool grass = spreadGrass || getBottomGrassFlag();
    const bool needsTarget = towards ? true : needsGoal();
    // The sign of the result decides the rest: below 0 the piece has reacted but stays on the
    // board, 0 removes it within this call, and above 0 it waits that many seconds. The hit is
    // reported in all three cases.
    const float delay = destroyByFunction(uid, reason, needsTarget, grass);
    reportHit(uid, reason, score, delay);
    if (delay < 0.f) {
        processDelayedDestroy();
        return;
    }
    // 6. The piece is going.
    destroying = true;
    // Both marks are set before the neighbours are hit. If a neighbour's blast comes back to this
    // piece, it stops at the destroying test above instead of going round without end.
    state = CandyState::Destroying;
    if (viaCell) {
        if (hitsBottom(reason)) {
            Cell* cell = getCell();
            if (cell && cell->playable)
                cell->destroyBottom(uid, grass);
        }
        // A Neighbor hit is not among these reasons, so the effect reaches the four adjacent cells
        // and does not run on from there.
        if (isEffectiveToNeighbors() && (reason == ExplosionReason::Match || reason == ExplosionReason::Line ||
                                         reason == ExplosionReason::Rainbow))
            destroyNeighbors(uid, reason);
    }
    BoardHost* host = getHost();
    if (score > 0 && host)
        host->showScoreLabel(score, getPosition(), kind.color);
    if (towards) {
        ++pendingDestroys;
        const eng::Size cell = host ? host->cellSize : gMatchDefCellSize;
        // Rows grow downwards and screen y upwards, hence the minus. Going from cell (4, 3) to
        // cell (4, 5) gives two cell widths to the right and no vertical move.
        const eng::Vec2 offset(cell.width * static_cast<float>(towards->y - pos.y),
                               -cell.height * static_cast<float>(towards->x - pos.x));
        // The slide of 0.25 seconds takes the place of the delay the class asked for.
        runAction(eng::Sequence::create(eng::EaseSineIn::create(eng::MoveBy::create(kSlideToSpecialTime, offset)),
                                        eng::CallFunc::create([this] { onDestroy(false, false); })));
        return;
    }
    // onDestroy may already have put the piece back into the pool when it returns, so nothing may
    // touch the piece after this call.
    if (delay == 0.f) {
        onDestroy(false, false);
        return;
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                    eng::CallFunc::create([this] { onDestroy(false, false); })));
}

bool CandySprite::needsGoal()
{
    // Pieces that count at once never fly to a goal.
    if (countsAtOnce(kind.type))
        return false;
    // The level's goals are asked first and the magic hats on the board only when no goal takes
    // the kind, in the same order as in onDestroy.
    Level* level = getLevel();
    if (level && level->getAcceptableTarget(kind, true) >= 0)
        return true;
    return board && board->getAcceptableMagicHat(kind);
}

void CandySprite::destroyDelay(float delay, int uid, ExplosionReason reason, int score, bool spreadGrass,
                               ExplosionReason cause)
{
    if (destroying)
        return;
    // The reservation swallows one scheduled hit and is used up by it; the next one is scheduled
    // normally.
    if (reserved) {
        reserved = false;
        return;
    }
    // Only the state changes here. The destroying flag stays clear, because the scheduled call
    // goes through hit, which would turn the piece away if the flag were set.
    state = CandyState::Destroying;
    ++pendingDestroys;
    runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::CallFunc::create([this, uid, reason, score, spreadGrass, cause] {
            destroy(uid, reason, score, spreadGrass, cause);
        })));
}

// Takes one scheduled hit off the count when the piece has outlived it. With two hits scheduled,
// the first lowers the count to 1 and the piece stays in Destroying; the second lowers it to 0 and
// puts the piece back to OnBoard. For a direct hit with a count of 0 nothing changes.
void CandySprite::processDelayedDestroy()
{
    if (pendingDestroys <= 0)
        return;
    --pendingDestroys;
    if (pendingDestroys == 0 && state == CandyState::Destroying)
        state = CandyState::OnBoard;
}

// Lets the topmost cover take the hit. True means the hit was spent there; false means that there
// is no cover or that it does not react to this reason.
bool CandySprite::destroyTop(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause)
{
    if (!board)
        return false;
    CandySprite* top = board->getTopmostCandyGlobal(pos.x, pos.y);
    if (!top)
        return false;
    if ((reason == ExplosionReason::Neighbor || reason == ExplosionReason::PlaneDiagonal) &&
        !top->isExplodableByNeighbor(cause))
        return false;
    // A sweep works on Sticky covers alone, but clears them layer by layer in this one call, until
    // another cover or none is on top.
    if (reason == ExplosionReason::Sweep) {
        if (top->kind.type != CandyType::Sticky)
            return false;
        while (top && top->kind.type == CandyType::Sticky) {
            // The kind is copied because the hit may change it, and the loop needs the old value
            // to see whether a layer was lost.
            const CandyKind before = top->kind;
            top->destroy(uid, ExplosionReason::Sweep, score, false, ExplosionReason::Match);
            CandySprite* next = board->getTopmostCandyGlobal(pos.x, pos.y);
            // A cover that neither lost a layer nor left would be hit for ever.
            if (next == top && next->kind == before)
                break;
            top = next;
        }
        return true;
    }
    // This has to be asked before the hit, since a cover whose delay is 0 is already back in the
    // pool when destroy returns.
    const bool topShields = top->isBottomCoverable();
    top->destroy(uid, reason, score, false, ExplosionReason::Match);
    // The blast goes through to the bottom piece only when neither the cover nor the piece under
    // it shields it and no further cover is left.
    if (topShields || isBottomCoverable() || board->getTopmostCandyGlobal(pos.x, pos.y))
        return true;
    Cell* cell = getCell();
    if (cell && cell->playable)
        cell->destroyBottom(uid, spreadGrass);
    return true;
}

void CandySprite::destroyNeighbors(int uid, ExplosionReason cause)
{
    Cell* cell = getCell();
    if (!cell)
        return;
    struct Side {
        int dRow, dCol;
        bool walled;
    };
    // A wall on the side between two cells stops the effect, so each step is paired with the wall
    // of this cell that it would cross.
    const Side sides[4] = {
        {0, -1, cell->hasLeftWall()},
        {-1, 0, cell->hasTopWall()},
        {0, 1, cell->hasRightWall()},
        {1, 0, cell->hasBottomWall()},
    };
    for (const Side& side : sides) {
        if (side.walled)
            continue;
        CandySprite* other = board->getCandyGlobal(pos.x + side.dRow, pos.y + side.dCol);
        // The neighbour is hit when either the piece or its topmost cover reacts; its own hit
        // routine then decides which of them takes the damage. The original cause goes along
        // because that decision depends on it.
        if (other && other->queryExplodableByNeighbor(cause))
            other->destroy(uid, ExplosionReason::Neighbor, kNeighborHitScore, false, cause);
    }
}

bool CandySprite::queryExplodableByNeighbor(ExplosionReason cause)
{
    if (isExplodableByNeighbor(cause))
        return true;
    CandySprite* top = board ? board->getTopmostCandyGlobal(pos.x, pos.y) : nullptr;
    return top && top->isExplodableByNeighbor(cause);
}

// ---- removal ----------------------------------------------------------------------------------

void CandySprite::destroyImmediately(bool noGoal, bool countNow) { onDestroy(noGoal, countNow); }

// Takes the piece off the grid, tells the level, and then settles its goal: counted at once, flown
// to an icon or hat, or not wanted. Each way out of this method ends in returnToPool, directly or
// when the flight lands.
void CandySprite::onDestroy(bool noGoal, bool countNow)
{
    eng::RefPtr<CandySprite> keep(this);
    state = CandyState::Destroying;
    destroying = true;
    // Ice riding on the piece stays on its cell; it must not leave the board with the piece.
    releaseCarriedTop();
    // A booster's piece has no place in the grid and counts for no goal, so it goes straight back.
    if (boosterSpawned) {
        returnToPool();
        return;
    }
    // Off the grid: only where the grid still holds this very piece.
    if (board) {
        // Covers, bottom pieces, ground pieces and main pieces are stored separately, so the type
        // decides which place is cleared.
        const int type = kind.type;
        if (isCoverType(type)) {
            board->removeTopCandyGlobal(pos.x, pos.y, this);
        } else if (isBottomType(type)) {
            if (board->getBottomCandyGlobal(pos.x, pos.y) == this)
                board->setBottomCandyGlobal(pos.x, pos.y, nullptr);
        } else if (type == CandyType::Ground) {
            if (board->getGroundCandyGlobal(pos.x, pos.y) == this)
                board->setGroundCandyGlobal(pos.x, pos.y, nullptr);
        } else if (board->getCandyGlobal(pos) == this) {
            // The cell is emptied before the new special is made in it, and the special is made
            // only if this piece still held the cell.
            board->setCandyGlobal(pos.x, pos.y, nullptr);
            if (convertType != ConvertType::None)
                board->convertCandy(pos, convertType, 0, false);
        }
    }
    // The refresh comes after the grid has let go of the piece, so the borders are worked out
    // without it.
    if (isBorderType(kind.type))
        refresh(true);
    onAfterDestroy();
    Level* level = getLevel();
    // The level gets two different reports: onCandyDestroy for a piece that is gone, and
    // onCandyAcquired only for one that is counted.
    if (level)
        level->onCandyDestroy(kind);
    if (noGoal || !level) {
        returnToPool();
        return;
    }
    if (countNow || countsAtOnce(kind.type)) {
        level->onCandyAcquired(kind);
        returnToPool();
        return;
    }
    // A goal of the level goes before a magic hat; a hat is looked for only when no goal accepts
    // the kind.
    const int target = level->getAcceptableTarget(kind, true);
    MagicHatCandySprite* hat = nullptr;
    if (target < 0 && board) {
        hat = board->getAcceptableMagicHat(kind);
        // The place in the hat is taken now, although the piece arrives only after 0.9 seconds.
        // Otherwise a second piece removed in the meantime could be sent to the same place.
        if (hat)
            hat->target.reserve(kind);
    }
    if (target < 0 && !hat) {
        returnToPool();
        return;
    }
    flyToGoal(target, hat);
}

void CandySprite::flyToGoal(int targetIndex, MagicHatCandySprite* hat)
{
    BoardHost* host = getHost();
    BoardScene* scene = host ? host->scene : nullptr;
    eng::Node* overlay = scene ? scene->getOverlayLayer() : nullptr;
    eng::Node* icon = hat ? (hat->icon ? hat->icon : static_cast<eng::Node*>(hat))
                          : (scene ? scene->getTargetIcon(targetIndex) : nullptr);
    Level* level = getLevel();
    // The board is remembered here because onExitBoard may clear the member before the piece
    // lands, and the count must be lowered on the same board that raised it.
    Board* owner = board;
    auto land = [this, targetIndex, hat, level, owner] {
        if (hat)
            hat->accept(kind);
        else if (targetIndex >= 0 && level)
            level->onCandyAcquired(kind);
        if (owner)
            --owner->pendingCollect;
        returnToPool();
    };
    // The count is raised before the shortcut below, because land lowers it in both cases.
    if (owner)
        ++owner->pendingCollect;
    if (!overlay || !icon || !getParent()) {
        // No goal bar to fly to: the piece counts where it is.
        land();
        return;
    }
    // Whatever was scheduled on the piece belonged to its life on the board.
    stopAllActions();
    unscheduleAllCallbacks();
    // The start must be measured while the piece still has its old parent; after the move its
    // position would be read in another space.
    const eng::Vec2 from = positionIn(overlay, this);
    const eng::Vec2 to = positionIn(overlay, icon);
    // Between leaving the old parent and joining the overlay the piece may have no other owner, so
    // this reference carries it across.
    eng::RefPtr<CandySprite> keep(this);
    removeFromParentAndCleanup(false);
    overlay->addChild(this);
    setPosition(from);
    const float h = host->cellSize.height;
    // The arc first swings one cell away from its goal. With cells 80 high, a flight from y 100 up
    // to y 500 dips to 20 first, and one going down from 500 rises to 580.
    const float apex = to.y >= from.y ? from.y - h : from.y + h;
    // The flight shrinks the piece to one icon: its columns across, its rows down.
    const pro::IntVec2 size = getCandySize();
    // A piece of two by two cells shrinks to half its width and height. The lower limit of 1 keeps
    // a size of 0 from causing a division by zero.
    const float cols = static_cast<float>(std::max(size.y, 1));
    const float rows = static_cast<float>(std::max(size.x, 1));
    runAction(eng::Sequence::create(
        eng::Spawn::create(easedArc(kGoalFlightTime, from, to, apex),
                           eng::EaseSineIn::create(eng::ScaleBy::create(kGoalFlightTime, 1.f / cols, 1.f / rows))),
        eng::CallFunc::create(land)));
}

// ---- bonus coins ----------------------------------------------------------------------------

void CandySprite::showBonusCoinEffect(bool big)
{
    BoardHost* host = getHost();
    BoardScene* scene = host ? host->scene : nullptr;
    eng::Node* overlay = scene ? scene->getOverlayLayer() : nullptr;
    eng::Node* target = scene ? scene->getEnterPoint() : nullptr;
    if (!overlay || !target || !getParent())
        return;
    // A Bomb pays two coins, a Rainbow three and any other piece one.
    const int count = kind.type == CandyType::Bomb ? 2 : kind.type == CandyType::Rainbow ? 3 : 1;
    const eng::Vec2 from = positionIn(overlay, this);
    const eng::Vec2 to = positionIn(overlay, target);
    const float apex = from.y > to.y ? from.y + 50.f : from.y - 50.f;
    const float wait = 0.2f + 0.1f * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        eng::Sprite* coin = eng::Sprite::create(kCoinPicture);
        if (!coin)
            continue;
        // The coin already lies on the overlay while it waits, so it stays hidden until its Show
        // action.
        coin->setVisible(false);
        coin->setPosition(from);
        overlay->addChild(coin);
        // Only the first coin of a piece with the bonus value is passed on as counted; the other
        // coins report false.
        const bool counted = big && i == 0;
        // The layer waits for the coin: the win shows the bonus coins once every one has landed.
        ++host->pendingAnimations;
        // The actions run on the coin and capture the host and the scene, not the piece, which may
        // be back in the pool before the coin lands. The count is lowered before the scene is
        // told, so the last coin's report already finds its own wait removed.
        coin->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::Show::create(),
                                              easedArc(0.5f, from, to, apex),
                                              eng::CallFunc::create([host, scene, counted] {
                                                  --host->pendingAnimations;
                                                  scene->onPlusBonusCoin(1, counted);
                                              }),
                                              eng::RemoveSelf::create()));
    }
}
