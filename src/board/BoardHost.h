#pragma once
// The piece vocabulary (CandyKind, CellInfo, the id tables, the game-state flags) is used from model/.
//
// BoardHost: what the board and its pieces ask of the layer that shows them. The board sits
// below the level's layer (play/), so it declares here what it needs and the layer implements
// it; the board never includes a header of play/. The plain fields are the layer's shared state
// that pieces read and write directly (among them the level scene, BoardScene); the pure virtual
// calls are its services.

#include <functional>

#include "board/CandyDefs.h"
#include "common/IntVec2.h"
#include "common/List.h"
#include "engine/core/Types.h"

namespace eng {
class Action;
class Node;
} // namespace eng

class Board;
class BoardObserver;
class BoardScene;
class CandySprite;
class Cell;
class Level;
class SpawnManager;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // ---- shared state, read and written directly by the board and the pieces ----
    Level* level = nullptr;                 // the level in play; not owned
    SpawnManager* spawnManager = nullptr;   // the piece, effect and label pools
    float boardScale = 1.f;                 // scale of the whole board
    float pieceScale = 1.f;                 // boardScale + 0.02: every piece and effect
    eng::Size cellSize = gMatchDefCellSize; // one cell in board-root space
    eng::Vec2 boardOrigin;                  // centre of cell (0, 0) in board-root space
    eng::Node* effectLayer = nullptr;       // effects over the pieces; pieces add their own here
    int pendingAnimations = 0; // piece animations (a flying plane, a rolling shutter) the turn waits for
    int turnScore = 0;         // score of the current turn (not grown while a booster runs)
    int comboCount = 0;        // cascade counter of the current turn
    int turnIndex = 0;         // turns started so far; selects the tutorial step
    bool boosterRunning = false;
    BoardScene* scene = nullptr; // the level scene the board is played in; null in none
    BoardObserver* observer = nullptr; // traces hits and conversions when set; not owned

    // The layer as a node: timed steps that must outlive a piece run on it.
    virtual eng::Node* getHostNode() = 0;

    // ---- geometry (board-root space; global (row, column)) ----
    eng::Vec2 getCellCenter(int row, int col) const
    {
        return {boardOrigin.x + cellSize.width * static_cast<float>(col),
                boardOrigin.y - cellSize.height * static_cast<float>(row)};
    }
    eng::Vec2 getCellCenter(const pro::IntVec2& pos) const { return getCellCenter(pos.x, pos.y); }
    // The centre of a piece of `size` (rows, columns) whose top-left cell is (row, col).
    eng::Vec2 getCandyCenter(int row, int col, const pro::IntVec2& size) const
    {
        const float rows = static_cast<float>(size.x > 0 ? size.x : 1);
        const float cols = static_cast<float>(size.y > 0 ? size.y : 1);
        return {boardOrigin.x + cellSize.width * (static_cast<float>(col) + (cols - 1.f) / 2.f),
                boardOrigin.y - cellSize.height * (static_cast<float>(row) + (rows - 1.f) / 2.f)};
    }
    // A cell's centre in world space.
    virtual eng::Vec2 getCellWorldPos(const pro::IntVec2& pos) = 0;
    // The centre of a board section's window.
    virtual eng::Vec2 getBoardCenterPos(Board* board) = 0;

    // ---- cells and pieces of the sections that are not being played (the layer's pools) ----
    virtual Cell* getCell(int row, int col) = 0;
    virtual CandySprite* getCandy(int row, int col) = 0;
    virtual CandySprite* getBottomCandy(int row, int col) = 0;
    virtual CandySprite* getGroundCandy(int row, int col) = 0;
    // Appends every pooled cover at the cell, lowest first; answers how many.
    virtual int getTopCandies(int row, int col, pro::List<CandySprite*>& out) = 0;
    virtual CandySprite* getTopCandy(int row, int col, CandyTypeValue type) = 0;

    // ---- placing pieces: each new piece comes from the pools; null when the kind has no piece.
    // A null board keeps the piece in the layer's pools (level building, other sections). ----
    virtual CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    // Shows a piece that the caller keeps track of itself, centred at (row, col).
    virtual void addChildCandy(int row, int col, CandySprite* piece, Board* board) = 0;
    // Gives a cover back to the cover layer at its own cell (after it travelled with a piece).
    virtual void addTopCandy(CandySprite* piece) = 0;

    // ---- effects (positions in board-root space; scales are multiplied by pieceScale) ----
    // Plays a layout once on the effect layer: the named animation when the layout has it,
    // else its whole timeline; at the end `done` (when set) gets the node, then it is removed.
    virtual eng::Node* showEffect(const char* file, const char* anim, const eng::Vec2& pos, float scale,
                                  const std::function<void(eng::Node*)>& done, int z) = 0;
    virtual eng::Node* showEffect(const char* file, const char* anim, const eng::Vec2& pos, float rotation,
                                  float scale, const std::function<void(eng::Node*)>& done, int z) = 0;
    // Places a ready node on the effect layer and runs `action` on it (when given).
    virtual void showEffect(eng::Node* node, const eng::Vec2& pos, float rotation, float scale,
                            eng::Action* action, int z) = 0;
    // The same under the pieces.
    virtual void showBelowEffect(eng::Node* node, const eng::Vec2& pos, float rotation, float scale,
                                 eng::Action* action, int z) = 0;
    // A screen-wide message layout (its own position), played once.
    virtual void showStaticEffect(const char* file, const char* anim, const std::function<void()>& done) = 0;
    // Adds the score to the level and floats it up from `pos`; nothing below 1.
    virtual void showScoreLabel(int score, const eng::Vec2& pos, CandyColorValue color) = 0;
};
