#include "board/pieces/GrassCandySprite.h"
