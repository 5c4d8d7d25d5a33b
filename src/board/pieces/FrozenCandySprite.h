#pragma once
// Ice over a piece: locks swaps; it travels with its piece when the piece falls.

#include "board/TopCandySprite.h"

class FrozenCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(FrozenCandySprite)

    using CandySprite::destroy;
    bool isMovable() const override { return true; }
    bool isBottomCoverable() const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
    // Its layers lock swaps on the cell it lies on.
    void onAttach() override;
    void onDetach() override;
};
