/*
 * Describes the box's hits as data and leaves the work to reactToLayeredHit.
 */
#include "board/pieces/PaperboxCandySprite.h"

#include "board/pieces/PieceReactions.h"

float PaperboxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    // The box has two tearing effects: the outer layers share the second.
    static constexpr LayeredHit kHit{.effect = "effects/explode_paperbox%d.csb",
                                     .effectMaxLayers = 2,
                                     .effectOnLastLayer = true,
                                     .peelSound = 21,
                                     .lastSound = 20,
                                     .peelConsumesHit = true,
                                     .removalDelay = 0.1f};
    // A box of three layers shows effects 2, 2 and 1 with sounds 21, 21 and 20; the first two hits
    // answer -1, the third 0.1.
    return reactToLayeredHit(this, kHit);
}
