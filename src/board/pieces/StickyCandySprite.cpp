#include "board/pieces/StickyCandySprite.h"
