#pragma once
// BoardObserver: a watch on the board for tools that trace play (the autoplayer, tests). The
// board layer holds at most one (BoardHost::observer); the board and its pieces report to it and
// never depend on it, so leaving it null changes nothing.

#include "board/CandyDefs.h"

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
};
