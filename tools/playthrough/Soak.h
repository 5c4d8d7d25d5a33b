#pragma once
// The soak: N levels in a row on the saved game on disk, the player killed at a random frame
// every K levels and started again on the same folder (Soak.cpp).

#include "FlowOptions.h"
#include "MovePlayer.h"

// Answers the exit status: 0, or 1 with the reason on stderr.
int runSoak(const FlowOptions& options, const LineSink& out);
