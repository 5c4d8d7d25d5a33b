#include "board/pieces/DropCandySprite.h"
