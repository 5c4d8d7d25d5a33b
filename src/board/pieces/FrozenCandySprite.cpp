#include "board/pieces/FrozenCandySprite.h"
