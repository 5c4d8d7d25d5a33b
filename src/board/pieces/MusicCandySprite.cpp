#include "board/pieces/MusicCandySprite.h"
