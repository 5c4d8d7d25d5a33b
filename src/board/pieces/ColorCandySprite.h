#pragma once
// The plain coloured piece the player matches; its removal by a match, a line or a rainbow hits its four
// neighbours.

#include "board/CandySprite.h"

class ColorCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(ColorCandySprite)

    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    bool isConveyable() const override { return true; }
    bool initWithKind(const CandyKind& kind, Board* board) override;
    // A rainbow's hit shows a burst of the piece's colour under it; a piece that does not fly to
    // a goal shrinks away.
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
};
