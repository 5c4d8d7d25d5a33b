#include "board/pieces/GiftboxCandySprite.h"
