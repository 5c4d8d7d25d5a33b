// Resolution of matches: the groups a move registered, the whole-board search for cascades,
// scoring and combo sounds, the specials a match makes, the combinations of two specials, and the
// conversions that put a new special on a cell.

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/BoardObserver.h"
#include "board/BoardRanking.h"
#include "board/CandyList.h"
#include "board/pieces/RainbowCandySprite.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "model/AchievementManager.h"
#include "model/GameState.h"
#include "model/Level.h"

int g_scoreList[kBoardSearchSlots];
int g_rankList[kBoardSearchSlots];

namespace {

constexpr float kAppearTime = 0.2f;
// A conversion score of exactly this marks a special made in the bonus phase; it shows 3200.
constexpr int kBonusConversionScore = 32000;
constexpr int kBonusConversionLabel = 3200;

// Every member of a group scores this plus a step for each group exploded in the turn so far.
constexpr int kMemberScore = 800;
constexpr int kComboScoreStep = 10;
// The combo sounds rise through a cascade: 50 for the first group of a turn, at most 57.
constexpr int kComboSoundBase = 49;
constexpr int kComboSoundSteps = 8;
// The extra score of the member that becomes the special, by ConvertType.
constexpr int gnScoresOfMakingSpecials[7] = {0, 400, 400, 400, 800, 400, 0};

// A combination is told by the weights of its two pieces: the moved piece's counts in fives,
// its partner's in ones, so that every ordered pair has a code of its own.
int moverWeight(int type)
{
    switch (type) {
    case CandyType::Plane: return 5;
    case CandyType::Vertical:
    case CandyType::Horizontal: return 10;
    case CandyType::Bomb: return 15;
    case CandyType::Rainbow: return 20;
    default: return 0;
    }
}

int partnerWeight(int type)
{
    switch (type) {
    case CandyType::Plane: return 1;
    case CandyType::Vertical:
    case CandyType::Horizontal: return 2;
    case CandyType::Bomb: return 3;
    case CandyType::Rainbow: return 4;
    default: return 0;
    }
}

// What fires for a combination code: the carrier and the function it is given. A rainbow with a
// coloured piece instead takes that piece's colour and keeps its own function; the coloured piece
// stays for the rainbow's blast to reach. Any other partner is taken off the board at once.
struct Combination {
    bool fires = false;
    bool carrierIsMover = true;
    CandyFunction function = CandyFunction::Normal;
    bool takesColor = false;
};

Combination combinationOf(int code, const CandySprite& mover, const CandySprite& partner)
{
    auto fire = [](bool byMover, CandyFunction function) {
        Combination c;
        c.fires = true;
        c.carrierIsMover = byMover;
        c.function = function;
        return c;
    };
    // A plane carries the line piece it was combined with.
    auto lineOf = [](const CandySprite& line) {
        return line.kind.type == CandyType::Vertical ? CandyFunction::Vertical : CandyFunction::Horizontal;
    };
    switch (code) {
    case 4:
    case 20: {
        Combination c = fire(code == 20, CandyFunction::Normal);
        c.takesColor = true;
        return c;
    }
    case 6: return fire(true, CandyFunction::BigPlane);
    case 7: return fire(true, lineOf(partner));
    case 11: return fire(false, lineOf(mover));
    case 8: return fire(true, CandyFunction::Bomb);
    case 16: return fire(false, CandyFunction::Bomb);
    case 9: return fire(false, CandyFunction::Plane);
    case 21: return fire(true, CandyFunction::Plane);
    case 14: return fire(false, CandyFunction::Horizontal);
    case 22: return fire(true, CandyFunction::Horizontal);
    case 19: return fire(false, CandyFunction::Bomb);
    case 23: return fire(true, CandyFunction::Bomb);
    case 12: return fire(true, CandyFunction::Cross);
    case 13:
    case 17:
        return fire(true, mover.pos.x == partner.pos.x ? CandyFunction::BombLinearH : CandyFunction::BombLinearV);
    case 18: return fire(true, CandyFunction::BigBomb);
    case 24: return fire(true, CandyFunction::BigRainbow);
    default: return {};
    }
}

void clearReservations(Board& board)
{
    for (int r = 0; r < board.info.rows; ++r)
        for (int c = 0; c < board.info.cols; ++c)
            if (CandySprite* piece = board.candies[r][c])
                piece->reserved = false;
}

CandyTypeValue specialTypeOf(ConvertType type)
{
    switch (type) {
    case ConvertType::Horizontal: return CandyType::Horizontal;
    case ConvertType::Vertical: return CandyType::Vertical;
    case ConvertType::Bomb: return CandyType::Bomb;
    case ConvertType::Rainbow: return CandyType::Rainbow;
    case ConvertType::Plane: return CandyType::Plane;
    case ConvertType::Bubble: return CandyType::Bubble;
    default: return CandyType::None;
    }
}

} // namespace

