#pragma once
// A segment of a roll-up shutter over a column of cells: hits go to the group's tail, which rolls the
// shutter up one cell per hit id.

#include "board/TopCandySprite.h"
#include "common/List.h"

class ShutterCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(ShutterCandySprite)

    ShutterCandySprite* tail = nullptr;        // the group's bottom segment; hits go to it
    pro::List<ShutterCandySprite*> segments{8}; // on the tail: the segments, top to bottom
    bool rolling = false;                      // a roll-up is running
    int queuedHits = 0;                        // hits that came during a roll-up
    pro::List<int> hitIds{8};                  // hit ids already taken

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
};
