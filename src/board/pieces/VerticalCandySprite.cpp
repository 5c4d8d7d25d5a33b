#include "board/pieces/VerticalCandySprite.h"

float VerticalCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    switch (function) {
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::Cross: return 0.2f;
    case CandyFunction::BombLinearH:
    case CandyFunction::BombLinearV: return 1.3f;
    default: return 1.f / 3.f;
    }
}
