#pragma once
// A pear platter (two by two): every hit on any of its cells releases one of its eight pears
// towards the pear goal; with the last pear gone the platter goes.

#include "board/BigCandySprite.h"

class PearPlatterCandySprite : public BigCandySprite {
public:
    ENG_CREATE_FUNC(PearPlatterCandySprite)

    static constexpr int kPears = 8;
    int pears = kPears;

    using CandySprite::destroy;
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;

private:
    // On the master: one pear leaves.
    void releasePear();
};
