#pragma once
// AutoPlayer: plays one level headless at 60 frames a second through the real board layer and
// the engine's touch dispatcher, as a player would: once the board waits for a move it puts a
// finger down on a piece and moves it half a cell (a swipe), or taps a special twice (the arming
// tap, then the firing tap). It plays the move search's best move, the tutorial's move while a
// step asks for one, or the moves it is given, and tells how the level ended.

#include <functional>
#include <string>
#include <vector>

#include "common/IntVec2.h"

// A level to play: a map level, a challenge level or a level file.
struct LevelSpec {
    enum class Kind { Map, Challenge, File };
    std::string name; // as the command line gave it
    Kind kind = Kind::Map;
    int index = 0;    // the level number (a file's number when its name is one, else 0)
    std::string path; // a level file's path
};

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

struct RunResult {
    std::string result; // won, lost, stuck, open, error
    std::string reason; // why a level could not be played
    int moves = 0;      // moves the board layer took
    int score = 0;
    int stars = 0;
    long frames = 0;
    double cpuMs = 0.0;
};

class AutoPlayer {
public:
    RunResult run(const LevelSpec& spec, const RunOptions& options);
};

// The last line of a run: level, seed, result, then moves, score, stars, frames and cpu_ms, or
// the reason of an error.
std::string resultLine(const LevelSpec& spec, int seed, const RunResult& result);
