// Turn hooks: what the board does every idle frame, after a move, at the end of a turn and at the
// start of the next, around a paid continue and before the level moves on to the next section;
// and the curved flight of the friend's shot and of the plane.

#include "board/Board.h"

#include <cmath>

#include "board/BoardHost.h"
#include "board/BoardScene.h"
#include "board/CandyImages.h"
#include "board/CandyList.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/OilCandySprite.h"
#include "board/pieces/TelephoneCandySprite.h"
#include "board/pieces/TimebombCandySprite.h"
#include "common/BezierToEx.h"
#include "common/Math.h"
#include "common/ParabolicSpline1To.h"
#include "common/ScaledLayer.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "model/Level.h"

namespace {

constexpr int kDropCollectSound = 79;
constexpr int kLampScore = 800;
constexpr int kOilSpreadSound = 7;
constexpr int kBubbleSpreadSound = 22;
// The shot grows over this time, and its parabola lasts as long. When the curved flight stands in
// for the parabola, the shot takes 1 to 2 s and is at full size well before it lands.
constexpr float kShotTime = 0.6f;
constexpr float kShotStartScale = 0.5f;
constexpr int kShotZ = 100;
constexpr float kShotApexAbove = 50.f;
// Cells a curved flight of unit length crosses per 1.6 s; flights last 1 to 2 s.
constexpr float kFlightCellsPer16s = 12.0415945f;

// A playable cell whose four locks are off: random picks may take it.
bool isFreeCell(const Cell* cell) { return cell && cell->playable && cell->isFree(); }

// Gives None for anything but the five special types. processFriendCandy relies on that to give up
// before it marks the board busy.
ConvertType convertTypeOf(CandyTypeValue special)
{
    switch (special) {
    case CandyType::Vertical: return ConvertType::Vertical;
    case CandyType::Horizontal: return ConvertType::Horizontal;
    case CandyType::Bomb: return ConvertType::Bomb;
    case CandyType::Plane: return ConvertType::Plane;
    case CandyType::Rainbow: return ConvertType::Rainbow;
    default: return ConvertType::None;
    }
}

// Pieces a bubble may swallow: plain, timebomb and special pieces.
bool bubbleMayTake(int type)
{
    return type == CandyType::Color || type == CandyType::Timebomb || isSpecialType(type);
}

// An angle brought into (-180, 180].
float normalized(float degrees)
{
    // Loops rather than correcting once, so several full turns are taken off too: 270 becomes -90,
    // 540 becomes 180, and -180 becomes 180 because the lower end is excluded.
    while (degrees > 180.f)
        degrees -= 360.f;
    while (degrees <= -180.f)
        degrees += 360.f;
    return degrees;
}

} // namespace

// ---- every frame ----------------------------------------------------------------------------

bool Board::onUpdate()
{
    // Leaving pieces are gathered first and destroyed afterwards, so the scan of the board is over
    // before anything on it changes.
    pro::List<CandySprite*> leaving(8);
    getAliveCandies(
        [](Cell* cell, CandySprite* piece) {
            // A drop leaves only when it rests on an exit cell that is locked neither for moving
            // nor for swapping. The cell's other locks do not hold it back, so this is looser than
            // isFreeCell.
            return piece->kind.type == CandyType::Drop && piece->isAtRest() && cell->dropExit &&
                   cell->moveLock <= 0 && cell->swapLock <= 0;
        },
        leaving, false);
    for (CandySprite* drop : leaving) {
        pro::SoundManager::playEffectSound(kDropCollectSound);
        drop->destroyImmediately(false, false);
    }
    pro::List<CandySprite*> lamps(8);
    getAliveCandies([](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Lamp; }, lamps, false);
    // Starts false on a board without lamps, so an empty list is not taken for "all lit". After
    // that a single lamp with value 0 is enough to keep the whole group.
    bool allLit = lamps.count > 0;
    for (CandySprite* lamp : lamps)
        allLit = allLit && lamp->kind.value != 0;
    if (allLit)
        for (CandySprite* lamp : lamps)
            lamp->destroy(CandyList::getLastUid(), ExplosionReason::Sweep, kLampScore, false, ExplosionReason::Match);
    // Reports drops only; lamps destroyed in the same frame do not change the answer.
    return leaving.count > 0;
}

