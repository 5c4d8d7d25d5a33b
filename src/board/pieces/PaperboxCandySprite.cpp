#include "board/pieces/PaperboxCandySprite.h"
