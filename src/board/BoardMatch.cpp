// Match detection and swaps.

#include "board/Board.h"

void Board::swapCandiesInternal(const pro::IntVec2& a, const pro::IntVec2& b)
{
    if (!isInsideGlobal(a.x, a.y) || !isInsideGlobal(b.x, b.y))
        return;
    CandySprite* first = getCandyGlobal(a);
    CandySprite* second = getCandyGlobal(b);
    setCandyGlobal(a.x, a.y, second);
    setCandyGlobal(b.x, b.y, first);
    if (first)
        first->pos = b;
    if (second)
        second->pos = a;
}

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b)
{
    if (a && b)
        swapCandiesInternal(pro::IntVec2(a->pos), pro::IntVec2(b->pos));
}
