#pragma once
// Marble under a cell: layered; the ground piece over it is told when its last layer goes.

#include "board/BottomCandySprite.h"

class GroundCandySprite;

class MarbleCandySprite : public BottomCandySprite {
public:
    ENG_CREATE_FUNC(MarbleCandySprite)

    GroundCandySprite* ground = nullptr; // the ground piece over it
};
