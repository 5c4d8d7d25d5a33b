#pragma once
// A sculpture: a layered obstacle that shields the cell's bottom.

#include "board/CandySprite.h"

class SculptureCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(SculptureCandySprite)

    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
