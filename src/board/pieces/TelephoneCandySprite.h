#pragma once
// A telephone: only hit while active; the board re-chooses the active ones every turn.

#include "board/CandySprite.h"

class Board;

class TelephoneCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(TelephoneCandySprite)

    bool active = false;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodable() const override { return active; }
    bool isExplodableByNeighbor(ExplosionReason cause) const override
    {
        return (active && cause == ExplosionReason::Match) || cause == ExplosionReason::Rainbow;
    }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    void setActive(bool on);
    // Chooses the active telephones of the board anew: one to three, the ones that were active
    // switched off first.
    static void onNewTurn(Board* board);
};
