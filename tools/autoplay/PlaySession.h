#pragma once
// PlaySession: a level opened for the autoplayer: its board layer, how the level stands, and the
// bonus phase's skip button.

#include <memory>
#include <string>

class Level;
class MatchGameLayer;

class PlaySession {
public:
    virtual ~PlaySession() = default;

    // Opens the level on a fresh running scene and starts it; null with the reason when the
    // board layer cannot show it.
    static std::unique_ptr<PlaySession> open(Level& level, std::string& reason);

    // The board layer; null once the level has been left.
    virtual MatchGameLayer* layer() = 0;
    virtual Level* level() = 0;
    // The level was won and its bonus phase is over.
    virtual bool won() = 0;
    // The level was lost (and given up).
    virtual bool lost() = 0;
    virtual void skipBonus() = 0;
};
