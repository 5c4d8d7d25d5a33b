#pragma once
// Marble under a cell: layered; the ground piece over it is told when its last layer goes.

#include "board/BottomCandySprite.h"

class GroundCandySprite;

class MarbleCandySprite : public BottomCandySprite {
public:
    ENG_CREATE_FUNC(MarbleCandySprite)

    GroundCandySprite* ground = nullptr; // the ground piece over it

    using CandySprite::destroy;
    bool initWithKind(const CandyKind& kind, Board* board) override;
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
};
