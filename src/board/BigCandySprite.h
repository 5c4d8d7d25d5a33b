#pragma once
// BigCandySprite: the base of the two-by-two pieces. Each of the four cells holds an instance of
// its own; the top-left one is the master (its master is itself), the others point to it, and
// hits on any instance reach the master.

#include "board/CandySprite.h"

class BigCandySprite : public CandySprite {
public:
    BigCandySprite* master = nullptr;

    bool initWithKind(const CandyKind& kind, Board* board) override
    {
        master = nullptr;
        return CandySprite::initWithKind(kind, board);
    }
    pro::IntVec2 getCandySize() const override { return {2, 2}; }
    bool isBottomCoverable() const override { return true; }

    bool isMaster() const { return master == this; }
    BigCandySprite* getMaster() const { return master; }
    void setMaster(BigCandySprite* piece) { master = piece; }

    // Removes the instances of the master's four cells at once, without counting them.
    void destroyBig();

protected:
    // A hit on a part goes on to the master. True when this instance has nothing more to do
    // with it: it is not the master (its own pending hit is counted down), has none, or is
    // already going.
    bool passHitToMaster(int uid, ExplosionReason reason, int score, bool spreadGrass);
};
