#pragma once
// A blocker: a layered obstacle that falls, is hit by neighbouring matches and stops line blasts.

#include "board/CandySprite.h"

class BlockerCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(BlockerCandySprite)

    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isLinearBlockable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
