/*
 * Peels one layer per hit while more than one is left; the last one reports to the linked ground
 * piece and goes on to the normal removal.
 */
#include "board/pieces/MarbleCandySprite.h"

#include "board/pieces/GroundCandySprite.h"
#include "board/pieces/PieceReactions.h"

bool MarbleCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    ground = nullptr;
    return BottomCandySprite::initWithKind(newKind, newBoard);
}

void MarbleCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                ExplosionReason cause)
{
    if (kind.value > 1) {
        peelLayer(this);
        processDelayedDestroy();
        playPieceSound(30);
        return;
    }
    // A further hit during the removal must not get past here, or it would repeat the sound and
    // the removal.
    if (destroying)
        return;
    if (ground)
        ground->notifyCoverDeath(this);
    ground = nullptr;
    playPieceSound(29);
    CandySprite::destroy(uid, reason, score, spreadGrass, cause);
}
