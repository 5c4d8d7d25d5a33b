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

    // The column blast from a level-wide (row, col); combinations, planes and boosters use it too.
    // The reason and needsTarget are carried for them: the blast hits with its own reasons.
    // Answers the removal delay of a vertical piece.
    static float destroyVertically(int row, int col, Board* board, int uid, ExplosionReason reason,
                                   bool needsTarget, bool spreadGrass);
};
