#include "board/pieces/ShutterCandySprite.h"