// ---- around a move and a turn ---------------------------------------------------------------

void Board::onAfterUserAction()
{
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c)
            if (candies[r][c])
                candies[r][c]->reserved = false;
}

// Timebombs are updated before the friend's shot is considered. The shot picks plain pieces only,
// so it can't turn a timebomb into a special.
void Board::onBeforeNewTurn()
{
    pro::List<CandySprite*> bombs(8);
    getAliveCandies([](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Timebomb; }, bombs, false);
    for (CandySprite* bomb : bombs)
        static_cast<TimebombCandySprite*>(bomb)->updateTime();
    processFriendCandy();
}

// Turns a plain piece into the friend's special once enough charge is collected. True means the
// shot is under way or has already landed; false means nothing was started and the charge is kept
// for a later turn.
bool Board::processFriendCandy()
{
    if (!level || level->friendCharge < level->friendChargeNeeded || level->isSuccess())
        return false;
    pro::List<CandySprite*> candidates(8);
    getAliveCandies(
        [](Cell* cell, CandySprite* piece) { return piece->kind.type == CandyType::Color && isFreeCell(cell); },
        candidates, false);
    if (candidates.count == 0)
        return false;
    // Narrowed while something is left: the friend's colour, then pieces next to a special.
    auto narrow = [&candidates](auto&& keep) {
        // A filter that would leave nothing is dropped, so each one is a preference and the list
        // never becomes empty. With 10 candidates, 3 of the friend's colour and none of those 3
        // beside a special, the 3 remain; with none of that colour, the second filter works on all
        // 10.
        pro::List<CandySprite*> kept(8);
        for (CandySprite* piece : candidates)
            if (keep(piece))
                kept.add(piece);
        if (kept.count > 0)
            candidates = kept;
    };
    const CandyColorValue friendColor = level->friendColor;
    narrow([friendColor](CandySprite* piece) { return piece->kind.color == friendColor; });
    narrow([this](CandySprite* piece) {
        pro::List<CandySprite*> around(4);
        getNeighborCandies(piece, [](Cell*, CandySprite* other) { return isSpecialType(other->kind.type); }, around,
                           false);
        return around.count > 0;
    });
    CandySprite* target = candidates[pro::Math::random(candidates.count)];
    const ConvertType special = convertTypeOf(level->friendCandyType);
    // Tested before busyCount is raised, so there is nothing to undo on this way out.
    if (special == ConvertType::None)
        return false;
    // Keeps the board busy until the shot lands. From here on every path has to call land exactly
    // once, or the count stays raised or drops too low.
    ++busyCount;
    // The cell, not the piece, is remembered: landing happens after an animation and a flight, and
    // the piece picked now need not exist by then.
    const pro::IntVec2 at = target->pos;
    const CandyTypeValue type = level->friendCandyType;
    const int friendIndex = level->realFriendIndex;
    // The special lands on the target's cell; the shot ends there.
    auto land = [this, at, special](eng::Node* shot) {
        // The special is put in place and the charge cleared before busyCount drops, so whoever
        // waits for an idle board finds the finished result.
        convertCandy(at, special, 0, false);
        if (level)
            level->resetFriendCandyCount();
        if (shot)
            shot->removeFromParentAndCleanup(true);
        --busyCount;
    };
    BoardScene* scene = layer ? layer->scene : nullptr;
    // With no scene to play the animation the special appears at once, and the turn still counts
    // as having had a shot.
    if (!scene) {
        land(nullptr);
        return true;
    }
    scene->playFriendAnimation(FriendAnimType::Shooting, [this, scene, at, type, friendIndex, land] {
        // This runs when the animation calls back, so the layer is looked up again instead of
        // being trusted from the time of the call.
        eng::Node* root = scene->getFriendRoot();
        eng::Node* effects = layer ? layer->effectLayer : nullptr;
        eng::Sprite* shot = eng::Sprite::createWithSpriteFrameName(getDefaultCandySpriteFrameName({type, 0, 0, 0}));
        // If a node needed for the flight is absent, the conversion is still made without the
        // picture, which also releases busyCount.
        if (!root || !effects || !shot) {
            land(nullptr);
            return;
        }
        // A node's position is in its parent's space, so the parent does the conversion; a root
        // without a parent is taken to be in world space already.
        const eng::Vec2 rootWorld = root->getParent() ? root->getParent()->convertToWorldSpace(root->getPosition())
                                                      : root->getPosition();
        // The friend's offset is added in world space, before the sum is brought into the effect
        // layer where the shot lives.
        const eng::Vec2 from = effects->convertToNodeSpace(rootWorld + scene->getFriendShotOffset(friendIndex));
        const eng::Vec2 to = layer->getCellCenter(at);
        shot->setPosition(from);
        shot->setScale(kShotStartScale);
        pro::ScaledLayer::adjustNodeScale(shot, pro::ScaleMode::FIT);
        effects->addChild(shot, kShotZ);
        // Friends 1, 3 and 4 throw along a parabola whose height is set from the target, 50 above
        // it. The others leave flight null and get the curved flight, as does a parabola that
        // could not be created.
        const bool arcs = friendIndex == 1 || friendIndex == 3 || friendIndex == 4;
        eng::FiniteTimeAction* flight = nullptr;
        if (arcs)
            flight = pro::ParabolicSpline1To::create(kShotTime, from, to, to.y + kShotApexAbove);
        if (!flight)
            flight = makeFlyAnimation(shot, to, this);
        // Spawn ends with its longer action, so land waits for the flight even when the growth
        // finished earlier.
        shot->runAction(eng::Sequence::create(eng::Spawn::create(flight, eng::ScaleTo::create(kShotTime, 1.f)),
                                              eng::CallFunc::create([shot, land] { land(shot); })));
    });
    return true;
}

