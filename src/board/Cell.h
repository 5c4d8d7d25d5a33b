#pragma once
// Cell: one cell of the level map at run time: what the level file says of it, its links to the
// board that holds it, to portals and to its spawner, the lock counters the covers raise, and
// the decoration nodes the layer made for it (frame, walls, markers).

#include <string>

#include "common/Direction.h"
#include "common/List.h"
#include "model/LevelCells.h"

namespace eng {
class Node;
}

class Board;
class BoardHost;
class CandySource;
class CandySprite;

class Cell : public CellInfo {
public:
    explicit Cell(const CellInfo& info);
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    // Stops and drops the decoration nodes, so that no delayed hit outlives the cell.
    virtual ~Cell();

    BoardHost* layer = nullptr;     // the board layer that owns the cell
    Board* board = nullptr;         // the board whose grid holds it while that board is enabled
    Cell* portalOutCell = nullptr;  // on a portal entrance: its exit
    Cell* portalInCell = nullptr;   // on a portal exit: its entrance
    bool isSource = false;          // new pieces enter the board here
    CandySource* source = nullptr;  // the spawner of a source cell; owned by the layer
    int matchLock = 0;              // above 0: the piece here takes no part in matches
    int moveLock = 0;               // above 0: it cannot fall or be taken away
    int swapLock = 0;               // above 0: it cannot be swapped
    int pickLock = 0;               // above 0: the cell is left out of random picks
    // Decoration nodes, retained by the cell (first = the cell frame of a playable cell).
    pro::List<eng::Node*> nodes{8};
    float targetPriority;           // the plane's working score; set before each use
    int borderMask = 0;             // frame mask worked out when the level was built

    // The main piece here: from the board when attached, else from the layer's pools.
    CandySprite* getCandy() const;
    // A wall below (the top wall of the cell below) or to the right (the left wall of the cell
    // to the right); each counts only while that cell exists and is playable.
    bool hasBottomWall() const;
    bool hasRightWall() const;
    bool hasTopWall() const { return (walls & pro::Direction::UP) != 0; }
    bool hasLeftWall() const { return (walls & pro::Direction::LEFT) != 0; }
    // All four locks are at most 0: random picks may take the cell.
    bool isFree() const { return matchLock <= 0 && moveLock <= 0 && swapLock <= 0 && pickLock <= 0; }
    // The frame mask: a bit for every neighbour that is missing or not playable (0 when this cell
    // is not playable). Neighbours come from the cell's own board, else from the layer.
    int calcBorder(Board* unused = nullptr) const;
    // The cell next to this one, found as calcBorder finds neighbours.
    Cell* getNeighbor(int dRow, int dCol) const;

    // ---- decoration nodes ----
    // Takes a reference on the node and appends it.
    void addNode(eng::Node* node);
    // Drops the node from the list (its reference too); the caller has detached it or will.
    void removeNode(eng::Node* node);
    eng::Node* findNode(const std::string& name) const;
    void setVisible(bool visible);
    bool isShown() const;

    // ---- on and off a board ----
    void setEnabled(bool enabled);
    void onEnterBoard(Board* board);
    void onExitBoard();

    // ---- blasts reaching the cell itself ----
    // After `delay`, hits the bottom (unless uid is -1) and the walls of the mask (unless 0);
    // ignored while the cell is hidden.
    void destroyDelay(float delay, int uid, bool spreadGrass, pro::TDirection walls);
    void destroyBottom(int uid, bool spreadGrass);
    void destroyWalls(pro::TDirection walls);
    // Attached, with Grass below.
    bool getBottomGrassFlag() const;

    // ---- the locks covers hold ----
    // Raises (n above 0) or lowers (below 0) the locks a cover of that type holds on the cell:
    // a chain the move and swap locks, ice the swap lock, a sticky mass the match, move and swap
    // locks, each by its layers; a shutter segment all four, by one.
    void addCoverLocks(CandyTypeValue coverType, int n);

private:
    bool computeIsSource() const;
};
