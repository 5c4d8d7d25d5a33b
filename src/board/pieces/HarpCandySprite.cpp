#include "board/pieces/HarpCandySprite.h"

float HarpCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    return -1.f;
}
