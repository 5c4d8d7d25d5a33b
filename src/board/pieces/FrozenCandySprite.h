#pragma once
// Ice over a piece: locks swaps; it travels with its piece when the piece falls.

#include "board/TopCandySprite.h"

class FrozenCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(FrozenCandySprite)

    bool isMovable() const override { return true; }
    bool isBottomCoverable() const override { return true; }
};
