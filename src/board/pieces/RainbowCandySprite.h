#pragma once
// The rainbow special: destroys or converts every piece of one colour.

#include "board/CandySprite.h"

class RainbowCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(RainbowCandySprite)

    CandyColorValue targetColor = CandyColor::None; // the colour it clears

    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
