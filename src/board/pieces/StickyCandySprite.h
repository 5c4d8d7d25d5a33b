#pragma once
// A sticky mass over a piece: locks matches, moves and swaps; hit by every neighbour hit. Its
// picture is a border body; thicker masses show an inner layer, and a thin one over an apple shows
// the apple through it.

#include "board/TopCandySprite.h"

class StickyCandySprite : public TopCandySprite {
public:
    ENG_CREATE_FUNC(StickyCandySprite)

    using CandySprite::destroy;
    bool isExplodableByNeighbor(ExplosionReason) const override { return true; }
    bool isBottomCoverable() const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause) override;
    void onEnterBoard(Board* board) override;
    void updateImage() override;

private:
    void showAppleBelow();
};
