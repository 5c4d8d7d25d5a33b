/*
 * Fires a rainbow piece, either at the pieces of one colour or, for the big rainbow, at every
 * piece on the board that can be hit. The single rainbow collects and shuffles its pieces, then
 * sendStreak gives each a streak whose arrival hits the piece or, when the rainbow was combined,
 * turns it into a special that fires a little later. Each streak carries a StreakHit by value
 * through its callbacks, and because the board may change during the flight, the piece is checked
 * again before it is touched. busyCount is raised for the glow, for conversions and for the big
 * effect, and each raise is paired with a callback that lowers it.
 */
#include "board/pieces/RainbowCandySprite.h"

#include <climits>
#include <cmath>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/Blasts.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr float kRainbowDelay = 0.5f;
// The big rainbow's own cell and the pieces around it wait this long; distance adds to it.
constexpr float kBigRainbowDelay = 2.5f;
constexpr float kStreakStep = 0.08f; // between two streaks leaving
constexpr float kStreakTime = 0.4285714f;
constexpr float kSparkleTime = 0.6428571f;
constexpr float kHitDelay = 0.3428571f; // a piece goes this long after its streak arrives
constexpr float kConvertHold = 1.f; // the board waits this long after a conversion's hit
constexpr float kConvertedFuse = 0.5f; // the converted special fires after this
constexpr float kGlowTail = 0.6f; // the rainbow glows this long after the last streak left
constexpr float kGlowFade = 0.1f;
constexpr float kBigRainbowStep = 0.06f; // per cell of distance
constexpr int kGlowSound = 61;
constexpr int kStreakSound = 37;
constexpr int kHitSound = 35;
constexpr int kBigRainbowSound = 60;
constexpr const char* kGlowEffect = "Gems/effects/explode_rainbow.csb";
constexpr const char* kHitEffect = "effects/explode_rainbow_hit.csb";
constexpr const char* kSparkle = "effects/particles/convert_sparkle.plist";
constexpr const char* kTail = "Gems/images/tail.png";
constexpr const char* kBigRainbowEffect = "Gems/effects/explode_bigrainbow.csb";
constexpr const char* kBoardBlastEffect = "Gems/effects/explode_bomb.csb";

// The pieces of the colour a rainbow can take: alive, standing, explodable, not under a shutter.
int collect(Board* board, CandyColorValue color, pro::List<CandySprite*>& pieces)
{
    // Answers how many pieces were found. chooseColor uses only that number, destroyRainbow the
    // list as well.
    return board->getAliveCandies(
        [color](Cell* cell, CandySprite* piece) {
            return piece->kind.color == color && piece->isExplodable() && piece->isAtRest() &&
                   cell->pickLock <= 0;
        },
        pieces, false);
}

ConvertType conversionOf(CandyFunction function)
{
    // None means the piece is simply hit. The line direction is drawn anew at each call, so one
    // rainbow can leave a mix of horizontal and vertical pieces.
    switch (function) {
    case CandyFunction::Bomb: return ConvertType::Bomb;
    case CandyFunction::Plane: return ConvertType::Plane;
    case CandyFunction::Horizontal:
    case CandyFunction::Vertical:
        return pro::Math::random(2) == 0 ? ConvertType::Horizontal : ConvertType::Vertical;
    default: return ConvertType::None;
    }
}

// One piece a rainbow's streak goes to.
struct StreakHit {
    Board* board;
    // Not owned, and possibly gone when the streak arrives. stillThere compares it with the
    // board's piece before reading through it, and that order must stay.
    CandySprite* piece;
    // The position when the streak was sent; a piece that has moved since no longer matches.
    pro::IntVec2 at;
    ConvertType conversion;
    // Place in the sending order, from 0. It staggers the departures and, for conversions, the
    // fuses.
    int index;
    int uid;
    bool grass;

    // Still where the streak was sent, and not taken by another blast meanwhile.
    bool stillThere() const { return board->getCandyGlobal(at) == piece && !piece->destroying; }
};

