#pragma once
// What the special pieces' blasts share: the hits they schedule on pieces and on cells, the line
// walk of the line pieces, the rings of the bombs and planes with the walls inside them, the
// nudges that sway the pieces around a blast, and effects whose end starts the next step.
//
// A blast never removes a piece itself: it schedules delayed hits so that its front travels
// outwards. Every hit a blast schedules goes through here, and a watcher (a test, or a tool that
// replays a level) may see each one as it is made.

#include <functional>
#include <span>

#include "board/CandyDefs.h"
#include "common/Direction.h"
#include "common/IntVec2.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}

class Board;
class BoardHost;
class CandySprite;
class Cell;
class Level;

// Entries of Level::activeElems: the specials fired during the level.
enum class FiredSpecial : int { Line = 0, Bomb = 1, Rainbow = 2, RainbowPair = 3, Plane = 4 };

// One hit that a blast scheduled.
struct BlastHit {
    enum class Target {
        Piece, // CandySprite::destroyDelay (or destroy at once when the delay is 0)
        Cell, // Cell::destroyDelay: the bottom, then the walls of the mask
        Walls, // Cell::destroyWalls at once
        Bottom, // Cell::destroyBottom at once
    };
    Target target = Target::Piece;
    pro::IntVec2 pos; // level-wide cell
    float delay = 0.f; // seconds after the blast
    ExplosionReason reason = ExplosionReason::Match; // of a piece hit
    bool grass = false;
    int walls = 0; // of a cell or wall hit
};

class Blasts {
public:
    using Watcher = std::function<void(const BlastHit&)>;
    static constexpr float kColumnDelay = 1.f / 3.f; // the first cell of a column blast is hit after this
    static constexpr float kRowDelay = 0.2f; // and of a row blast
    // One watcher at a time; an empty one stops watching.
    static void setWatcher(Watcher watcher);

    // ---- the hits, each told to the watcher ----
    static void hitPieceLater(CandySprite* piece, float delay, int uid, ExplosionReason reason, bool grass,
                              ExplosionReason cause);
    static void hitPieceNow(CandySprite* piece, int uid, ExplosionReason reason, bool grass,
                            ExplosionReason cause);
    static void hitCellLater(Cell* cell, float delay, int uid, bool grass, pro::TDirection walls);
    static void breakWalls(Cell* cell, pro::TDirection walls);
    static void hitBottomNow(Cell* cell, int uid, bool grass);

    // ---- where blasts reach ----
    // The cell at a level-wide position when it lies inside the board, exists and is playable.
    static Cell* playedCell(Board* board, int row, int col);
    // The sides of the cell at `offset` from a blast's centre whose neighbour also lies in the
    // blast (the centre and `area`): removing those walls removes exactly the walls inside it.
    static pro::TDirection insideWalls(std::span<const pro::IntVec2> area, const pro::IntVec2& offset);
    // Each cell of `ring` around (row, col) that lies inside the board: its main piece gets an
    // area hit after `delay`, and a playable cell a cell hit with its inside walls.
    static void hitRing(int row, int col, Board* board, std::span<const pro::IntVec2> ring,
                        std::span<const pro::IntVec2> area, float delay, int uid, bool grass);
    // A column (vertical) or row blast from (row, col) outwards: towards the top (left) first,
    // stopping before an uncovered blocker, then towards the bottom (right), hitting the blocker's
    // cell before it stops.
    static void lineBlast(int row, int col, Board* board, int uid, bool spreadGrass, bool vertical);

    // What a line piece does when it fires, by its function (Consumed, Cross, a linear bomb, or
    // its own line); `vertical` for a column piece. Answers its removal delay.
    static float fireLine(CandySprite* piece, bool vertical, int uid, ExplosionReason reason, bool grass);
    static void countFired(Level* level, FiredSpecial which);

    // ---- nudges ----
    // The piece at a level-wide position that a blast may sway: on a playable cell without a
    // move lock, and movable; null otherwise.
    static CandySprite* nudgeable(Board* board, int row, int col);
    // Sways the piece's picture by `offset` (board space) and back after `delay`.
    static void nudge(CandySprite* piece, const eng::Vec2& offset, float delay);
    // Sways the pieces around (row, col) (rows and columns within reach, dr² + dc² at most
    // `maxSquare`) away from it, by L² / `divisor` / D, after (D / L - 2) x 0.06 + `base` seconds,
    // D being a piece's distance and L the cell's diagonal.
    static void nudgeAround(Board* board, int row, int col, int rowReach, int colReach, int maxSquare,
                            float divisor, float base);

    // ---- effects ----
    // Plays a layout once on the effect layer; `then` gets its node at its end, or null at once
    // when the layout cannot be shown, so that the step after it always comes.
    static void playThen(BoardHost* host, const char* file, const eng::Vec2& pos, float rotation, float scale,
                         std::function<void(eng::Node*)> then);
};
