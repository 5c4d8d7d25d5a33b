#pragma once
// The soak: N levels in a row on the saved game on disk, with the player killed (SIGKILL) at a
// random frame every K levels and started again on the same folder.
//
// A supervising parent forks the player (a FlowDriver) and reads what it reports over a pipe as
// it goes: its level lines, the coins as it counts them, the grant or spend in flight, the top
// level and the stars it saw. The parent draws where the next kill falls: in the K-th level
// after each start, at a frame drawn from the mean level's length (a level shorter than that
// carries the kill into the next); one kill in three then waits for coins in flight, a few
// frames into their flight. There the player reports the clock and waits; the parent kills it, reads the saved game from the file and checks it whole: the top level never goes back,
// stars never drop, the coins are what was counted, and a grant or spend in flight at the kill is
// either in the file (and counted from then on) or not (still owed, so the player may be offered
// it again); a grant that was in may never come again. Then it starts the player again on the
// folder, its clock a minute on, with what was counted.
//
// Besides the level lines, one line per kill:
//
//   {"kill":1,"played":5,"frame":1830,"top":6,"coins":1261,"in_flight":"win:5","landed":1}
//
// and a last line with the totals of the whole soak (the driver's, with kills, in_flight,
// landed and owed).

#include "FlowOptions.h"
#include "MovePlayer.h"

// Answers the exit status: 0, or 1 with the reason on stderr.
int runSoak(const FlowOptions& options, const LineSink& out);
