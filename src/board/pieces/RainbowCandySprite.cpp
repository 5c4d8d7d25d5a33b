#include "board/pieces/RainbowCandySprite.h"

float RainbowCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    switch (function) {
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::BigRainbow: return 2.5f;
    default: return 0.5f;
    }
}
