#pragma once
// A harp: never goes away; every hit emits a music note towards the music goal.

#include "board/CandySprite.h"

class HarpCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(HarpCandySprite)

    int lastUid = -1;     // hit id of the last hit
    int queuedPlays = 0;  // notes still to emit
    bool playing = false;

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
