#include "board/pieces/MarbleCandySprite.h"
