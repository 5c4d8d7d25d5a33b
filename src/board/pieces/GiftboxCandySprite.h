#pragma once
// A gift box: a layered obstacle that leaves a random special behind.

#include "board/CandySprite.h"

class GiftboxCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(GiftboxCandySprite)

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
};
