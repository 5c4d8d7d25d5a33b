/*
 * Hands out group ids from one static counter, raised before use, and works out the grass flag,
 * which both forms of calcBottomGrassFlag can set but never clear.
 */
#include "board/CandyList.h"

#include "board/CandySprite.h"

int CandyList::_lastUid = 0;

CandyList::CandyList(int capacity) : uid(generateUid()), members(capacity < 1 ? 8 : capacity) {}

int CandyList::generateUid() { return ++_lastUid; }

int CandyList::getLastUid() { return _lastUid; }

void CandyList::calcBottomGrassFlag()
{
    // Null members are skipped, and the first grass found ends the search.
    for (CandySprite* member : members) {
        if (member && member->getBottomGrassFlag()) {
            grass = true;
            return;
        }
    }
}

void CandyList::calcBottomGrassFlag(CandySprite* a, CandySprite* b)
{
    if ((a && a->getBottomGrassFlag()) || (b && b->getBottomGrassFlag()))
        grass = true;
}
