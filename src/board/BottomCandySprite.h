#pragma once
// BottomCandySprite: the base of the pieces under a cell's main piece (grass, oil, marble), hit
// only through their cell.

#include "board/CandySprite.h"

class BottomCandySprite : public CandySprite {};
