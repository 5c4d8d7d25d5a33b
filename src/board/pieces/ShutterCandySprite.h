#pragma once
// A segment of a roll-up shutter over a column of cells: hits go to the group's tail, which rolls the
// shutter up one cell per hit id. While a segment lies on a cell it holds all four of its locks.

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

    using CandySprite::destroy;
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
    // Shows its cell's piece of the pattern, so that neighbouring segments continue it.
    void onEnterBoard(Board* board) override;
    void onDetach() override;

    // Joins the group of that tail; only the tail shows the shutter's bottom edge.
    void setTail(ShutterCandySprite* groupTail);

private:
    ShutterCandySprite* groupTail() { return tail ? tail : this; }
    void rollUp();
    // The top segment has rolled away: the others lie one row higher.
    void endRollUp(ShutterCandySprite* top);
    // The last segment rolls into the box.
    void rollAway();
    void takeQueuedHit();
};
