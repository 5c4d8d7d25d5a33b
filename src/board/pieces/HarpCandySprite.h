#pragma once
// A harp: never goes away; every hit plays it, and each play sends a music note towards the music
// goal. Hits that come while it plays are queued and played one after the other; the board
// layer's running-animation count holds the turn open until the last play has ended.

#include "board/CandySprite.h"

class HarpCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(HarpCandySprite)

    int lastUid = -1;     // hit id of the last hit
    int queuedPlays = 0;  // notes still to emit
    bool playing = false;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    void playMusic();

private:
    void emitNote();
};
