#pragma once
// A drop baker (two by two): every fourth hit throws a drop onto the board, once or twice in all.

#include "board/BigCandySprite.h"
#include "common/List.h"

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

    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }

    // On the master: going, or every remaining step already queued.
    bool isDestroying() const;
};
