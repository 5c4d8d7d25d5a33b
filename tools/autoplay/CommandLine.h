#pragma once
// The autoplayer's command line and the runs it asks for:
//
//   autoplay [--seed S] [--seeds N] [--moves LIST] [--trace] [--max-frames F] LEVEL...

#include <string>
#include <vector>

#include "AutoPlayer.h"

struct AutoplayOptions {
    int seed = 1;
    int seeds = 1;
    RunOptions run;
    std::vector<LevelSpec> levels;
};

// False with the problem when the arguments (argv[1] on) are not a valid command line.
bool parseCommandLine(int argc, const char* const* argv, AutoplayOptions& options, std::string& problem);
// "r,c>r,c r,c ...": swipes between neighbours and taps.
bool parseMoves(const std::string& text, std::vector<PlannedMove>& moves, std::string& problem);
// Every shipped level: the map levels of the level list, then the challenge files in a row.
void addAllLevels(std::vector<LevelSpec>& levels);
// Plays every level with every seed, each run's lines to `out`; answers the exit status: 1 when
// a level could not be read, else 0.
int playAll(const AutoplayOptions& options, const LineSink& out);
