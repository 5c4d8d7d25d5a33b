#include "board/pieces/OilCandySprite.h"

#include "board/pieces/PieceReactions.h"

int OilCandySprite::_explodedCount = 0;

void OilCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason)
{
    ++_explodedCount; // any oil removed keeps every oil from spreading at the next turn start
    playPieceSound(8);
    CandySprite::destroy(uid, reason, score, spreadGrass, ExplosionReason::Match);
}
