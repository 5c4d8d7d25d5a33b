#include "board/pieces/LampCandySprite.h"

float LampCandySprite::destroyByFunction(int, ExplosionReason reason, bool, bool)
{
    return reason == ExplosionReason::Sweep ? 0.45f : -1.f;
}
