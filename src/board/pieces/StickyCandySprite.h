#pragma once
// A sticky mass over a piece: locks matches, moves and swaps; hit by every neighbour hit.

#include "board/TopCandySprite.h"

class StickyCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(StickyCandySprite)

    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
    bool isBottomCoverable() const override { return true; }
};