// Lets oil and bubbles grow by at most one cell each, depending on the explosion counters gathered
// during the past turn. Each counter is read first and zeroed afterwards; zeroing it earlier would
// make the piece spread every turn.
void Board::onNewTurnStart()
{
    // Oil spreads to one free neighbour when none was wiped off during the turn.
    if (OilCandySprite::_explodedCount < 1) {
        pro::List<Cell*> oils(8);
        getCells(
            [this](Cell* cell) {
                const CandySprite* bottom = getBottomCandyGlobal(cell->row, cell->col);
                return cell->playable && bottom && bottom->kind.type == CandyType::Oil;
            },
            oils, false);
        pro::List<Cell*> open(8);
        for (Cell* oil : oils)
            getNeighborCells(
                oil,
                [this](Cell* next, CandySprite* piece) {
                    // Oil may move under an empty cell or under an explodable piece, but not where
                    // a bottom piece already lies.
                    return next->playable && !getBottomCandyGlobal(next->row, next->col) &&
                           (!piece || piece->isExplodable());
                },
                open, false);
        if (open.count > 0 && layer) {
            Cell* cell = open[pro::Math::random(open.count)];
            const CandyKind oil{CandyType::Oil, CandyColor::None, 0, 0};
            pro::SoundManager::playEffectSound(kOilSpreadSound);
            layer->addNewBottomCandy(cell->row, cell->col, oil, this);
            // The level is told about the new oil as well, so its targets take account of a piece
            // that was not there at the start.
            if (level)
                level->addTarget(oil, 1);
        }
    }
    // Zeroed whether or not oil spread, so wiping some off holds it back for one turn only.
    OilCandySprite::_explodedCount = 0;
    // A bubble swallows one neighbour when none burst during the turn.
    if (BubbleCandySprite::_explodedCount < 1) {
        pro::List<CandySprite*> bubbles(8);
        getAliveCandies([](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Bubble; }, bubbles,
                        false);
        pro::List<CandySprite*> prey(8);
        getNeighborCandies(
            bubbles,
            [](Cell* cell, CandySprite* piece) {
                return cell->isFree() && piece->isExplodable() && bubbleMayTake(piece->kind.type);
            },
            prey, true);
        if (prey.count > 0) {
            CandySprite* chosen = prey[pro::Math::random(prey.count)];
            // Plain pieces are preferred: when the random pick is something else, the first plain
            // piece in the list replaces it. With a timebomb, plain A and plain B in that order,
            // picks 0 and 1 both give A and pick 2 gives B.
            if (chosen->kind.type != CandyType::Color)
                for (CandySprite* piece : prey)
                    if (piece->kind.type == CandyType::Color) {
                        chosen = piece;
                        break;
                    }
            const CandyKind bubble{CandyType::Bubble, CandyColor::None, 0, 0};
            pro::SoundManager::playEffectSound(kBubbleSpreadSound);
            convertCandy(chosen->pos, ConvertType::Bubble, 0, true);
            if (level)
                level->addTarget(bubble, 1);
        }
    }
    BubbleCandySprite::_explodedCount = 0;
    TelephoneCandySprite::onNewTurn(this);
}

