#pragma once
// An apple: hit by every neighbour hit, and the only main piece a plane's diagonals reach. Its
// covers take a hit first; the hit that takes the last cover off takes the apple too.

#include "board/CandySprite.h"

class AppleCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(AppleCandySprite)

    using CandySprite::destroy;
    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
};
