#include "board/pieces/SculptureCandySprite.h"
