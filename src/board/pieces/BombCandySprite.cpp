/*
 * Fires the bomb's blasts: plain, big, or three lines each way. The piece's function picks the
 * blast, and each blast answers the delay after which the firing piece goes. The blasts are static
 * and work from a board and a cell, so they need no bomb piece. The two round ones hand their
 * rings to Blasts with growing delays, while the linear ones queue two waves on the host's node.
 */
#include "board/pieces/BombCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Blasts.h"
#include "board/pieces/HorizontalCandySprite.h"
#include "board/pieces/VerticalCandySprite.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"

namespace {

// The cells of each blast around its centre, ring by ring in hit order (row, column offsets).
// clang-format off
constexpr pro::IntVec2 kBombCells[] = {
    // ring 1
    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1},
    // ring 2
    {-2, 0}, {-2, -1}, {-1, -2}, {0, -2}, {1, -2}, {2, -1}, {2, 0}, {2, 1}, {1, 2}, {0, 2}, {-1, 2}, {-2, 1},
};
constexpr pro::IntVec2 kBigBombCells[] = {
    // ring 1
    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1},
    // ring 2: the 5 by 5 square's edge
    {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {1, 2},
    {0, 2}, {-1, 2}, {-2, 2}, {-2, 1},
    // ring 3: three cells beyond each side
    {-3, 0}, {-3, -1}, {-1, -3}, {0, -3}, {1, -3}, {3, -1}, {3, 0}, {3, 1}, {1, 3}, {0, 3}, {-1, 3}, {-3, 1},
};
// clang-format on
constexpr std::span<const pro::IntVec2> kBombArea(kBombCells);
constexpr std::span<const pro::IntVec2> kBigBombArea(kBigBombCells);
// The slices rely on the table's order: offsets 0 to 7 are ring 1 and 8 to 19 are ring 2. A cell
// added to a ring needs a new count here, and a new start for the rings after it.
constexpr std::span<const pro::IntVec2> kBombRings[] = {kBombArea.subspan(0, 8), kBombArea.subspan(8, 12)};
// The same slicing for 36 cells: 8 from 0, 16 from 8 and 12 from 24.
constexpr std::span<const pro::IntVec2> kBigBombRings[] = {
    kBigBombArea.subspan(0, 8), kBigBombArea.subspan(8, 16), kBigBombArea.subspan(24, 12)};

constexpr float kBombDelay = 2.f / 9.f;
constexpr float kBombRing2Delay = 0.2822222f;
constexpr float kBigBombDelay = 0.5f;
constexpr float kBigBombRingStep = 0.06f;
// Longer than both waves together: the second fires at 0.6 + 0.4 = 1.0 s, so the piece goes 0.3 s
// after it.
constexpr float kLinearDelay = 1.3f;
constexpr float kLinearFirstWave = 0.6f;
constexpr float kLinearSecondWave = 0.4f; // after the first
constexpr pro::TDirection kAllWalls = 15;
constexpr const char* kBombEffect = "Gems/effects/explode_bomb.csb";
constexpr int kBombSound = 2; // and the two after it, one at random
constexpr int kBigBombSound = 1;
constexpr int kLinearSound = 5;

// What both round blasts do at their own cell: the effect, then the walls. The host is used
// unchecked, so callers test it first.
void blastCentre(int row, int col, Board* board, BoardHost* host, float effectScale)
{
    host->showEffect(kBombEffect, nullptr, host->getCellCenter(row, col), effectScale * kArtScale, nullptr,
                     0);
    Blasts::breakWalls(Blasts::playedCell(board, row, col), kAllWalls);
}

// Three parallel lines through (row, col) and its two neighbours across them.
void threeLines(int row, int col, Board* board, int uid, bool grass, bool vertical)
{
    // The middle line fires first, then its neighbours: for row 4 that is rows 4, 3 and 5.
    // Vertical lines shift the column instead.
    for (int d : {0, -1, 1}) {
        if (vertical)
            VerticalCandySprite::destroyVertically(row, col + d, board, uid, ExplosionReason::Line, false,
                                                   grass);
        else
            HorizontalCandySprite::destroyHorizontally(row + d, col, board, uid, ExplosionReason::Line, false,
                                                       grass);
    }
}

