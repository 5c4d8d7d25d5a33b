/*
 * Leaves a special in the place of a box whose last layer was hit. The hit only raises a flag, and
 * onAfterDestroy reads it to do the conversion.
 */
#include "board/pieces/GiftboxCandySprite.h"

#include "board/Board.h"
#include "board/pieces/PieceReactions.h"
#include "common/Math.h"

namespace {

constexpr int kGiftScore = 800;

} // namespace

bool GiftboxCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    opened = false;
    return CandySprite::initWithKind(newKind, newBoard);
}

ConvertType GiftboxCandySprite::drawSpecial()
{
    static constexpr ConvertType kSpecials[] = {ConvertType::Vertical, ConvertType::Horizontal,
                                                ConvertType::Plane, ConvertType::Bomb, ConvertType::Rainbow};
    static constexpr int kWeights[] = {25, 25, 25, 20, 5};
    return kSpecials[pro::Math::random(5, kWeights)];
}

float GiftboxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    static constexpr LayeredHit kHit{
        .peelSound = 28, .lastSound = 27, .peelConsumesHit = true, .removalDelay = 0.1f};
    const float delay = reactToLayeredHit(this, kHit);
    // A peel answers -1 and leaves the flag false; the last layer answers 0.1 and raises it.
    opened = delay >= 0.f;
    return delay;
}

void GiftboxCandySprite::onAfterDestroy()
{
    if (!opened || !board)
        return;
    // Lowered before the conversion, so a repeated call finds nothing left to do.
    opened = false;
    board->convertCandy(pos, drawSpecial(), kGiftScore, false);
}
