#include "board/pieces/AppleCandySprite.h"
