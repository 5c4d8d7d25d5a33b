#pragma once
// Oil under a cell: one layer; oil spreads at a turn start when none was removed in the turn.

#include "board/BottomCandySprite.h"

class OilCandySprite : public BottomCandySprite {
public:
    ENG_CREATE_FUNC(OilCandySprite)

    // Oil removed during the current turn.
    static int _explodedCount;

    using CandySprite::destroy;
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
};
