#pragma once
// The bomb special: clears the cells around it in two rings.

#include "board/CandySprite.h"

class BombCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(BombCandySprite)

    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