// ---- the resolution step ---------------------------------------------------------------------

bool Board::explodeCandies()
{
    if (pendingLists.count > 0) {
        // Lists registered while these explode are taken too.
        while (pendingLists.count > 0) {
            CandyList* list = pendingLists[0];
            pendingLists.removeFirst();
            explodeCandyList(*list);
            delete list;
        }
        return true;
    }
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c)
            if (candies[r][c] && candies[r][c]->state == CandyState::Moving)
                return false; // the fall finishes first
    clearReservations(*this);
    const int n = getExplosionPossibilities(g_scoreList, g_rankList);
    // Largest first: the members a match claims neither start nor join a later one.
    CandyList* found[kBoardMaxRows * kBoardMaxCols];
    int kept = 0;
    CandyList* list = nullptr;
    for (int i = 0; i < n; ++i) {
        const int index = g_rankList[i];
        if (g_scoreList[index] <= 0)
            break;
        if (!list)
            list = new CandyList(8);
        if (canBeBroken({index / info.cols, index % info.cols}, list, true, nullptr) > 0) {
            list->calcBottomGrassFlag();
            found[kept++] = list;
            list = nullptr;
        } else {
            list->members.clear();
        }
    }
    delete list;
    clearReservations(*this);
    for (int i = 0; i < kept; ++i) {
        explodeCandyList(*found[i]);
        delete found[i];
    }
    return kept > 0;
}

int Board::getExplosionPossibilities(int* values, int* ranks)
{
    const int n = info.rows * info.cols;
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            const Cell* cell = cells[r][c];
            const bool free = cell && cell->playable && cell->matchLock <= 0;
            values[r * info.cols + c] = free ? canBeBroken({r, c}, nullptr, false, nullptr) : 0;
        }
    }
    rankByExchange(values, ranks, n);
    return n;
}

// ---- exploding a group ----------------------------------------------------------------------

void Board::explodeCandyList(CandyList& list)
{
    const int combo = layer ? ++layer->comboCount : 1;
    pro::SoundManager::playEffectSound(kComboSoundBase + std::min(combo, kComboSoundSteps));
    const int score = kMemberScore + kComboScoreStep * combo;
    if (list.members.count == 2 && explodeSpecialCandies(list, score))
        return;
    CandySprite* special = nullptr;
    if (list.shape != ConvertType::None && list.members.count > 0) {
        // The player's piece is the centre of its match; a cascade makes its special anywhere.
        special = list.byUser ? list.members[0] : list.members[pro::Math::random(list.members.count)];
    }
    const int specialScore = score + gnScoresOfMakingSpecials[static_cast<int>(list.shape)];
    for (CandySprite* member : list.members) {
        const int memberScore = member == special ? specialScore : score;
        explodeCandy(member, list.uid, list.reason, list.shape, special, memberScore, list.grass);
        if (layer && !layer->boosterRunning)
            layer->turnScore += memberScore;
    }
}

