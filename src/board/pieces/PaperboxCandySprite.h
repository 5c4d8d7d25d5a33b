#pragma once
// A paper box: a layered obstacle hit by neighbouring matches; shields the cell's bottom.

#include "board/CandySprite.h"

class PaperboxCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(PaperboxCandySprite)

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
