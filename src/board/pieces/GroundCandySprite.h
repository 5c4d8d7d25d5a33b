#pragma once
// A ground piece (an envelope of 1 by 1 up to 4 by 3 cells) over marbles; collected when the last marble
// under it is gone. Its variant is the kind's value.

#include "board/CandySprite.h"

class GroundCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(GroundCandySprite)

    int marbleCount = 0; // marbles linked to it

    pro::IntVec2 getCandySize() const override;
    // Links the marbles under its footprint to it.
    void onEnterBoard(Board* board) override;
    void updateImage() override;

    // A marble under it went; the last one sets off the collection.
    void notifyCoverDeath(CandySprite* marble);

private:
    // The envelope pops on the effect layer, then flies to the ground goal.
    void collect();
};
