#pragma once
// The horizontal line special: clears its row.

#include "board/CandySprite.h"

class HorizontalCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(HorizontalCandySprite)

    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // The row blast from a level-wide (row, col), as VerticalCandySprite::destroyVertically is
    // the column's. Answers the removal delay of a horizontal piece.
    static float destroyHorizontally(int row, int col, Board* board, int uid, ExplosionReason reason,
                                     bool needsTarget, bool spreadGrass);
};
