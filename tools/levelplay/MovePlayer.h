#pragma once
// MovePlayer: plays a level's moves headless at 60 frames a second through the real board layer
// and the engine's touch dispatcher, as a player would: once the board waits for a move it puts a
// finger down on a piece and moves it half a cell (a swipe), or taps a special twice (the arming
// tap, then the firing tap). It plays the move search's best move, the tutorial's move while a
// step asks for one, or the moves it is given; it closes the tutorial steps that ask for no move
// and skips a bonus phase that has stalled. It plays until the level ends, and may be asked to
// play on after a continue. The autoplayer and the full-flow driver both play through it.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "common/IntVec2.h"

class Level;
class MatchGameLayer;
class PlaySession;

// One move: a swipe from a cell to its neighbour, or a tap (`to` equal to `from`); level-wide.
struct PlannedMove {
    pro::IntVec2 from;
    pro::IntVec2 to;
    bool isTap() const { return from == to; }
};

// Where the JSON lines go, one at a time, without their line break.
using LineSink = std::function<void(const std::string&)>;

struct RunOptions {
    int seed = 1;
    bool scripted = false;          // play `moves` and nothing else
    std::vector<PlannedMove> moves;
    bool trace = false;             // one JSON line per event on stdout
    long maxFrames = 108000;        // 30 minutes of play
    LineSink out;                   // the trace's lines; stdout when unset
};

class MovePlayer {
public:
    MovePlayer(const RunOptions& options, PlaySession& session, const LineSink& out);
    ~MovePlayer();
    MovePlayer(const MovePlayer&) = delete;
    MovePlayer& operator=(const MovePlayer&) = delete;

    // Plays until the level ends, the moves given run out or the frames do; answers the result:
    // won, lost (the level's loss waits for an answer, or it was given up), stuck (the board did
    // not come to rest in time) or open (the moves given ran out). After a loss that play goes on
    // from (a continue), it may be called again.
    std::string play();

    int movesTaken() const;
    // Frames stepped by every play so far.
    long frames = 0;

    // Whether the board and the layer wait for nothing: no piece busy, no collection pending, no
    // animation running, the board quiet.
    static bool isSettled(const MatchGameLayer* layer);

private:
    enum class Stage { Waiting, Gesture, Settling, Finishing };
    class Watch;

    void step();
    void closeMove();
    void skipStalledBonus();
    bool dismissStep();
    bool chooseMove(PlannedMove& move);
    void planGesture(const PlannedMove& move);

    const RunOptions& _options;
    PlaySession& _session;
    std::unique_ptr<Watch> _watch;
    Stage _stage = Stage::Waiting;
    std::deque<std::function<void()>> _gesture;
    PlannedMove _move;
    bool _dismissing = false; // the gesture under way closes a tutorial step: no move
    int _dismissTries = 0;
    size_t _next = 0;
    long _finishingSince = 0;
    int _bonusRemain = -1;
    long _bonusSince = 0;
};
