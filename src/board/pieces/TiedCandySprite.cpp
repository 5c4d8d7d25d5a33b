/*
 * Passes each hit unchanged to the inherited layer handling.
 */
#include "board/pieces/TiedCandySprite.h"

void TiedCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                              ExplosionReason cause)
{
    takeLayerHit(uid, reason, score, spreadGrass, cause);
}
