/*
 * Hands every hit to the shared layered reaction, giving it only this piece's effect pattern, its
 * peel and last-layer sounds and its removal delay.
 */
#include "board/pieces/SculptureCandySprite.h"

#include "board/pieces/PieceReactions.h"

float SculptureCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    static constexpr LayeredHit kHit{.effect = "effects/explode_sculpture%d.csb",
                                     .peelSound = 30,
                                     .lastSound = 29,
                                     .peelConsumesHit = true,
                                     .removalDelay = 0.1f};
    return reactToLayeredHit(this, kHit);
}
