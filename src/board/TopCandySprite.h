#pragma once
// TopCandySprite: the base of the covers that lie over a cell's main piece (chain, ice, sticky
// mass, shutter segment). Attaching to and detaching from a cell is where a cover adds or takes
// back its share of the cell's locks.

#include "board/CandySprite.h"

class TopCandySprite : public CandySprite {
public:
    virtual void onAttach() {}
    virtual void onDetach() {}

protected:
    // A hit on a layered cover (chain, ice, sticky mass): its effect and sound, one layer of its
    // locks off the cell; the last layer then goes at once through the base hit routine, any
    // other comes off.
    void takeLayerHit(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause);
};
