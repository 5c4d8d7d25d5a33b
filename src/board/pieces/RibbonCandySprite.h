#pragma once
// A ribbon: linked to the ribbons next to it; a linked group goes together.

#include "board/CandySprite.h"

class RibbonCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(RibbonCandySprite)

    CandySprite* fellows[4] = {};  // linked ribbon above, below, left and right
    eng::Node* connectors[4] = {}; // connector pictures of the up, down, left and right links

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
};
