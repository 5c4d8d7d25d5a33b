#include "board/pieces/PearCandySprite.h"
