/*
 * Answers for one grid cell: what lies in and around it, whether new pieces appear there, which
 * cover locks hold it, and what a blast does to its bottom piece and walls. Lookups go through the
 * board while one is set and otherwise, for pieces and neighbouring cells, through the layer.
 * Entering a board sets the pointer before the cell is enabled, because the source test reads the
 * board; leaving clears both. A delayed blast waits as an action on the cell's first decoration
 * node, then passes to destroyBottom and destroyWalls. The cell holds a reference to each
 * decoration node until it is removed or the cell is destroyed.
 */
#include "board/Cell.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/CandySprite.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "model/AchievementManager.h"
#include "model/Level.h"

namespace {

constexpr int kWallSound = 15;

// Diagonal and zero values fail, as does a mix of directions, so the callers can rely on a single
// step along a row or column.
bool isStraight(int gravity)
{
    return gravity == pro::Direction::UP || gravity == pro::Direction::LEFT || gravity == pro::Direction::DOWN ||
           gravity == pro::Direction::RIGHT;
}

// The two diagonal neighbours on the gravity side, as (row, column) steps.
void diagonalsOf(int gravity, pro::IntVec2& a, pro::IntVec2& b)
{
    // Gravity names the side pieces arrive from, not the side they fall to. For a cell at (5, 3)
    // with gravity UP the two neighbours are (4, 2) and (4, 4).
    switch (gravity) {
    case pro::Direction::UP: a = {-1, -1}, b = {-1, 1}; break;
    case pro::Direction::LEFT: a = {-1, -1}, b = {1, -1}; break;
    case pro::Direction::DOWN: a = {1, -1}, b = {1, 1}; break;
    default: a = {-1, 1}, b = {1, 1}; break; // right
    }
}

} // namespace

Cell::Cell(const CellInfo& info) : CellInfo(info) {}

// cleanup stops the node's actions first, as a pending blast from destroyDelay holds a pointer to
// this cell. The release matches the retain in addNode.
Cell::~Cell()
{
    for (eng::Node* node : nodes) {
        node->cleanup();
        node->removeFromParentAndCleanup(true);
        node->release();
    }
}

CandySprite* Cell::getCandy() const
{
    if (board)
        return board->getCandyGlobal(row, col);
    return layer ? layer->getCandy(row, col) : nullptr;
}

Cell* Cell::getNeighbor(int dRow, int dCol) const
{
    if (board)
        return board->getCellGlobal(row + dRow, col + dCol);
    return layer ? layer->getCell(row + dRow, col + dCol) : nullptr;
}

// A cell stores only its top and left walls, so the bottom wall of (2, 3) is the top wall of (3,
// 3), and its right wall is the left wall of (2, 4). A neighbour that is missing or not playable
// gives no wall.
bool Cell::hasBottomWall() const
{
    const Cell* below = getNeighbor(1, 0);
    return below && below->playable && below->hasTopWall();
}

bool Cell::hasRightWall() const
{
    const Cell* right = getNeighbor(0, 1);
    return right && right->playable && right->hasLeftWall();
}

// Bits are set where the playable area ends: a playable cell with no playable neighbours gets all
// eight, one in the middle of the field gets 0. A cell that is not playable also gets 0 and so has
// no edge.
int Cell::calcBorder(Board*) const
{
    if (!playable)
        return 0;
    static constexpr int kBits[8] = {pro::Direction8::UP,        pro::Direction8::LEFT,      pro::Direction8::DOWN,
                                     pro::Direction8::RIGHT,     pro::Direction8::UP_LEFT,   pro::Direction8::DOWN_LEFT,
                                     pro::Direction8::DOWN_RIGHT, pro::Direction8::UP_RIGHT};
    int mask = 0;
    for (int bit : kBits) {
        const pro::IntVec2 step = pro::directionStep(bit);
        const Cell* next = getNeighbor(step.x, step.y);
        if (!next || !next->playable)
            mask |= bit;
    }
    return mask;
}

// ---- decoration nodes -----------------------------------------------------------------------

void Cell::addNode(eng::Node* node)
{
    if (!node)
        return;
    // The cell's own reference keeps the pointer in the list valid even after the node has left
    // its parent.
    node->retain();
    nodes.add(node);
}

void Cell::removeNode(eng::Node* node)
{
    // Releases only a node that was in the list, so passing an unknown one cannot drop a reference
    // the cell never took.
    if (nodes.remove(node))
        node->release();
}

