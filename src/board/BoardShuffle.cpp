// Changes to the board from outside the match rules: the reshuffle, the items applied at the
// start of a level (start items, the tutorial gift, the win-streak gifts), a start item applied
// during play, and the in-level boosters aimed at a piece.

#include "board/Board.h"

#include <algorithm>
#include <vector>

#include "board/BoardHost.h"
#include "board/CandyList.h"
#include "board/SpawnManager.h"
#include "board/pieces/RainbowCandySprite.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "model/AchievementManager.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"
#include "model/Level.h"

// Changes pieces outside the match rules, in steps timed on the layer's host node. A reshuffle
// shrinks the movable coloured pieces, exchanges them at random and grows them again; start items
// and start gifts turn randomly drawn plain pieces into specials through convertCandy; boosters
// strike a chosen piece directly or fire a temporary special over it. Delayed steps remember a
// cell and look its piece up again, because the board can change while they wait. Reshuffles and
// start items used in play hold busyCount up until they finish, so each way out has to lower it
// once.
const BoosterType gStreakBonusItems[kStreakBonusRows][kStreakBonusItems] = {
    {BoosterType::FreePlane},
    {BoosterType::FreeLine},
    {BoosterType::FreeBomb},
    {BoosterType::FreePlane, BoosterType::FreeLine},
    {BoosterType::FreePlane, BoosterType::FreeLine, BoosterType::FreeBomb},
    {BoosterType::FreePlane, BoosterType::FreeLine, BoosterType::FreeBomb, BoosterType::FreeMoves},
};

namespace {

constexpr int kShuffleSound = 11;
// Half the total time: the exchange happens when the first half ends, with the pieces shrunk.
constexpr float kShuffleHalf = 0.75f;   // each half of a shuffle, timed on the layer
constexpr float kShuffleScaleTime = 0.25f;
constexpr int kShuffleActionTag = 0x5f1e; // the shrink and grow of a shuffled piece
constexpr float kItemInterval = 0.4f;
constexpr int kDoublePlanesSound = 25;
constexpr int kExtraMoves = 3;
constexpr float kHammerScale = 2.5f;
constexpr float kHammerHitDelay = 0.15f;
constexpr float kBoosterEndDelay = 0.1f;
constexpr const char* kBoosterEndKey = "dummy_exploded";
constexpr const char* kSpawnItemLayout = "effects/spawn_start_item.csb";

// Plain, timebomb and carpet pieces that may change places.
bool isShuffleCandidate(const Cell* cell, const CandySprite* piece)
{
    // Both halves of the shuffle select with this test. Coloured specials pass the colour check,
    // so the type check is what keeps them in place.
    return cell->moveLock <= 0 && cell->swapLock <= 0 && piece->kind.color != CandyColor::None && piece->isMovable() &&
           !isSpecialType(piece->kind.type);
}

// Plain pieces on free cells: what start items turn into their specials.
bool isItemCandidate(const Cell* cell, const CandySprite* piece)
{
    // Used to draw the candidates and again when a start item is applied, since a cell can be
    // locked or refilled in between.
    return piece->kind.type == CandyType::Color && cell->isFree();
}

// Items that turn a plain piece into a special; the others need no piece.
bool needsPiece(BoosterType type)
{
    // Each type listed here needs a result in specialOfItem. Without one the conversion type is
    // None, and convertCandy then returns null and leaves the piece alone.
    switch (type) {
    case BoosterType::StartLineOrBomb:
    case BoosterType::StartRainbow:
    case BoosterType::FreePlane:
    case BoosterType::FreeLine:
    case BoosterType::FreeBomb: return true;
    default: return false;
    }
}

ConvertType randomLine() { return pro::Math::random() ? ConvertType::Vertical : ConvertType::Horizontal; }

ConvertType specialOfItem(BoosterType type)
{
    switch (type) {
    case BoosterType::StartRainbow: return ConvertType::Rainbow;
    case BoosterType::FreePlane: return ConvertType::Plane;
    case BoosterType::FreeBomb: return ConvertType::Bomb;
    case BoosterType::FreeLine: return randomLine();
    case BoosterType::StartLineOrBomb: return pro::Math::random() ? ConvertType::Bomb : randomLine();
    default: return ConvertType::None;
    }
}

// The function a rainbow laid over a special takes from it.
CandyFunction rainbowFunctionFor(int type)
{
    // Gives the same functions as a moved rainbow gets in combinationOf (codes 21 to 24), so the
    // booster acts like a swap of the two. Both line directions become Horizontal there too.
    switch (type) {
    case CandyType::Vertical:
    case CandyType::Horizontal: return CandyFunction::Horizontal;
    case CandyType::Bomb: return CandyFunction::Bomb;
    case CandyType::Rainbow: return CandyFunction::BigRainbow;
    case CandyType::Plane: return CandyFunction::Plane;
    default: return CandyFunction::Normal;
    }
}

// Each half of a shuffle sweeps the board from the bottom row up.
float shuffleWait(const BoardInfo& window, const CandySprite* piece)
{
    const float rows = static_cast<float>(window.rows);
    // pos.x is the row, counted downwards. With 9 rows and startRow 0, row 8 waits 0 s and row 0
    // waits 0.75 / 10 * 8 = 0.6 s. Dividing by rows + 1 keeps the longest wait below the half.
    return kShuffleHalf / (rows + 1.f) * (rows - 1.f - static_cast<float>(piece->pos.x - window.startRow));
}

void sortBottomFirst(pro::List<CandySprite*>& pieces)
{
    // A larger pos.x is a lower row. The sort is stable, so pieces of one row keep the order in
    // which they were collected.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const CandySprite* a, const CandySprite* b) { return a->pos.x > b->pos.x; });
}

void call(const std::function<void()>& done)
{
    // Calling an empty std::function throws, and callers here may pass none.
    if (done)
        done();
}

// One item of the start of a level.
struct StartItem {
    BoosterType type;
    bool chosen; // picked in a start slot: its use is recorded
    bool paid;   // one owned item is spent once it has been applied
};

// The item took effect: the quests hear of it, the start slot's use is recorded, an owned item is
// spent.
void spendItem(Level* level, const StartItem& item)
{
    AchievementManager::getInstance()->onUseItem(item.type);
    if (item.chosen && level)
        level->set_Booster(static_cast<int>(item.type));
    if (item.paid)
        GameData::getInstance()->decBoosterCount(item.type);
}

} // namespace

