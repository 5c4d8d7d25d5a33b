#include "board/pieces/NutCandySprite.h"
