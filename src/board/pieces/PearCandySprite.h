#pragma once
// A pear: released by a pear platter and flown to the pear goal at once.

#include "board/CandySprite.h"

class PearCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(PearCandySprite)
};