void Board::explodeCandy(CandySprite* piece, int uid, ExplosionReason reason, ConvertType shape, CandySprite* special,
                         int score, bool spreadGrass)
{
    if (!piece || !piece->isAtRest())
        return;
    if (piece->reserved) {
        // A special made by this step's match: the claim is all the hit takes.
        piece->reserved = false;
        return;
    }
    if (shape == ConvertType::None || !special) {
        piece->destroy(uid, reason, score, spreadGrass, ExplosionReason::Match);
        return;
    }
    if (piece != special) {
        piece->destroy(uid, reason, score, spreadGrass, special->pos);
        return;
    }
    const pro::IntVec2 at = piece->pos;
    piece->destroy(uid, reason, score, spreadGrass, ExplosionReason::Match);
    if (CandySprite* made = convertCandy(at, shape, 0, false))
        made->reserved = true; // the first delayed hit that reaches it only takes the claim
}

bool Board::explodeSpecialCandies(CandyList& list, int score)
{
    if (list.members.count != 2 || !list.members[0] || !list.members[1])
        return false;
    CandySprite* p = list.members[0];
    CandySprite* q = list.members[1];
    const int code = moverWeight(p->kind.type) + partnerWeight(q->kind.type);
    const Combination combination = combinationOf(code, *p, *q);
    if (!combination.fires)
        return false;
    const CandyKind kindP = p->kind;
    const CandyKind kindQ = q->kind;
    CandySprite* carrier = combination.carrierIsMover ? p : q;
    CandySprite* other = combination.carrierIsMover ? q : p;
    if (combination.takesColor)
        static_cast<RainbowCandySprite*>(carrier)->targetColor = other->kind.color;
    else
        carrier->function = combination.function;
    if (code == 12)
        other->function = CandyFunction::Consumed;
    carrier->destroy(list.uid, list.reason, score, list.grass, ExplosionReason::Match);
    if (!combination.takesColor)
        other->destroyImmediately(false, true);
    if (level)
        level->onCandyAcquired(kindP, kindQ);
    AchievementManager::getInstance()->onCandyCombine(kindP, kindQ);
    return true;
}

// ---- conversions ----------------------------------------------------------------------------

CandySprite* Board::convertCandy(const pro::IntVec2& pos, ConvertType type, int score, bool noEffect)
{
    // The type is checked first: a request for no special takes nothing away.
    CandyKind kind{specialTypeOf(type), CandyColor::None, 0, 0};
    if (kind.type == CandyType::None)
        return nullptr;
    if (CandySprite* old = getCandyGlobal(pos))
        old->destroyImmediately(false, true);
    if (type != ConvertType::Bubble && !GameState::_isBonusTime)
        AchievementManager::getInstance()->onCandySpawn(kind);
    if (!layer)
        return nullptr;
    const eng::Vec2 centre = layer->getCellCenter(pos);
    if (score == kBonusConversionScore) {
        kind.value = kBonusPieceValue;
        layer->showScoreLabel(kBonusConversionLabel, centre, CandyColor::None);
    } else if (score >= 1) {
        layer->showScoreLabel(score, centre, CandyColor::None);
    }
    if (type != ConvertType::Bubble && !noEffect)
        layer->showEffect("effects/convert_special.csb", nullptr, centre, 1.f, nullptr, 0);
    CandySprite* piece = layer->addNewCandy(pos.x, pos.y, kind, this);
    if (!piece)
        return nullptr;
    piece->state = CandyState::Appearing;
    piece->runAction(eng::Sequence::create(eng::DelayTime::create(kAppearTime), eng::CallFunc::create([piece] {
        // A piece hit while it appeared stays in the state the hit gave it.
        if (piece->state == CandyState::Appearing)
            piece->state = CandyState::OnBoard;
    })));
    if (layer->observer)
        layer->observer->onCandyConverted(*piece, type, score);
    return piece;
}
