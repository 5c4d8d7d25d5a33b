#pragma once
// A chain over a piece: locks moves and swaps.

#include "board/TopCandySprite.h"

class TiedCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(TiedCandySprite)
};
