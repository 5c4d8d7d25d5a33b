#pragma once
// A gift box: a layered obstacle that leaves a random special behind.

#include "board/CandySprite.h"

class GiftboxCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(GiftboxCandySprite)

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;
    void onAfterDestroy() override;

    // The special a gift leaves, drawn by its weight.
    static ConvertType drawSpecial();

private:
    // Its last layer was hit: the special comes when the box has left the cell. A box taken away
    // without a hit (a conversion of its cell) leaves nothing.
    bool opened = false;
};
