#pragma once
// TopCandySprite: the base of the covers that lie over a cell's main piece (chain, ice, sticky
// mass, shutter segment). Attaching to and detaching from a cell is where a cover adds or takes
// back its share of the cell's locks.

#include "board/CandySprite.h"

class TopCandySprite : public CandySprite {
public:
    virtual void onAttach() {}
    virtual void onDetach() {}
};