// ---- the reshuffle --------------------------------------------------------------------------

void Board::shakeCandies(bool byBooster, std::function<void()> done)
{
    if (layer)
        layer->showStaticEffect(byBooster ? "effects/reshuffle.csb" : "effects/no_moves.csb", nullptr, nullptr);
    pro::SoundManager::playEffectSound(kShuffleSound);
    // Lowered again in one of two places: the early exit of shakeCandiesFormer or the finish of
    // shakeCandiesLatter. Both run the callback after lowering it.
    ++busyCount;
    shakeCandiesFormer(std::move(done));
}

void Board::shakeCandiesFormer(std::function<void()> done)
{
    pro::List<CandySprite*> pieces(8);
    getAliveCandies(isShuffleCandidate, pieces, false);
    // An exchange needs two different pieces. This exit still lowers busyCount and runs the
    // callback, so a booster waiting on the shuffle ends normally.
    if (pieces.count < 2) {
        // Nothing left to shuffle: without a booster at work the level is lost.
        if (level && !(layer && layer->boosterRunning))
            level->failed = true;
        --busyCount;
        call(done);
        return;
    }
    sortBottomFirst(pieces);
    for (CandySprite* piece : pieces) {
        const float wait = shuffleWait(info, piece);
        // Drops a shrink or grow left from an earlier shuffle, which would otherwise change the
        // scale at the same time as the new one.
        piece->stopActionByTag(kShuffleActionTag);
        eng::Action* shrink =
            eng::Sequence::create(eng::DelayTime::create(wait), eng::ScaleTo::create(kShuffleScaleTime, 0.f));
        shrink->setTag(kShuffleActionTag);
        piece->runAction(shrink);
    }
    // Without a layer there is nothing to time the halves on, so the whole shuffle runs at once
    // and the callback fires before shakeCandies returns.
    if (!layer) {
        shakeCandiesLatter(std::move(done));
        return;
    }
    // Timed on the host node and not on a piece, so that the second half does not depend on any
    // single piece staying on the board.
    layer->getHostNode()->runAction(eng::Sequence::create(
        eng::DelayTime::create(kShuffleHalf), eng::CallFunc::create([this, done] { shakeCandiesLatter(done); })));
}

