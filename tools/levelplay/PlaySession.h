#pragma once
// PlaySession: a level being played, as the move player sees it: its board layer, how the level
// stands, the bonus phase's skip button and the frame that moves the game on.

class Level;
class MatchGameLayer;

class PlaySession {
public:
    virtual ~PlaySession() = default;

    // The board layer; null once the level has been left.
    virtual MatchGameLayer* layer() = 0;
    virtual Level* level() = 0;
    // The level was won and its bonus phase is over.
    virtual bool won() = 0;
    // The level was lost (and given up, or waits for the player's answer to its loss).
    virtual bool lost() = 0;
    virtual void skipBonus() = 0;
    // Runs one frame of 1/60 s; the input posted before it arrives in it.
    virtual void stepFrame();
};
