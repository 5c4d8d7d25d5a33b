#include "board/pieces/PlaneCandySprite.h"

float PlaneCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    switch (function) {
    case CandyFunction::Consumed: return 0.f;
    case CandyFunction::BigPlane: return 0.5f;
    default: return 1.f;
    }
}
