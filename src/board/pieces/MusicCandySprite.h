#pragma once
// A music note: emitted by a harp and flown to the music goal at once.

#include "board/CandySprite.h"

class MusicCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(MusicCandySprite)
};
