#include "board/pieces/BubbleCandySprite.h"

int BubbleCandySprite::_explodedCount = 0;