void convert(const StreakHit& h)
{
    // Checked a second time, because the hit effect has played since arrive made the same test.
    if (!h.stillThere())
        return;
    // The bottom layer is hit now, by the streak itself, apart from the blast that the new special
    // makes later.
    Blasts::hitBottomNow(Blasts::playedCell(h.board, h.at.x, h.at.y), h.uid, h.grass);
    CandySprite* special = h.board->convertCandy(h.at, h.conversion, 0, true);
    if (!special)
        return;
    special->playAnim("heat", true);
    // Adds the index to the fuse on top of the staggered arrival. The fourth streak (index 3) gets
    // 0.24 + 0.5 = 0.74 s, and neighbours in the order fire about 0.16 s apart, 0.08 from the
    // flight and 0.08 from the fuse.
    Blasts::hitPieceLater(special, static_cast<float>(h.index) * kStreakStep + kConvertedFuse, h.uid,
                                ExplosionReason::Rainbow, h.grass, ExplosionReason::Match);
}

void arrive(const StreakHit& h, eng::Node* streak)
{
    BoardHost* host = h.board->layer;
    pro::SoundManager::playEffectSound(kHitSound);
    // Only hidden here; the action that called this removes the node as its next step.
    streak->setVisible(false);
    const eng::Vec2 centre = host->getCellCenter(h.at);
    const bool live = h.stillThere();
    if (live && h.board->getTopCandiesGlobal(h.at.x, h.at.y).count > 0) {
        // The cover takes the hit; nothing is converted under it.
        host->showEffect(kHitEffect, nullptr, centre, kArtScale, nullptr, 0);
        // Hit at once, without the usual kHitDelay.
        Blasts::hitPieceNow(h.piece, h.uid, ExplosionReason::Rainbow, h.grass, ExplosionReason::Match);
        return;
    }
    // A piece that has left or is already going still gets the visible hit, but no damage and no
    // conversion.
    if (!live || h.conversion == ConvertType::None) {
        host->showEffect(kHitEffect, nullptr, centre, kArtScale, nullptr, 0);
        if (live)
            Blasts::hitPieceLater(h.piece, kHitDelay, h.uid, ExplosionReason::Rainbow, h.grass,
                                        ExplosionReason::Match);
        return;
    }
    Board* board = h.board;
    // Keeps the board waiting until the converted piece has had time to fire. For index 3 the hold
    // is 1.24 s from the arrival against a fuse of 0.74 s, which leaves 0.5 s for the effect that
    // comes before convert.
    ++board->busyCount;
    host->getHostNode()->runAction(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(h.index) * kStreakStep + kConvertHold),
        eng::CallFunc::create([board] { --board->busyCount; })));
    Blasts::playThen(host, kHitEffect, centre, 0.f, kArtScale, [h](eng::Node*) { convert(h); });
}

// Sends the i-th streak and its sparkle from the rainbow to the piece.
void sendStreak(const StreakHit& h, const eng::Vec2& from)
{
    BoardHost* host = h.board->layer;
    // Aims at the middle of the piece by its size, which for a large piece need not be the middle
    // of its cell.
    const eng::Vec2 to = host->getCandyCenter(h.at.x, h.at.y, h.piece->getCandySize());
    const float d = from.distance(to);
    const float a = pro::Math::getRotation(from, to);
    // Mirrors the curve for targets on the left, so streaks bend symmetrically to both sides.
    const float s = to.x > from.x ? 1.f : -1.f;
    eng::BezierConfig path;
    path.endPosition = to;
    // The streak leaves 10 degrees off the straight line and comes in 20 degrees off it. For a
    // target to the right with a = 90 and d = 100, the first control point lies 40 away from the
    // start at angle 100, the second 30 away from the target at angle -110.
    path.controlPoint_1 = from + pro::Math::getVector(a + 10.f * s) * (0.4f * d);
    path.controlPoint_2 = to + pro::Math::getVector(a - 180.f - 20.f * s) * (0.3f * d);
    // Decoration only, so a failure is skipped. It leaves at once and takes longer than a streak's
    // flight, while the streak first waits for its turn.
    if (eng::ParticleSystemQuad* sparkle = eng::ParticleSystemQuad::create(kSparkle)) {
        sparkle->setPositionType(eng::ParticleSystem::PositionType::FREE);
        host->showEffect(
            sparkle, from, 0.f, 1.6f,
            eng::Sequence::create(eng::BezierTo::create(kSparkleTime, path), eng::RemoveSelf::create()), 0);
    }
    eng::Node* streak = eng::MotionStreak::create(1.f, 2.f, 26.f, eng::Color3B::WHITE, kTail);
    if (!streak)
        streak = eng::Node::create(); // the hit must come even without a trail to show
    // The hit hangs on this sequence, so the streak must be shown for it to come. arrive stands
    // before RemoveSelf because it still uses the node.
    host->showEffect(streak, from, 0.f, 1.f,
                     eng::Sequence::create(eng::DelayTime::create(static_cast<float>(h.index) * kStreakStep),
                                           eng::BezierTo::create(kStreakTime, path),
                                           eng::CallFunc::create([h, streak] { arrive(h, streak); }),
                                           eng::RemoveSelf::create()),
                     0);
    pro::SoundManager::playEffectSound(kStreakSound);
}

