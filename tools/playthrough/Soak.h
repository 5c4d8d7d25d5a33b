#pragma once
// The soak: N levels in a row on the saved game on disk, with the player killed (SIGKILL) at a
// random frame every K levels and started again on the same folder.
//
// A supervising parent forks the player (a FlowDriver) and reads what it reports over a pipe as
// it goes: its level lines, the coins as it counts them, the grant or spend in flight, the top
// level and the stars it saw. The parent draws where the next kill falls: in the K-th level
// after each start, at a frame drawn from the mean level's length (a level shorter than that
// carries the kill into the next); one kill in three then waits for coins in flight, a few
// frames into their flight or the frame they come in. There, after the frame's work and before
// it tells what that did, the player reports the clock and waits; the parent kills it, reads the
// saved game from the file and checks it whole (SaveCheck): the top level never goes back, stars
// never drop, the coins are what was counted, and a grant or spend in flight at the kill is
// either in the file (and counted from then on; that grant may never come again) or not (still
// owed: the player may be offered it again, or, like a win's coins, not). Then it starts the
// player again on the folder, its clock a minute on, with what was counted.
//
// Besides the level lines, one line per kill:
//
//   {"kill":1,"played":9,"frame":3143,"top":11,"coins":1711,"in_flight":"win:10 of 71","landed":1}
//
// (the levels played whole before it, its frame in the level it fell in, the saved top level and
// coins, and what was in flight, if anything, and whether it was in), and a last line with the
// totals of the whole soak: the driver's, with kills, in_flight, landed and owed. A level won in
// a killed play has no line of its own. The soak ends once N levels are played, or every level
// is passed.

#include "FlowOptions.h"
#include "MovePlayer.h"

// Answers the exit status: 0, or 1 with the reason on stderr.
int runSoak(const FlowOptions& options, const LineSink& out);
