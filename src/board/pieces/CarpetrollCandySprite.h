#pragma once
// A carpet roll: layered; its last layer unrolls a carpet that grows grass.

#include "board/CandySprite.h"

class CarpetrollCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(CarpetrollCandySprite)

    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
