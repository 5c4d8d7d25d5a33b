#pragma once
// Grass under a cell: never removed; it grows where a grass-spreading hit reaches a bare cell.

#include "board/BottomCandySprite.h"

class GrassCandySprite : public BottomCandySprite {
public:
    ENG_CREATE_FUNC(GrassCandySprite)

    bool isExplodable() const override { return false; }
};
