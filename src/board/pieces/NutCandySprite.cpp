#include "board/pieces/NutCandySprite.h"

#include "board/pieces/PieceReactions.h"

float NutCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    // Each layer cracks with a sound of its own: 30 + the layers left, down to 31.
    static constexpr LayeredHit kHit{.effect = "effects/explode_nut%d.csb",
                                     .effectOnLastLayer = true,
                                     .peelSound = 30,
                                     .soundAddsLayers = true,
                                     .lastSound = 31,
                                     .peelConsumesHit = true,
                                     .removalDelay = 0.1f};
    return reactToLayeredHit(this, kHit);
}
