#pragma once
// A pear platter (two by two): every hit releases one of its eight pears towards the pear goal.

#include "board/BigCandySprite.h"

class PearPlatterCandySprite : public BigCandySprite {
public:
    ENG_CREATE_FUNC(PearPlatterCandySprite)

    int pears = 8;

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
};
