#pragma once
// A nut: a layered obstacle that falls like a plain piece.

#include "board/CandySprite.h"

class NutCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(NutCandySprite)

    bool isMovable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
