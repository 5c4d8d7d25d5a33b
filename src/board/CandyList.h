#pragma once
// CandyList: one group of pieces that explode together (a match, a special combination or a
// single activation). Every group takes a fresh id from one counter, and every member is hit
// with it, so a piece tells two hits of one blast from two blasts.

#include "board/CandyDefs.h"
#include "common/List.h"

class CandySprite;

class CandyList {
public:
    // Below 1, the capacity is 8.
    explicit CandyList(int capacity = 8);

    // The next id (the first is 1), and the last one given.
    static int generateUid();
    static int getLastUid();

    // Sets `grass` when some member's cell has Grass below it.
    void calcBottomGrassFlag();
    // The same from two pieces only (either may be null).
    void calcBottomGrassFlag(CandySprite* a, CandySprite* b);

    int uid;
    bool byUser = false;
    ExplosionReason reason = ExplosionReason::Match;
    int dir = 0; // pro::Direction of the swap that made a special combination
    ConvertType shape = ConvertType::None;
    pro::List<CandySprite*> members; // the match centre first
    bool grass = false;

private:
    static int _lastUid;
};
