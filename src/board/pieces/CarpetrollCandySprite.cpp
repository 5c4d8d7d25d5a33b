#include "board/pieces/CarpetrollCandySprite.h"

float CarpetrollCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    return 0.3f;
}