// The rainbow's glow, looping until the last streak is home; the board waits as long.
void glow(Board* board, const eng::Vec2& at, int streaks)
{
    BoardHost* host = board->layer;
    const int sound = pro::SoundManager::playEffectSound(kGlowSound);
    eng::Timeline* timeline = nullptr;
    eng::Node* node = eng::LayoutLoader::createNodeWithTimeline(kGlowEffect, &timeline);
    if (!node) {
        node = eng::Node::create(); // the board must be let go even without a glow to show
    } else if (timeline) {
        node->runAction(timeline);
        const auto& animations = timeline->getAnimations();
        // A layout without named animations loops from its first frame; otherwise the first named
        // one loops.
        if (animations.empty())
            timeline->gotoFrameAndPlay(0, true);
        else
            timeline->play(animations.front().name, true);
    }
    // Lowered in the callback below, which runs on the glow node itself. That is why an empty node
    // stands in when the layout can't be loaded.
    ++board->busyCount;
    // With 5 streaks the hold is 4 * 0.08 + 0.6 = 0.92 s, and the last streak arrives after about
    // 0.32 + 0.43 = 0.75 s. With none it is still positive, 0.52 s.
    const float hold = static_cast<float>(streaks - 1) * kStreakStep + kGlowTail;
    host->showEffect(node, at, 0.f, kArtScale,
                     eng::Sequence::create(eng::DelayTime::create(hold), eng::FadeOut::create(kGlowFade),
                                           eng::CallFunc::create([board, sound] {
                                               --board->busyCount;
                                               pro::SoundManager::stopEffectSound(
                                                   static_cast<unsigned>(sound));
                                           }),
                                           eng::RemoveSelf::create()),
                     2);
}

} // namespace

// A new rainbow has no colour of its own: None makes destroyRainbow choose one when it fires.
bool RainbowCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    CandySprite::initWithKind(newKind, newBoard);
    targetColor = CandyColor::None;
    return true;
}

float RainbowCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool needsTarget,
                                            bool spreadGrass)
{
    switch (function) {
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::BigRainbow:
        return destroyBigRainbow(pos.x, pos.y, board, uid, reason, needsTarget, spreadGrass);
    // Any other function is passed on and decides, through conversionOf, what the pieces turn
    // into.
    default:
        return destroyRainbow(pos.x, pos.y, board, function, targetColor, uid, reason, needsTarget,
                              spreadGrass);
    }
}

