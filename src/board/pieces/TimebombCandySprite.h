#pragma once
// A plain piece with a turn countdown (its value); the level is lost when it reaches 0.

#include "board/pieces/ColorCandySprite.h"

class TimebombCandySprite : public ColorCandySprite {
public:
    ENG_CREATE_FUNC(TimebombCandySprite)

    eng::Node* timeText = nullptr; // the picture's text node "time"

    // Once per turn: a count above 0 drops by one; answers whether it is still above 0.
    bool updateTime();
    // Shows the count.
    void updateText();
};
