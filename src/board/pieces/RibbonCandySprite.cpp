#include "board/pieces/RibbonCandySprite.h"
