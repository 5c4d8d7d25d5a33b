#pragma once
// A plain piece with a turn countdown (its value); the level is lost when it reaches 0.

#include "board/pieces/ColorCandySprite.h"

class TimebombCandySprite : public ColorCandySprite {
public:
    ENG_CREATE_FUNC(TimebombCandySprite)

    eng::Node* timeText = nullptr; // the picture's text node "time"

    // Shows the timebomb picture of its colour and its count.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    // Its colour's explosion, then the plain piece's reaction.
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // Once per turn: a count above 0 drops by one; answers whether it is still above 0. A count
    // at 0 stays there.
    bool updateTime();
    // Ticks the picture over to the count; from 3 on it pulses, and at 0 it bangs and the level
    // is lost (Level::failed), the board held busy until then.
    void updateText();

private:
    void showCount();
};
