#pragma once
// A bubble: hit by every neighbour hit; bubbles spread when none was destroyed in a turn.

#include "board/CandySprite.h"

class BubbleCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(BubbleCandySprite)

    // Bubbles destroyed during the current turn.
    static int _explodedCount;

    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
