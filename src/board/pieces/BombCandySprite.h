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

    // Blasts from a level-wide (row, col), used by combinations, planes and boosters too; each
    // answers the removal delay of the piece that fires it. The reason and needsTarget are
    // carried for them: the blasts hit with their own reasons.
    // The 5 by 5 square without its corners.
    static float destroyBomb(int row, int col, Board* board, int uid, ExplosionReason reason,
                             bool needsTarget, bool spreadGrass);
    // Two bombs: the 5 by 5 square and the three middle cells beyond each side.
    static float destroyBigBomb(int row, int col, Board* board, int uid, ExplosionReason reason,
                                bool needsTarget, bool spreadGrass);
    // A line and a bomb: three rows, then three columns (or the other way round), from the
    // board layer so that they outlive the piece.
    static float destroyBombLinearH(int row, int col, Board* board, int uid, ExplosionReason reason,
                                    bool needsTarget, bool spreadGrass);
    static float destroyBombLinearV(int row, int col, Board* board, int uid, ExplosionReason reason,
                                    bool needsTarget, bool spreadGrass);
    // A piece carrying a linear bomb function fires it (counted as a bomb); answers the removal
    // delay.
    static float fireLinearBomb(CandySprite* piece, int uid, bool spreadGrass);
};
