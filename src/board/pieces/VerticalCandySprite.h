#pragma once
// The vertical line special: clears its column.

#include "board/CandySprite.h"

class VerticalCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(VerticalCandySprite)

    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