void Board::shakeCandiesLatter(std::function<void()> done)
{
    pro::List<CandySprite*> pieces(8);
    // Collected afresh, because the pieces found 0.75 s earlier may have gone or become locked.
    getAliveCandies(isShuffleCandidate, pieces, false);
    const int n = pieces.count;
    // With a single piece the redraw below would never find a second index and would loop forever.
    if (n >= 2) {
        // Makes n - 1 random exchanges; 20 pieces get 19. A piece can be drawn several times or
        // not at all, so some may end where they began.
        for (int i = 0; i < n - 1; ++i) {
            const int a = pro::Math::random(n);
            int b = pro::Math::random(n);
            while (b == a)
                b = pro::Math::random(n);
            swapCandiesInternal(pieces[a], pieces[b]);
        }
    }
    // Sorted after the exchanges, as the waits and centres below are read from the positions the
    // pieces hold now.
    sortBottomFirst(pieces);
    const float scale = layer ? layer->pieceScale : 1.f;
    for (CandySprite* piece : pieces) {
        const float wait = shuffleWait(info, piece);
        const eng::Vec2 centre = layer ? layer->getCandyCenter(piece->pos.x, piece->pos.y, piece->getCandySize())
                                       : piece->getPosition();
        piece->stopActionByTag(kShuffleActionTag);
        // On a tall board the top rows are still shrinking here: with 9 rows, row 0 starts at 0.6
        // s and would need until 0.85 s, but this half begins at 0.75 s. Stopping the shrink and
        // forcing scale 0 gives each piece the same start.
        piece->setScale(0.f);
        // Place comes after the wait and before the growth, so the piece jumps to its new cell
        // while its scale is 0.
        eng::Action* grow = eng::Sequence::create(eng::DelayTime::create(wait), eng::Place::create(centre),
                                                  eng::ScaleTo::create(kShuffleScaleTime, scale));
        grow->setTag(kShuffleActionTag);
        piece->runAction(grow);
    }
    auto finish = [this, done] {
        --busyCount;
        call(done);
    };
    if (!layer) {
        finish();
        return;
    }
    layer->getHostNode()->runAction(
        eng::Sequence::create(eng::DelayTime::create(kShuffleHalf), eng::CallFunc::create(finish)));
}

// ---- start items ----------------------------------------------------------------------------

