#include "board/pieces/ColorCandySprite.h"
