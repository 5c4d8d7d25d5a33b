#pragma once
// The full-flow driver's command line:
//
//   playthrough [--seed S] [--levels N] [--data DIR] [--kill-every K]

#include <string>

struct FlowOptions {
    int seed = 1;
    int levels = 10; // level plays in all (a retry is a play of its own)
    std::string data; // the writable folder; a fresh one that goes at the end when empty
    int killEvery = 0; // the soak: killed and started again every K levels (0: no kill)
};

// False with the problem when the arguments (argv[1] on) are not a valid command line.
bool parseFlowOptions(int argc, const char* const* argv, FlowOptions& options, std::string& problem);
