#pragma once
// The plane special: blasts the cells next to it, then flies to a target cell and strikes it.

#include "board/CandySprite.h"

class PlaneCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(PlaneCandySprite)

    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