// No turn has been played yet, so the zero counters say nothing about the player and neither oil
// nor bubbles spread here.
void Board::onFirstTurnStart() { TelephoneCandySprite::onNewTurn(this); }

// Drops the counts of the section being left, so explosions there do not hold back spreading in
// the next one.
void Board::onBeforeChange()
{
    OilCandySprite::_explodedCount = 0;
    BubbleCandySprite::_explodedCount = 0;
}

// Removes just the timebombs that have run down to 0, with no score; those with time left stay on
// the board.
void Board::onFailedContinue()
{
    pro::List<CandySprite*> spent(8);
    getAliveCandies(
        [](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Timebomb && piece->kind.value == 0; },
        spent, false);
    for (CandySprite* bomb : spent)
        bomb->destroy(-1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
}

// ---- the end of a section -------------------------------------------------------------------

bool Board::hasNoTarget()
{
    // Pieces still being collected could change the totals, so the answer is no until they are in.
    if (pendingCollect > 0 || !level || level->targetCount < 1)
        return false;
    enum class Where { Main, Ground, Bottom, Cover };
    struct Rule {
        TargetIdValue target;
        CandyTypeValue type;
        Where where;
    };
    // Says for each target which piece type stands for it and which layer of the cell holds that
    // piece.
    static constexpr Rule kRules[] = {
        {TargetId::Apple, CandyType::Apple, Where::Main},
        {TargetId::Pear, CandyType::PearPlatter, Where::Main},
        {TargetId::Sculpture, CandyType::Sculpture, Where::Main},
        {TargetId::Paperbox, CandyType::Paperbox, Where::Main},
        {TargetId::Drop, CandyType::Drop, Where::Main},
        {TargetId::Blocker, CandyType::Blocker, Where::Main},
        {TargetId::Nut, CandyType::Nut, Where::Main},
        {TargetId::Bubble, CandyType::Bubble, Where::Main},
        {TargetId::Grass, CandyType::Grass, Where::Bottom},
        {TargetId::Oil, CandyType::Oil, Where::Bottom},
        {TargetId::Tied, CandyType::Tied, Where::Cover},
        {TargetId::Frozen, CandyType::Frozen, Where::Cover},
        {TargetId::Marble, CandyType::Marble, Where::Bottom},
        {TargetId::Telephone, CandyType::Telephone, Where::Main},
        {TargetId::Lamp, CandyType::Lamp, Where::Main},
        {TargetId::Ground, CandyType::Ground, Where::Ground},
    };
    auto counts = [](const CandySprite* piece, CandyTypeValue type) {
        return piece && piece->kind.type == type && isAlive(piece);
    };
    int examined = 0;
    // Looks at no more than two targets, and all those examined must be satisfied.
    for (int i = 0; i < level->targetCount && i < 2; ++i) {
        const TargetIdValue target = level->targets[i].target;
        const Rule* rule = nullptr;
        for (const Rule& r : kRules)
            if (r.target == target)
                rule = &r;
        // A target without a rule is passed over and not counted as examined, so a level with only
        // such targets ends in false.
        if (!rule)
            continue;
        ++examined;
        int found = 0, inNext = 0, playable = 0, harps = 0;
        for (int r = 0; r < info.rows; ++r) {
            for (int c = 0; c < info.cols; ++c) {
                const Cell* cell = cells[r][c];
                if (!cell || !cell->playable)
                    continue;
                ++playable;
                if (candies[r][c] && candies[r][c]->kind.type == CandyType::Harp)
                    ++harps;
                bool here = false;
                switch (rule->where) {
                case Where::Main: here = counts(candies[r][c], rule->type); break;
                case Where::Ground: here = counts(groundCandies[r][c], rule->type); break;
                case Where::Bottom: here = counts(bottomCandies[r][c], rule->type); break;
                // A cell can carry several covers; the results are joined, so it is counted once
                // however many match.
                case Where::Cover:
                    for (const CandySprite* cover : topCandies[r][c])
                        here = here || counts(cover, rule->type);
                    break;
                }
                if (!here)
                    continue;
                ++found;
                if (nextBoard && nextBoard->info.contains(cell->row, cell->col))
                    ++inNext;
            }
        }
        // Either is enough: no such piece on the board, or nothing of it left to collect.
        const bool noneLeft = found == 0 || level->curTargets[i].remaining == 0;
        bool satisfied = noneLeft;
        // Grass is the reverse of the others: it has to cover every playable cell except those
        // with a harp, so 40 playable cells with 2 harps need 38 with grass. For drops, one inside
        // the next section's area is enough; without a next section the usual rule applies.
        if (target == TargetId::Grass)
            satisfied = found == playable - harps;
        else if (target == TargetId::Drop && nextBoard)
            satisfied = inNext > 0;
        if (!satisfied)
            return false;
    }
    return examined > 0;
}

// Finds cells whose topmost piece is sticky but hits the main piece there. True tells the caller
// that hits were scheduled.
bool Board::explodeRemainingCandies(float delay)
{
    pro::List<CandySprite*> covered(8);
    getAliveCandies(
        [this](Cell* cell, CandySprite*) {
            const CandySprite* top = getTopmostCandyGlobal(cell->row, cell->col);
            return top && top->kind.type == CandyType::Sticky;
        },
        covered, false);
    for (CandySprite* piece : covered)
        piece->destroyDelay(delay, -1, ExplosionReason::Sweep, 0, piece->getBottomGrassFlag(), ExplosionReason::Match);
    return covered.count > 0;
}

// ---- the curved flight ----------------------------------------------------------------------

eng::FiniteTimeAction* Board::makeFlyAnimation(eng::Node* node, const eng::Vec2& target, Board* board)
{
    const Board* owner = board ? board : this;
    const float w = owner->layer ? owner->layer->cellSize.width : gMatchDefCellSize.width;
    const eng::Vec2 start = node->getPosition();
    const float rotation = node->getRotation();
    const float d = start.distance(target);
    // Only the sign matters later: it tells on which side of the node's heading the target lies.
    const float a = normalized(pro::Math::getRotation(start, target) - rotation);
    float e = 0.f, h = 0.f;
    // Distances are judged in cell widths; with 75-unit cells the limits are 187.5 and 487.5. The
    // factors drawn here are cell widths too.
    if (d < 2.5f * w) {
        e = pro::Math::random(3.0, 4.0);
        h = pro::Math::random(3.0, 4.0);
    } else if (d > 6.5f * w) {
        e = pro::Math::random(2.0, 3.0);
        h = pro::Math::random(3.0, 5.0);
    } else {
        e = pro::Math::random(2.0, 4.0);
        h = pro::Math::random(2.0, 4.0);
    }
    eng::BezierConfig curve;
    // The first control point lies ahead along the node's present rotation, so it sets off the way
    // it faces. The second lies beside the target, at a right angle to that heading, and bends the
    // end of the path.
    curve.controlPoint_1 = start + pro::Math::getVector(rotation) * (w * e);
    curve.controlPoint_2 = target + pro::Math::getVector(a > 0.f ? rotation + 90.f : rotation - 90.f) * (w * h);
    curve.endPosition = target;
    // Uses the straight distance, not the length of the curve. 9 cells give about 1.2 s; 5 cells
    // give 0.66 s, raised to 1; 20 cells give 2.66 s, cut to 2.
    float duration = d / w / kFlightCellsPer16s * 1.6f;
    duration = std::fmin(std::fmax(duration, 1.f), 2.f);
    return pro::BezierToEx::create(duration, curve);
}
