#pragma once
// A drop baker (two by two): every fourth hit throws a drop onto the board, once or twice in all;
// after its last drop it shrinks away.
//
// A thrown drop flies to a cell it reserves in a list shared by every baker: the first row from
// the top with a free cell that is empty or holds a plain or timebomb piece. The list outlives the
// bakers and the level, so the level's start empties it (clearReservedDropTargets).

#include "board/BigCandySprite.h"
#include "common/IntVec2.h"
#include "common/List.h"

class BoardHost;

class DropbakerCandySprite : public BigCandySprite {
public:
    ENG_CREATE_FUNC(DropbakerCandySprite)

    eng::Node* led1 = nullptr;
    eng::Node* led2 = nullptr;
    eng::Node* dropNode = nullptr; // where a thrown drop starts
    int steps = 0;                 // hits counted towards the next drop
    int dropsLeft = 1;             // 2 when the kind's value is 5
    int queuedHits = 0;            // hits that came during a step animation
    pro::List<int> hitIds{8};      // hit ids already counted
    bool stepping = false;

    using CandySprite::destroy;
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;

    // On the master: going, or every remaining step already queued.
    bool isDestroying() const;
    // Throws a drop from the baker to the first free cell from the top.
    void generateDrop();

    // Cells that a thrown drop is flying to.
    static pro::List<pro::IntVec2>& reservedDropTargets();
    // Forgets every reservation: drops still flying belonged to a level that is gone.
    static void clearReservedDropTargets();

private:
    void startStep();
    void endStep();
};
