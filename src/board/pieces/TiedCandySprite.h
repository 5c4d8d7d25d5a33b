#pragma once
// A chain over a piece: locks moves and swaps, and shields the cell's bottom.

#include "board/TopCandySprite.h"

class TiedCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(TiedCandySprite)

    using CandySprite::destroy;
    // Like every cover, a chain keeps hits away from the bottom piece of its cell.
    bool isBottomCoverable() const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
};
