#include "board/pieces/TiedCandySprite.h"
