/*
 * Keeps the lit state in kind.value: the first ordinary hit takes it from 0 to 1, and later ones
 * change nothing. Those hits answer -1, which keeps the lamp; a sweep answers a removal delay
 * instead.
 */
#include "board/pieces/LampCandySprite.h"

#include "board/pieces/PieceReactions.h"

namespace {

constexpr int kLampSound = 86;
constexpr float kSweepDelay = 0.45f;

} // namespace

bool LampCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    CandyKind unlit = newKind;
    unlit.value = 0;
    return CandySprite::initWithKind(unlit, newBoard);
}

float LampCandySprite::destroyByFunction(int, ExplosionReason reason, bool, bool)
{
    // Only the sweep of a fully lit board takes lamps away.
    if (reason == ExplosionReason::Sweep) {
        playPieceSound(kLampSound);
        return kSweepDelay;
    }
    if (kind.value == 0) {
        kind.value = 1;
        playAnim("turn_on", false);
        playPieceSound(kLampSound);
    }
    return -1.f;
}