bool Board::applyStartItems(float delay, std::function<void()> done)
{
    // A false result means nothing was scheduled and the callback has already run; true means it
    // runs when the last item ends.
    if (!level || !layer) {
        call(done);
        return false;
    }
    // 1. The items, in order: the start slots, the tutorial gift of level 21, the win-streak gifts.
    std::vector<StartItem> items;
    auto has = [&items](BoosterType type) {
        return std::any_of(items.begin(), items.end(), [type](const StartItem& item) { return item.type == type; });
    };
    for (int slot = 0; slot < 3; ++slot) {
        if (!level->startItemSelected[slot])
            continue;
        const BoosterType type = BoosterManager::getInstance()->getStartItemType(slot);
        // The level's free item needs no stock and takes none; any other chosen item must be owned
        // and is marked as paid.
        const bool free = static_cast<int>(type) == level->freeStartItem;
        if (free || GameData::getInstance()->getBoosterCount(type) > 0)
            items.push_back({type, true, !free});
    }
    level->clearItemFlags();
    // Skipped when the player already chose the same item. The gift is neither recorded as a
    // slot's use nor paid for.
    if (level->index == 21 && level->hasTutorial(0) && !has(BoosterType::StartDoublePlanes))
        items.push_back({BoosterType::StartDoublePlanes, false, false});
    if (level->winStreakStep > 0) {
        // Streak 1 reads row 0, a plane; streak 4 reads row 3, a plane and a line. Streaks beyond
        // the table read its last row.
        const int row = std::min(level->winStreakStep, kStreakBonusRows) - 1;
        for (BoosterType gift : gStreakBonusItems[row])
            if (gift != BoosterType::None)
                items.push_back({gift, false, false});
        // Reset once read, so the same streak does not give its gifts a second time.
        level->winStreakStep = 0;
    }
    // 2.
    if (items.empty()) {
        call(done);
        return false;
    }
    // 4, 5. Items that need a plain piece give way while there are too few; an item that needs
    // none is never dropped, and one that is dropped is not spent.
    pro::List<CandySprite*> candidates(8);
    getAliveCandies(isItemCandidate, candidates, false);
    auto needing = [&items] {
        return static_cast<int>(std::count_if(items.begin(), items.end(),
                                              [](const StartItem& item) { return needsPiece(item.type); }));
    };
    // Drops the last item if it needs a piece, otherwise the first one that does. With
    // StartRainbow, FreePlane, FreeLine, FreeBomb, FreeMoves and two candidates, FreeMoves at the
    // back is kept, so StartRainbow and then FreePlane go. The count being above zero guarantees
    // that find_if finds an item to erase.
    while (needing() > candidates.count) {
        if (needsPiece(items.back().type)) {
            items.pop_back();
            continue;
        }
        items.erase(std::find_if(items.begin(), items.end(), [](const StartItem& item) { return needsPiece(item.type); }));
    }
    if (items.empty()) {
        call(done);
        return false;
    }
    // 6. One after another, 0.4 s apart; the last one's end completes the start.
    eng::Node* host = layer->getHostNode();
    for (size_t j = 0; j < items.size(); ++j) {
        // Copied, and captured by value below, because the vector is gone by the time the delayed
        // steps run.
        const StartItem item = items[j];
        const bool last = j + 1 == items.size();
        const std::function<void()> finish = last ? done : nullptr;
        std::function<void()> apply;
        if (needsPiece(item.type)) {
            CandySprite* piece = candidates[pro::Math::random(candidates.count)];
            // Removed so that two items never draw the same piece. The loop above left at least as
            // many candidates as items needing one, so the list cannot run empty here.
            candidates.remove(piece);
            const pro::IntVec2 at = piece->pos;
            apply = [this, item, at, finish] {
                // The cell may hold a different piece by now. Any living plain piece on a free
                // cell will do.
                CandySprite* target = getCandyGlobal(at);
                const Cell* cell = getCellGlobal(at);
                if (!target || !cell || !isAlive(target) || !isItemCandidate(cell, target)) {
                    call(finish); // the piece went meanwhile: the item stays unspent
                    return;
                }
                spendItem(level, item);
                const eng::Vec2 centre = layer->getCellCenter(at);
                convertCandy(at, specialOfItem(item.type), 0, false);
                // If no effect results, the callback is run here instead, so the start of the
                // level still completes.
                if (!layer->showEffect(kSpawnItemLayout, "spawn", centre, kArtScale,
                                       [finish](eng::Node*) { call(finish); }, 0))
                    call(finish);
            };
        } else if (item.type == BoosterType::StartDoublePlanes) {
            // Set while the items are being scheduled, so it holds at once; only the spending, the
            // sound and the banner wait for the item's turn.
            level->doublePlanes = true;
            apply = [this, item, finish] {
                spendItem(level, item);
                pro::SoundManager::playEffectSound(kDoublePlanesSound);
                layer->showStaticEffect("effects/play_double_planes.csb", "play", finish);
            };
        } else {
            apply = [this, item, finish] {
                spendItem(level, item);
                if (item.type == BoosterType::FreeMoves)
                    level->incRemainMove(kExtraMoves);
                call(finish);
            };
        }
        // Item j starts at delay + 0.4 * j: with a delay of 1 s the third item starts at 1.8 s.
        host->runAction(eng::Sequence::create(eng::DelayTime::create(delay + kItemInterval * static_cast<float>(j)),
                                              eng::CallFunc::create(apply)));
    }
    return true;
}

void Board::applyStartItem(BoosterType type)
{
    // Leaves StartLineOrBomb, StartRainbow, FreeLine and FreeBomb. This method neither reports nor
    // spends the item.
    if (!needsPiece(type) || type == BoosterType::FreePlane || !layer)
        return;
    pro::List<CandySprite*> candidates(8);
    getAliveCandies(isItemCandidate, candidates, false);
    if (candidates.count == 0)
        return;
    const pro::IntVec2 at = candidates[pro::Math::random(candidates.count)]->pos;
    // Held from the draw until the spawn effect ends. Every path of the delayed step calls finish
    // once to release it.
    ++busyCount;
    auto finish = [this] { --busyCount; };
    layer->getHostNode()->runAction(eng::Sequence::create(
        eng::DelayTime::create(kItemInterval), eng::CallFunc::create([this, type, at, finish] {
            CandySprite* target = getCandyGlobal(at);
            if (!target || !isAlive(target)) {
                finish();
                return;
            }
            const eng::Vec2 centre = layer->getCellCenter(at);
            convertCandy(at, specialOfItem(type), 0, false);
            // Fitted to the layer's cell, not to the default one as at the level's start.
            const float scale = layer->cellSize.width / kArtCellSize;
            if (!layer->showEffect(kSpawnItemLayout, "spawn", centre, scale, [finish](eng::Node*) { finish(); }, 0))
                finish();
        })));
}

