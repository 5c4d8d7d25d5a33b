#include "board/pieces/DropbakerCandySprite.h"

bool DropbakerCandySprite::isDestroying() const
{
    return destroying || queuedHits >= dropsLeft * 4 - steps;
}
