#pragma once
// A drop: never removed by a hit; it leaves the board at drop-exit cells.

#include "board/CandySprite.h"

class DropCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(DropCandySprite)

    bool isExplodable() const override { return false; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
};
