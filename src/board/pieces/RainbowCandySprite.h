#pragma once
// The rainbow special: destroys or converts every piece of one colour; two rainbows clear the
// whole board.

#include "board/CandySprite.h"

class RainbowCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(RainbowCandySprite)

    CandyColorValue targetColor = CandyColor::None; // the colour it clears; None: it chooses

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // From a level-wide (row, col): streaks fly to every piece of the colour (chosen when None),
    // which is destroyed, or with a Bomb, Plane or line function first converted into that special.
    // Answers the removal delay of a rainbow.
    static float destroyRainbow(int row, int col, Board* board, CandyFunction function, CandyColorValue color,
                                int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass);
    // Two rainbows: every piece of the board goes, the nearest first.
    static float destroyBigRainbow(int row, int col, Board* board, int uid, ExplosionReason reason,
                                   bool needsTarget, bool spreadGrass);
    // The colour with the most pieces a rainbow can take; when the second has 5 or more too, one
    // of the two at random.
    static CandyColorValue chooseColor(Board* board);
};
