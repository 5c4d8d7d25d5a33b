#pragma once
// A carpet roll: layered; its last layer unrolls a carpet that grows grass.

#include "board/CandySprite.h"

class CarpetrollCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(CarpetrollCandySprite)

    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // Unrolls a carpet from the cell (global) in the four directions: every cell it reaches is
    // hit with grass spreading, and the carpet rolls it meets unroll in turn. Answers the delay
    // after which the roll itself goes.
    static float destroySpread(int row, int col, Board* board, int uid);
};
