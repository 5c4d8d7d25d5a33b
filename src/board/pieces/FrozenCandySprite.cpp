/*
 * Adds the ice's layer count to its cell's cover locks on attach and subtracts the count it holds
 * at detach; hits go through the inherited layer handling.
 */
#include "board/pieces/FrozenCandySprite.h"

#include "board/Cell.h"

void FrozenCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                ExplosionReason cause)
{
    takeLayerHit(uid, reason, score, spreadGrass, cause);
}

void FrozenCandySprite::onAttach()
{
    if (Cell* cell = getCell())
        cell->addCoverLocks(kind.type, kind.value);
}

void FrozenCandySprite::onDetach()
{
    if (Cell* cell = getCell())
        cell->addCoverLocks(kind.type, -kind.value);
}
