#include "board/pieces/PearPlatterCandySprite.h"
