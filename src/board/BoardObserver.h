#pragma once
// BoardObserver: a watch on the board for tools that trace play (the autoplayer, tests). The
// board layer holds at most one (BoardHost::observer); the board, its pieces and the layer's input
// report to it and never depend on it, so leaving it null changes nothing.

#include "board/CandyDefs.h"
#include "common/IntVec2.h"

class CandySprite;

class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    // A hit reached the piece's own reaction (covers and pieces alike; the piece's position and
    // kind are as they were when it was hit). `delay` is the removal delay the piece answered:
    // 0 or more it is going, below 0 it survived.
    virtual void onCandyHit(const CandySprite& piece, int uid, ExplosionReason reason, int score, float delay)
    {
        (void)piece, (void)uid, (void)reason, (void)score, (void)delay;
    }
    // A conversion put a new special on its cell.
    virtual void onCandyConverted(const CandySprite& special, ConvertType type, int score)
    {
        (void)special, (void)type, (void)score;
    }
    // The board layer took a move of the player: a swipe from `from` to its neighbour `to`, or a
    // tap on `from` (then `to` is `from`), with the result it acted on: the swap's code (below 0
    // refused, 0 the bump, above 0 played), 1 for a special fired by its second tap.
    virtual void onMove(const pro::IntVec2& from, const pro::IntVec2& to, int result)
    {
        (void)from, (void)to, (void)result;
    }
};
