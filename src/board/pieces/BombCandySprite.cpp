#include "board/pieces/BombCandySprite.h"

float BombCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    switch (function) {
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::BigBomb: return 0.5f;
    case CandyFunction::BombLinearH:
    case CandyFunction::BombLinearV: return 1.3f;
    default: return 2.f / 9.f;
    }
}
