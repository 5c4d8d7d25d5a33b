#pragma once
// AutoPlayer: plays one level headless at 60 frames a second in its level scene on a fresh
// install, its moves played by the move player (tools/levelplay) through the real board layer
// and the engine's touch dispatcher, and tells how the level ended.

#include <string>

#include "MovePlayer.h"

// A level to play: a map level, a challenge level or a level file.
struct LevelSpec {
    enum class Kind { Map, Challenge, File };
    std::string name; // as the command line gave it
    Kind kind = Kind::Map;
    int index = 0;    // the level number (a file's number when its name is one, else 0)
    std::string path; // a level file's path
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
