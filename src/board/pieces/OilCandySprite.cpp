#include "board/pieces/OilCandySprite.h"

int OilCandySprite::_explodedCount = 0;