eng::Node* Cell::findNode(const std::string& name) const
{
    for (eng::Node* node : nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}

void Cell::setVisible(bool visible)
{
    for (eng::Node* node : nodes)
        node->setVisible(visible);
}

// setVisible treats all nodes alike, so the first stands for the rest. A cell without nodes counts
// as hidden.
bool Cell::isShown() const { return nodes.count > 0 && nodes[0]->isVisible(); }

// ---- on and off a board ---------------------------------------------------------------------

void Cell::setEnabled(bool enabled)
{
    setVisible(enabled);
    isSource = false;
    if (enabled)
        isSource = computeIsSource();
}

void Cell::onEnterBoard(Board* newBoard)
{
    // Must come before setEnabled: with a null board computeIsSource answers false for a cell
    // without generator kinds.
    board = newBoard;
    setEnabled(true);
}

void Cell::onExitBoard()
{
    setVisible(false);
    isSource = false;
    board = nullptr;
}

// Cells with generator kinds are sources whatever else holds. For the others the way upstream
// decides: with gravity UP in row 2, pass-through holes in rows 1 and 0 and the window starting at
// row 0, the walk reaches row -1 and the cell is a source.
bool Cell::computeIsSource() const
{
    if (getGenKindCount() >= 1)
        return true;
    // A cell with a portal exit gets its pieces from the portal, so it must not create its own as
    // well.
    if (!playable || portalOut > 0 || !isStraight(gravity) || !board)
        return false;
    const pro::IntVec2 step = pro::directionStep(gravity);
    // Up the flow through pass-through holes: leaving the window makes this cell a source.
    pro::IntVec2 at{row + step.x, col + step.y};
    for (;;) {
        if (!board->isInsideGlobal(at.x, at.y))
            return true;
        const Cell* next = board->getCellGlobal(at);
        if (!next || next->playable || !next->passThrough)
            break;
        at = at + step;
    }
    const Cell* adjacent = board->getCellGlobal(row + step.x, col + step.y);
    if (adjacent && (adjacent->playable || adjacent->passThrough))
        return false; // pieces arrive through it
    // A solid hole upstream: a source unless pieces can slide in diagonally.
    pro::IntVec2 a, b;
    // With gravity UP at (5, 3) and a solid hole at (4, 3), a playable cell at (4, 2) or (4, 4) is
    // enough to feed this one, and it is no source.
    diagonalsOf(gravity, a, b);
    for (const pro::IntVec2& d : {a, b}) {
        const Cell* side = board->getCellGlobal(row + d.x, col + d.y);
        if (side && side->playable)
            return false;
    }
    return true;
}

// ---- blasts reaching the cell ---------------------------------------------------------------

void Cell::destroyDelay(float delay, int uid, bool spreadGrass, pro::TDirection wallMask)
{
    // Also guarantees that nodes[0] exists for the action below.
    if (!isShown())
        return;
    // The action runs on a node the cell owns: when the cell goes, its nodes' actions stop.
    nodes[0]->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                              eng::CallFunc::create([this, uid, spreadGrass, wallMask] {
                                                  // A uid of -1 marks a blast that concerns the walls
                                                  // only, and a wallMask of 0 one that leaves them
                                                  // alone.
                                                  if (uid != -1)
                                                      destroyBottom(uid, spreadGrass);
                                                  if (wallMask != 0)
                                                      destroyWalls(wallMask);
                                              })));
}

// Works from the top down: a shielding piece or cover ends the hit, then an existing bottom piece
// takes it, and only an empty bottom layer can receive new grass.
void Cell::destroyBottom(int uid, bool spreadGrass)
{
    if (!board)
        return;
    CandySprite* piece = board->getCandyGlobal(row, col);
    // A piece already being destroyed no longer shields, so the blast that removes it can reach
    // the bottom in the same pass.
    if (piece && piece->isBottomCoverable() && !piece->destroying)
        return;
    for (CandySprite* cover : board->getTopCandiesGlobal(row, col))
        if (cover->isBottomCoverable())
            return;
    if (CandySprite* bottom = board->getBottomCandyGlobal(row, col)) {
        // Grass is not hit but still ends the call, so a spreading blast never lays or counts it
        // twice on one cell.
        if (bottom->kind.type != CandyType::Grass)
            bottom->destroy(uid, ExplosionReason::Match, 0, false, ExplosionReason::Match);
        return;
    }
    if (!spreadGrass || !layer)
        return;
    const CandyKind grass{CandyType::Grass, CandyColor::None, 0, 0};
    // New grass is reported to the level and the achievements only here, after the checks above,
    // so each report stands for a grass piece really added.
    layer->addNewBottomCandy(row, col, grass, board);
    if (board->level)
        board->level->onCandyAcquired(grass);
    AchievementManager::getInstance()->onCandySpawn(grass);
}

// Only the cell's own two walls can go. A mask of UP and DOWN removes the top wall; the lower one
// belongs to the cell below, which needs its own call with UP.
void Cell::destroyWalls(pro::TDirection wallMask)
{
    struct Side {
        int bit;
        const char* node;
        const char* effect;
    };
    static const Side kSides[2] = {
        {pro::Direction::UP, "top_wall", "effects/explode_wall_top.csb"},
        {pro::Direction::LEFT, "left_wall", "effects/explode_wall_left.csb"},
    };
    bool removed = false;
    for (const Side& side : kSides) {
        if (!(wallMask & side.bit))
            continue;
        eng::Node* wall = findNode(side.node);
        // No node means no such wall is left, so a repeated hit shows no second effect and plays
        // no sound.
        if (!wall)
            continue;
        if (layer)
            layer->showEffect(side.effect, nullptr, layer->getCellCenter(row, col), kArtScale, nullptr, 0);
        // Has to precede removeNode, which gives up the cell's reference and may free the wall.
        wall->removeFromParentAndCleanup(true);
        removeNode(wall);
        walls &= ~side.bit;
        removed = true;
    }
    // One sound even when both walls break together.
    if (removed)
        pro::SoundManager::playEffectSound(kWallSound);
}

bool Cell::getBottomGrassFlag() const
{
    if (!board)
        return false;
    const CandySprite* bottom = board->getBottomCandyGlobal(row, col);
    return bottom && bottom->kind.type == CandyType::Grass;
}

// ---- cover locks ------------------------------------------------------------------------------

void Cell::addCoverLocks(CandyTypeValue coverType, int n)
{
    // The locks are counters, so covers can overlap: Frozen and Tied with n = 1 each bring
    // swapLock to 2, and taking Tied back with -1 leaves 1, still locked. Each addition must be
    // undone with the same type and the negated n. Types not listed lock nothing.
    switch (coverType) {
    case CandyType::Frozen: swapLock += n; break;
    case CandyType::Sticky:
        matchLock += n;
        moveLock += n;
        swapLock += n;
        break;
    case CandyType::Tied:
        moveLock += n;
        swapLock += n;
        break;
    case CandyType::Shutter:
        matchLock += n;
        moveLock += n;
        swapLock += n;
        pickLock += n;
        break;
    default: break;
    }
}