float linearBomb(int row, int col, Board* board, int uid, bool grass, bool columnsFirst)
{
    BoardHost* host = board ? board->layer : nullptr;
    // Without a board or layer nothing is hit, yet the usual delay is answered, so the caller's
    // timing stays the same.
    if (!host)
        return kLinearDelay;
    pro::SoundManager::playEffectSound(kLinearSound);
    // The callbacks copy the cell, id and flags and hold no piece, so the second wave does not
    // depend on the one that fired. Negating columnsFirst turns that wave across the first.
    host->getHostNode()->runAction(eng::Sequence::create(
        eng::DelayTime::create(kLinearFirstWave),
        eng::CallFunc::create([=] { threeLines(row, col, board, uid, grass, columnsFirst); }),
        eng::DelayTime::create(kLinearSecondWave),
        eng::CallFunc::create([=] { threeLines(row, col, board, uid, grass, !columnsFirst); })));
    return kLinearDelay;
}

} // namespace

float BombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass)
{
    switch (function) {
    // A consumed bomb has no blast and is not counted; it answers a zero delay.
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::BigBomb:
        // Counted whatever the reason, unlike the plain bomb below, which counts only when a match
        // fires it.
        Blasts::countFired(getLevel(), FiredSpecial::Bomb);
        return destroyBigBomb(pos.x, pos.y, board, uid, reason, needsTarget, spreadGrass);
    case CandyFunction::BombLinearH:
    case CandyFunction::BombLinearV: return fireLinearBomb(this, uid, spreadGrass);
    default:
        if (reason == ExplosionReason::Match)
            Blasts::countFired(getLevel(), FiredSpecial::Bomb);
        return destroyBomb(pos.x, pos.y, board, uid, reason, needsTarget, spreadGrass);
    }
}

float BombCandySprite::destroyBomb(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                   bool spreadGrass)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return kBombDelay;
    pro::SoundManager::playEffectSound(kBombSound + pro::Math::random(3));
    blastCentre(row, col, board, host, 1.3f);
    // The first ring is hit at about 0.22 s, the same delay that is answered for the bomb itself;
    // the second follows about 0.06 s later.
    Blasts::hitRing(row, col, board, kBombRings[0], kBombArea, kBombDelay, uid, spreadGrass);
    Blasts::hitRing(row, col, board, kBombRings[1], kBombArea, kBombRing2Delay, uid, spreadGrass);
    Blasts::nudgeAround(board, row, col, 3, 3, 13, 2.8f, kBombDelay);
    return kBombDelay;
}

float BombCandySprite::destroyBigBomb(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                      bool spreadGrass)
{
    BoardHost* host = board ? board->layer : nullptr;
    if (!host)
        return kBigBombDelay;
    pro::SoundManager::playEffectSound(kBigBombSound);
    blastCentre(row, col, board, host, 3.f);
    // Rings are hit at 0.5, 0.56 and 0.62 s. The bound must equal the number of slices in
    // kBigBombRings.
    for (int i = 0; i < 3; ++i)
        Blasts::hitRing(row, col, board, kBigBombRings[i], kBigBombArea,
                              static_cast<float>(i) * kBigBombRingStep + kBigBombDelay, uid, spreadGrass);
    Blasts::nudgeAround(board, row, col, 4, 4, 20, 2.66f, 0.5555556f);
    return kBigBombDelay;
}

float BombCandySprite::destroyBombLinearH(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                          bool spreadGrass)
{
    // Rows first, then columns; destroyBombLinearV swaps the two waves.
    return linearBomb(row, col, board, uid, spreadGrass, false);
}

float BombCandySprite::destroyBombLinearV(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                          bool spreadGrass)
{
    return linearBomb(row, col, board, uid, spreadGrass, true);
}

// Counting happens here because the linear blasts themselves do not count. Any function other than
// BombLinearH fires columns first, so the caller must make sure that the piece carries a linear
// one.
float BombCandySprite::fireLinearBomb(CandySprite* piece, int uid, bool spreadGrass)
{
    Blasts::countFired(piece->getLevel(), FiredSpecial::Bomb);
    const int row = piece->pos.x, col = piece->pos.y;
    if (piece->function == CandyFunction::BombLinearH)
        return destroyBombLinearH(row, col, piece->board, uid, ExplosionReason::Match, false, spreadGrass);
    return destroyBombLinearV(row, col, piece->board, uid, ExplosionReason::Match, false, spreadGrass);
}
