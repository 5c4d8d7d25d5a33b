#include "board/pieces/BlockerCandySprite.h"

#include "board/pieces/PieceReactions.h"

float BlockerCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    // The last layer goes at once: a line blast that stopped here sees the cell free.
    static constexpr LayeredHit kHit{.effect = "effects/explode_blocker%d.csb",
                                     .effectOnLastLayer = true,
                                     .peelSound = 41,
                                     .lastSound = 40,
                                     .removalDelay = 0.f};
    return reactToLayeredHit(this, kHit);
}