// ---- boosters -------------------------------------------------------------------------------

bool Board::useBooster(BoosterType type, CandySprite* piece, CandySprite*, std::function<void()> done)
{
    // Reported before any check, so a use with no piece or no layer counts too. Every path returns
    // true and leads to finish, which clears boosterRunning.
    AchievementManager::getInstance()->onUseItem(type);
    // explodeCandy lets a reserved piece absorb its next hit, so claims left by earlier matches
    // are dropped before the booster strikes.
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c)
            if (candies[r][c])
                candies[r][c]->reserved = false;
    hintCandies.clear();
    hintsShown = false;
    auto finish = [this, done] {
        if (layer)
            layer->boosterRunning = false;
        call(done);
    };
    if (type == BoosterType::Shuffle) {
        // boosterRunning stays set through both halves, which also keeps shakeCandiesFormer from
        // failing the level when fewer than two pieces can move.
        shakeCandies(true, finish);
        return true;
    }
    if (!piece || !layer) {
        finish();
        return true;
    }
    const pro::IntVec2 at = piece->pos;
    if (type == BoosterType::Hammer) {
        const bool grass = level && level->hasTarget(TargetId::Grass);
        if (!layer->showEffect("effects/booster_hammer.csb", nullptr, layer->getCellCenter(at), kArtScale * kHammerScale,
                               [finish](eng::Node*) { finish(); }, 0))
            finish();
        // The blow lands 0.15 s in, while the hammer effect plays; the booster itself ends with
        // the effect, not with the blow.
        piece->destroyDelay(kHammerHitDelay, CandyList::generateUid(), ExplosionReason::Booster, 0, grass,
                            ExplosionReason::Booster);
        return true;
    }
    // Cross, Bomb, Rainbow: a temporary special over the piece's cell fires, and the piece is hit.
    CandyKind kind{CandyType::None, CandyColor::None, 0, 0};
    switch (type) {
    // A horizontal line piece serves as the body; its function is replaced by Cross below, and it
    // is hidden so that no line piece shows.
    case BoosterType::Cross: kind.type = CandyType::Horizontal; break;
    case BoosterType::Bomb: kind.type = CandyType::Bomb; break;
    case BoosterType::Rainbow: kind.type = CandyType::Rainbow; break;
    default: finish(); return true;
    }
    // Spawned without going through the layer's addNewCandy, and not entered in candies here, so
    // the target piece keeps its cell. If nothing is spawned, only the closing timer runs.
    CandySprite* special = SpawnManager::getInstance()->spawnCandySprite(kind, this);
    if (special) {
        if (type == BoosterType::Cross) {
            special->function = CandyFunction::Cross;
            special->setVisible(false);
        } else if (type == BoosterType::Rainbow) {
            static_cast<RainbowCandySprite*>(special)->targetColor = piece->kind.color;
            // Over a special, the rainbow takes on the matching combined function and the piece is
            // marked Consumed, as explodeSpecialCandies does with the partner in code 12. Both
            // must be set before the destroy calls below.
            if (isSpecialType(piece->kind.type)) {
                special->function = rainbowFunctionFor(piece->kind.type);
                piece->function = CandyFunction::Consumed;
            }
        }
        special->boosterSpawned = true;
        // The special has no cell of its own, so its position is given by hand before it fires.
        special->pos = at;
        layer->showEffect(special, layer->getCellCenter(at), 0.f, 1.f, nullptr, 0);
        // Read before the special fires, since the blast can change what lies there. The special
        // carries the grass flag and the piece's own hit passes false.
        const bool grass = piece->getBottomGrassFlag();
        // One uid covers both hits, just as explodeCandyList gives one to all members of a group.
        const int uid = CandyList::generateUid();
        special->destroy(uid, ExplosionReason::Booster, 0, grass, ExplosionReason::Match);
        piece->destroy(uid, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    }
    // Ends the booster a fixed 0.1 s later, without waiting for the blast's own effects.
    layer->getHostNode()->scheduleOnce([finish](float) { finish(); }, kBoosterEndDelay, kBoosterEndKey);
    return true;
}