CandyColorValue RainbowCandySprite::chooseColor(Board* board)
{
    int counts[CandyColor::Count];
    int order[CandyColor::Count];
    pro::List<CandySprite*> found(kBoardMaxRows * kBoardMaxCols);
    for (int c = 0; c < CandyColor::Count; ++c) {
        found.clear();
        // Colour values start at 1, so index c stands for colour c + 1.
        counts[c] = collect(board, c + 1, found);
    }
    // Puts the largest count first, with order telling which colour index each count came from. If
    // the second colour has at least 5 pieces, either of the top two is drawn. Counts of 3, 8 and
    // 6 become 8, 6, 3 with order 1, 2, 0, so colour 2 or 3 is chosen; had the 6 been a 4, it
    // would be colour 2.
    pro::Math::sort(counts, CandyColor::Count, order, false);
    const int pick = counts[1] >= 5 ? order[pro::Math::random(2)] : order[0];
    return pick + 1;
}

float RainbowCandySprite::destroyRainbow(int row, int col, Board* board, CandyFunction function,
                                         CandyColorValue color, int uid, ExplosionReason reason, bool,
                                         bool spreadGrass)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return kRainbowDelay;
    if (reason == ExplosionReason::Match)
        Blasts::countFired(board->level, FiredSpecial::Rainbow);
    // A colour given by the caller is kept, even if no piece of it is left.
    if (color == CandyColor::None)
        color = chooseColor(board);
    pro::List<CandySprite*> pieces(kBoardMaxRows * kBoardMaxCols);
    const int count = collect(board, color, pieces);
    // Random swaps, so that the streaks leave in no visible order. With no piece or just one the
    // loop doesn't run.
    for (int n = 0; n < count - 1; ++n) {
        const int a = pro::Math::random(count);
        const int b = pro::Math::random(count);
        if (a != b)
            std::swap(pieces[a], pieces[b]);
    }
    const eng::Vec2 from = host->getCellCenter(row, col);
    for (int i = 0; i < count; ++i) {
        CandySprite* piece = pieces[i];
        // The position is copied now, so that the arrival can tell whether the piece has moved.
        sendStreak({board, piece, piece->pos, conversionOf(function), i, uid, spreadGrass}, from);
    }
    // Called for zero pieces too, so a rainbow that finds nothing still glows and holds the board
    // for a moment.
    glow(board, from, count);
    return kRainbowDelay;
}

float RainbowCandySprite::destroyBigRainbow(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                            bool spreadGrass)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return kBigRainbowDelay;
    Blasts::countFired(board->level, FiredSpecial::RainbowPair);
    pro::SoundManager::playEffectSound(kBigRainbowSound);
    // Held until the effect reports back and the blast over the whole board has been started.
    ++board->busyCount;
    Blasts::playThen(host, kBigRainbowEffect, host->getCellCenter(row, col), 0.f, kArtScale,
                           [host, board](eng::Node*) {
                               host->showEffect(kBoardBlastEffect, nullptr, host->getBoardCenterPos(board),
                                                5.f * kArtScale, nullptr, 0);
                               --board->busyCount;
                           });
    pro::List<CandySprite*> pieces(kBoardMaxRows * kBoardMaxCols);
    // Takes every colour and, unlike collect, doesn't look at pickLock. The rainbow's own cell is
    // left out, as its piece goes by the delay returned below.
    board->getAliveCandies(
        [row, col](Cell*, CandySprite* piece) {
            return piece->isExplodable() && piece->isAtRest() && piece->pos != pro::IntVec2{row, col};
        },
        pieces, false);
    for (CandySprite* piece : pieces) {
        // Straight-line distance in cells makes the hits spread outwards like a ring. A piece 3
        // rows and 4 columns away is 5 cells off and is hit after 2.5 + 5 * 0.06 = 2.8 s.
        const float dr = static_cast<float>(piece->pos.x - row), dc = static_cast<float>(piece->pos.y - col);
        Blasts::hitPieceLater(piece, kBigRainbowDelay + kBigRainbowStep * std::sqrt(dr * dr + dc * dc),
                                    uid, ExplosionReason::Rainbow, spreadGrass, ExplosionReason::Match);
    }
    Blasts::nudgeAround(board, row, col, 10, 9, INT_MAX, 2.5f, kBigRainbowDelay);
    // Slightly ahead of the nearest pieces, which are hit at 2.56 s.
    return kBigRainbowDelay;
}
