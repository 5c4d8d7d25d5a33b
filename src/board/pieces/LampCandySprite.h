#pragma once
// A lamp: lit by hits (its value, 1 when lit); all lamps go together once every one is lit.

#include "board/CandySprite.h"

class LampCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(LampCandySprite)

    // Every lamp starts unlit.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
