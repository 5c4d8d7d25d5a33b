#include "board/pieces/BubbleCandySprite.h"

#include "board/pieces/PieceReactions.h"

int BubbleCandySprite::_explodedCount = 0;

float BubbleCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    playPieceSound(23);
    ++_explodedCount; // a popped bubble keeps the others from spreading at the next turn
    return 0.1f;
}
