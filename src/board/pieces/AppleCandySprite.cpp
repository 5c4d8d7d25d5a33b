/*
 * Sends a hit through the apple's covers first, then asks again whether one is left. If so, the
 * apple stays and the hit ends there.
 */
#include "board/pieces/AppleCandySprite.h"

#include "board/pieces/PieceReactions.h"
#include "engine/render/Sprite.h"

void AppleCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                               ExplosionReason cause)
{
    destroyTop(uid, reason, score, spreadGrass, cause);
    if (hasTop()) {
        processDelayedDestroy();
        return;
    }
    playPieceSound(19);
    // A body that is null or no sprite just skips the picture change.
    if (auto* picture = dynamic_cast<eng::Sprite*>(body))
        picture->setSpriteFrame("images/game/candy/apple.png");
    // Uncovered now: the base routine takes the apple with this very hit.
    CandySprite::destroy(uid, reason, score, spreadGrass, ExplosionReason::Match);
}
