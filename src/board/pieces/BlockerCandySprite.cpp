#include "board/pieces/BlockerCandySprite.h"

float BlockerCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    return 0.f;
}
