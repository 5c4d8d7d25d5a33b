#pragma once
// An apple: hit by every neighbour hit, and the only main piece a plane's diagonals reach.

#include "board/CandySprite.h"

class AppleCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(AppleCandySprite)

    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
};
