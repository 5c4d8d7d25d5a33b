// The board layer's view side: its layers and scale, the pools of cells and pieces of the sections
// that are not played, moving a section in and out of play, placing pieces, effects and score
// labels.

#include "play/MatchGameLayer.h"

#include <algorithm>

#include "board/Board.h"
#include "board/PlayOnce.h"
#include "board/CandySource.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "board/SpawnManager.h"
#include "board/pieces/PlaneCandySprite.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "model/GameController.h"
#include "model/Level.h"
#include "play/LevelSceneHost.h"

// Indexed by the number of rows, the next table by the number of columns; the fewer there are, the
// larger the board is drawn. Entry 0 stands for an empty board.
const float gBoardRowScales[kBoardMaxRows + 1] = {0.f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.01f, 1.01f};
const float gBoardColScales[kBoardMaxCols + 1] = {0.f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.01f};

namespace {

template <class T>
T* findAt(const pro::List<T*>& pool, int row, int col)
{
    // In a piece's pos, x is the row and y the column, both counted over the whole level and not
    // within a section.
    for (T* item : pool)
        if (item->pos.x == row && item->pos.y == col)
            return item;
    return nullptr;
}

Cell* findCellAt(const pro::List<Cell*>& pool, int row, int col)
{
    for (Cell* cell : pool)
        if (cell->row == row && cell->col == col)
            return cell;
    return nullptr;
}

template <class T>
T* takeAt(pro::List<T*>& pool, int row, int col)
{
    // Takes the first match out of the pool. Called again for the same place it yields the next
    // one, which is how stacked covers are collected.
    T* item = findAt(pool, row, col);
    if (item)
        pool.remove(item);
    return item;
}

// Moves a node to another parent, its actions kept.
void reparent(eng::Node* node, eng::Node* parent, int z)
{
    if (node->getParent() == parent)
        return;
    // Removal drops the old parent's reference, which may be the last one; this one keeps the node
    // alive until the new parent holds it.
    eng::RefPtr<eng::Node> keep(node);
    if (node->getParent())
        node->removeFromParentAndCleanup(false);
    parent->addChild(node, z);
}

void enterBoard(CandySprite* piece, Board* board)
{
    if (!piece)
        return;
    piece->onEnterBoard(board);
    piece->refresh(false);
}

void exitBoard(CandySprite* piece, pro::List<CandySprite*>& pool)
{
    if (!piece)
        return;
    // Leaves the board before it is pooled. The grid slot is not touched here, so the caller has
    // to clear it.
    piece->onExitBoard();
    pool.add(piece);
}

void showPiece(CandySprite* piece, bool visible, bool onBoard, BoardHost* layer)
{
    if (!piece)
        return;
    piece->setVisible(visible);
    // A hidden piece needs no new look; it gets one when it is shown again.
    if (!visible)
        return;
    if (onBoard)
        piece->refresh(false);
    else
        piece->refreshGlobally(layer);
}

// The layer whose level the pools hold. The same level played again is built by a new layer
// before the old one goes: the old one then leaves the pools' level alone.
const MatchGameLayer* gPoolsLayer = nullptr;

// Bottom pieces that grow in from nothing when added to a section in play; other types appear at
// full size.
constexpr int kGrowingBottomTypes[] = {CandyType::Bubble, CandyType::Grass, CandyType::Oil, CandyType::Sticky};
constexpr float kBottomGrowTime = 0.5f;

} // namespace

MatchGameLayer::MatchGameLayer() = default;

MatchGameLayer::~MatchGameLayer()
{
    // Spawners first (they animate their cell's generator), then the boards, which hand their
    // grid pieces back to the pools, then every cell, in a grid or pooled.
    for (CandySource* source : sources)
        delete source;
    // Cells of sections in play are not in the pool, so both places are gathered into one list.
    // The contains test keeps a cell from being deleted twice.
    pro::List<Cell*> cells(cellPool);
    for (Board* b : boards) {
        for (int r = 0; r < kBoardMaxRows; ++r)
            for (int c = 0; c < kBoardMaxCols; ++c)
                if (b->cells[r][c] && !cells.contains(b->cells[r][c]))
                    cells.add(b->cells[r][c]);
        delete b;
    }
    for (Cell* cell : cells)
        delete cell;
    SpawnManager* pools = SpawnManager::getInstance();
    for (pro::List<CandySprite*>* pool : {&candyPool, &bottomPool, &topPool, &groundPool})
        for (CandySprite* piece : *pool)
            pools->returnCandySprite(piece);
    // Labels still floating belong to the label pool.
    if (scoreLayer) {
        // Works on a copy of the child list, because returning a label may take it out of
        // scoreLayer during the loop.
        const auto labels = scoreLayer->getChildren();
        for (eng::Node* node : labels)
            if (auto* label = dynamic_cast<eng::Label*>(node))
                pools->returnScoreLabel(label);
    }
    if (gPoolsLayer == this) {
        gPoolsLayer = nullptr;
        // The pools may serve another level by now, which must not be cleared.
        if (pools->level == level)
            pools->level = nullptr;
    }
}

// Returns an autoreleased layer, so the caller has to add or retain it. A failed one is not in the
// autorelease pool yet and is deleted directly.
MatchGameLayer* MatchGameLayer::createWithLevel(Level* level, LevelSceneHost* scene)
{
    auto* layer = new MatchGameLayer();
    if (!layer->initWithLevel(level, scene)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MatchGameLayer::initWithLevel(Level* playLevel, LevelSceneHost* scene)
{
    if (!pro::ScaledLayer::init())
        return false;
    if (!playLevel || playLevel->boards.count < 1) {
        eng::log("board layer: the level has no board section to show");
        return false;
    }
    level = playLevel;
    gameScene = scene;
    // The parameter hides the member of the same name, hence the this->; both members refer to the
    // same scene.
    this->scene = scene;
    spawnManager = SpawnManager::getInstance();
    spawnManager->level = level;
    gPoolsLayer = this;
    gameController = GameController::getInstance();
    // Clamped because the counts index the scale tables.
    const int rows = std::clamp(level->getBoardMaxRows(), 0, kBoardMaxRows);
    const int cols = std::clamp(level->getBoardMaxCols(), 0, kBoardMaxCols);
    // The tighter direction decides: 9 rows allow 1.01 and 7 columns 1.1, so the board is drawn at
    // 1.01.
    boardScale = std::min(gBoardRowScales[rows], gBoardColScales[cols]);
    cellSize = gMatchDefCellSize * boardScale;
    // Pieces are drawn slightly larger than the cell scale: 1.03 on a board at 1.01.
    pieceScale = boardScale + 0.02f;
    boardOrigin = eng::Vec2::ZERO;

    boardRoot = eng::Node::create();
    boardRoot->setPosition(boardOrigin);
    addChild(boardRoot);
    struct Slot {
        eng::Node** layer;
        int z;
    };
    // Made in this order; drawn by their z.
    const Slot slots[] = {{&cellLayer, 0},   {&groundLayer, 1},      {&conveyorLayer, 2}, {&wallLayer, 7},
                          {&bottomLayer, 3}, {&belowEffectLayer, 4}, {&candyLayer, 5},    {&topLayer, 6},
                          {&effectLayer, 8}, {&scoreLayer, 9}};
    // So wallLayer, made fourth, still lies above topLayer (7 over 6) and below effectLayer.
    for (const Slot& slot : slots) {
        *slot.layer = eng::Layer::create();
        boardRoot->addChild(*slot.layer, slot.z);
    }
    // Hangs on this layer and not on boardRoot, above everything of the board, so it does not
    // follow boardRoot's position.
    staticEffectLayer = eng::Layer::create();
    addChild(staticEffectLayer, 10);
    staticEffectLayer->setPosition(pro::Util::getLocalPosition(this, eng::Vec2::ZERO));

    // Runs before the turn state below is reset, so values it might put into those fields do not
    // last.
    initLevel();

    phase = MatchPhase::Init;
    startItemsApplied = false;
    hintTimer = lightTimer = 0.f;
    turnIndex = 0;
    moveMade = turnEnding = false;
    turnScore = comboCount = pendingAnimations = 0;
    // Planes of a level left mid-flight never strike: their targets must not bias this one.
    PlaneCandySprite::resetTargetsInFlight();
    boosterRunning = boosterSelectMode = false;
    touchedCandy = tappedCandy = nullptr;
    return true;
}

// ---- board sections -------------------------------------------------------------------------

void MatchGameLayer::enableBoard(Board* b, bool on)
{
    // Asking for the state the section already has must do nothing: a second entry would overwrite
    // the grid with what little the pools still hold and lose its pieces.
    if (!b || on == b->active)
        return;
    const BoardInfo& w = b->info;
    if (on) {
        // Two passes: the grid is filled completely first, so a piece that enters and refreshes in
        // the second pass can find its neighbours already in place.
        for (int r = 0; r < w.rows; ++r) {
            for (int c = 0; c < w.cols; ++c) {
                // The grid counts from the section's corner, the pools over the whole level: with
                // startRow 9, grid row 2 is level row 11.
                const int row = w.startRow + r, col = w.startCol + c;
                Cell* cell = findCellAt(cellPool, row, col);
                if (cell)
                    cellPool.remove(cell);
                b->cells[r][c] = cell;
                b->candies[r][c] = takeAt(candyPool, row, col);
                b->bottomCandies[r][c] = takeAt(bottomPool, row, col);
                pro::List<CandySprite*>& covers = b->topCandies[r][c];
                covers.clear();
                // Repeats until the pool has no cover left for this place; the covers keep the
                // order they had in the pool.
                while (CandySprite* cover = takeAt(topPool, row, col))
                    covers.add(cover);
                b->groundCandies[r][c] = takeAt(groundPool, row, col);
            }
        }
        for (int r = 0; r < w.rows; ++r) {
            for (int c = 0; c < w.cols; ++c) {
                if (Cell* cell = b->cells[r][c]) {
                    cell->onEnterBoard(b);
                    // Spawners exist only while their section is in play; they are made here and
                    // deleted when it leaves.
                    if (cell->isSource) {
                        auto* source = new CandySource();
                        source->initWithCell(cell, b, level);
                        cell->source = source;
                        sources.add(source);
                    }
                }
                enterBoard(b->candies[r][c], b);
                enterBoard(b->bottomCandies[r][c], b);
                for (CandySprite* cover : b->topCandies[r][c])
                    enterBoard(cover, b);
                enterBoard(b->groundCandies[r][c], b);
            }
        }
        b->active = true;
        // Starts from zero, which also drops the count added when the section was last taken out
        // of play.
        b->busyCount = 0;
        return;
    }
    for (int r = 0; r < w.rows; ++r) {
        for (int c = 0; c < w.cols; ++c) {
            if (Cell* cell = b->cells[r][c]) {
                b->cells[r][c] = nullptr;
                cell->onExitBoard();
                cellPool.add(cell);
                if (cell->source) {
                    // Taken off the list before it is deleted, so neither the layer's destructor
                    // nor a walk over the sources meets a dead spawner.
                    sources.remove(cell->source);
                    delete cell->source;
                    cell->source = nullptr;
                }
            }
            exitBoard(b->candies[r][c], candyPool);
            b->candies[r][c] = nullptr;
            exitBoard(b->bottomCandies[r][c], bottomPool);
            b->bottomCandies[r][c] = nullptr;
            for (CandySprite* cover : b->topCandies[r][c])
                exitBoard(cover, topPool);
            // Cleared after the loop, since exitBoard adds to the pool without changing the list
            // being walked.
            b->topCandies[r][c].clear();
            exitBoard(b->groundCandies[r][c], groundPool);
            b->groundCandies[r][c] = nullptr;
        }
    }
    b->active = false;
    b->busyCount += 1; // a section out of play counts as busy
}

void MatchGameLayer::showBoard(Board* b, bool visible)
{
    if (!b)
        return;
    const BoardInfo& w = b->info;
    for (int r = 0; r < w.rows; ++r) {
        for (int c = 0; c < w.cols; ++c) {
            const int row = w.startRow + r, col = w.startCol + c;
            // Works for a section in or out of play: each place is looked up in the grid first
            // and, if its slot is empty, in the pool.
            Cell* cell = b->cells[r][c] ? b->cells[r][c] : getCell(row, col);
            if (cell)
                cell->setVisible(visible);
            if (b->candies[r][c])
                showPiece(b->candies[r][c], visible, true, this);
            else
                showPiece(getCandy(row, col), visible, false, this);
            if (b->bottomCandies[r][c])
                showPiece(b->bottomCandies[r][c], visible, true, this);
            else
                showPiece(getBottomCandy(row, col), visible, false, this);
            if (b->topCandies[r][c].count > 0) {
                for (CandySprite* cover : b->topCandies[r][c])
                    showPiece(cover, visible, true, this);
            } else {
                // Several covers may lie on one cell, so the whole pool is walked instead of
                // stopping at the first match.
                for (CandySprite* cover : topPool)
                    if (cover->pos.x == row && cover->pos.y == col)
                        showPiece(cover, visible, false, this);
            }
            if (b->groundCandies[r][c])
                showPiece(b->groundCandies[r][c], visible, true, this);
            else
                showPiece(getGroundCandy(row, col), visible, false, this);
        }
    }
}

// ---- pools ----------------------------------------------------------------------------------

Cell* MatchGameLayer::getCell(int row, int col) { return findCellAt(cellPool, row, col); }

// Finds pooled pieces only. While a section is in play its pieces are in the Board's grid, and
// this returns null for them; the same holds for the other lookups here.
CandySprite* MatchGameLayer::getCandy(int row, int col) { return findAt(candyPool, row, col); }

CandySprite* MatchGameLayer::getBottomCandy(int row, int col) { return findAt(bottomPool, row, col); }

CandySprite* MatchGameLayer::getGroundCandy(int row, int col) { return findAt(groundPool, row, col); }

// Appends to `out` without clearing it and returns how many were added, not the size of the list.
int MatchGameLayer::getTopCandies(int row, int col, pro::List<CandySprite*>& out)
{
    int added = 0;
    for (CandySprite* cover : topPool) {
        if (cover->pos.x == row && cover->pos.y == col) {
            out.add(cover);
            ++added;
        }
    }
    return added;
}

// A cell may hold several covers of different types; the first of the wanted type is returned.
CandySprite* MatchGameLayer::getTopCandy(int row, int col, CandyTypeValue type)
{
    for (CandySprite* cover : topPool)
        if (cover->pos.x == row && cover->pos.y == col && cover->kind.type == type)
            return cover;
    return nullptr;
}

// ---- geometry -------------------------------------------------------------------------------

eng::Vec2 MatchGameLayer::getCellWorldPos(const pro::IntVec2& pos)
{
    // Cell centres are in cellLayer's coordinates, so that layer does the conversion.
    return cellLayer->convertToWorldSpace(getCellCenter(pos));
}

eng::Vec2 MatchGameLayer::getBoardCenterPos(Board* b)
{
    if (!b)
        return boardOrigin;
    const BoardInfo& w = b->info;
    // The centre lies (cols - 1) / 2 cells from the first column: 4 for 9 columns, 3.5 for 8,
    // which is between two cells. Rows count downwards while y grows upwards, hence the minus
    // below.
    return {boardOrigin.x + cellSize.width * (static_cast<float>(w.startCol) + static_cast<float>(w.cols - 1) / 2.f),
            boardOrigin.y - cellSize.height * (static_cast<float>(w.startRow) + static_cast<float>(w.rows - 1) / 2.f)};
}

// ---- placing pieces -------------------------------------------------------------------------

void MatchGameLayer::placePiece(CandySprite* piece, eng::Node* onLayer, int row, int col)
{
    piece->setPosition(getCandyCenter(row, col, piece->getCandySize()));
    piece->setScale(pieceScale);
    // A piece already on this layer stays as it is; its z order is used only when it changes
    // parents.
    reparent(piece, onLayer, piece->getLocalZOrder());
}

CandySprite* MatchGameLayer::spawnAt(const CandyKind& kind, eng::Node* onLayer, int row, int col)
{
    CandySprite* piece = spawnManager->spawnCandySprite(kind, nullptr);
    if (!piece)
        return nullptr;
    // The pools are searched by pos, so it is set before a caller can store the piece.
    piece->pos = {row, col};
    placePiece(piece, onLayer, row, col);
    return piece;
}

CandySprite* MatchGameLayer::addNewCandy(int row, int col, const CandyKind& kind, Board* b)
{
    if (level)
        level->set_specialElem(kind.type);
    CandySprite* piece = spawnAt(kind, candyLayer, row, col);
    if (!piece)
        return nullptr;
    // Out of play the pool keeps the piece, in play the grid does. A place outside the section
    // gets no grid slot, though the piece is still shown and enters the board.
    if (!b)
        candyPool.add(piece);
    else if (b->isInsideGlobal(row, col))
        b->setCandyGlobal(row, col, piece);
    piece->onEnterBoard(b);
    piece->refresh(true);
    return piece;
}

CandySprite* MatchGameLayer::addNewBottomCandy(int row, int col, const CandyKind& kind, Board* b)
{
    CandySprite* piece = spawnAt(kind, bottomLayer, row, col);
    if (!piece)
        return nullptr;
    if (b)
        b->setBottomCandyGlobal(row, col, piece);
    else
        bottomPool.add(piece);
    // Also called with null for a pooled piece; it is stored first, so the section already holds
    // it when it enters.
    piece->onEnterBoard(b);
    const bool grows = b && std::find(std::begin(kGrowingBottomTypes), std::end(kGrowingBottomTypes), kind.type) !=
                                std::end(kGrowingBottomTypes);
    if (!grows) {
        piece->refresh(true);
        return piece;
    }
    // Overrides the scale set by placePiece. The piece grows to pieceScale in 0.5 s and is
    // refreshed only then.
    piece->setScale(0.f);
    piece->runAction(eng::Sequence::create(eng::ScaleTo::create(kBottomGrowTime, pieceScale),
                                           eng::CallFunc::create([piece] { piece->refresh(true); })));
    return piece;
}

CandySprite* MatchGameLayer::addNewTopCandy(int row, int col, const CandyKind& kind, Board* b)
{
    CandySprite* piece = spawnAt(kind, topLayer, row, col);
    if (!piece)
        return nullptr;
    // Covers are added to a list, so a new one joins those already on the cell instead of
    // replacing them.
    if (b)
        b->addTopCandyGlobal(row, col, piece);
    else
        topPool.add(piece);
    piece->onEnterBoard(b);
    piece->refresh(true);
    return piece;
}

CandySprite* MatchGameLayer::addNewGroundCandy(int row, int col, const CandyKind& kind, Board* b)
{
    CandySprite* piece = spawnAt(kind, groundLayer, row, col);
    if (!piece)
        return nullptr;
    if (b)
        b->setGroundCandyGlobal(row, col, piece);
    else
        groundPool.add(piece);
    piece->onEnterBoard(b);
    return piece;
}

// Takes a piece that exists already and shows it on the candy layer. It writes neither pos nor a
// grid slot or pool here; that is left to the caller.
void MatchGameLayer::addChildCandy(int row, int col, CandySprite* piece, Board* b)
{
    if (!piece)
        return;
    placePiece(piece, candyLayer, row, col);
    piece->onEnterBoard(b);
    piece->refresh(true);
}

void MatchGameLayer::addTopCandy(CandySprite* piece)
{
    if (!piece)
        return;
    // Goes by the piece's own pos, which must be right before the call.
    piece->setPosition(getCellCenter(piece->pos));
    piece->setScale(pieceScale); // it rode on a piece at that piece's scale
    reparent(piece, topLayer, piece->getLocalZOrder());
    piece->refresh(true);
}

// ---- effects --------------------------------------------------------------------------------

eng::Node* MatchGameLayer::playEffectOnce(eng::Node* onLayer, const char* file, const char* anim,
                                          const eng::Vec2& pos, float rotation, float scale,
                                          const std::function<void(eng::Node*)>& done, int z,
                                          const std::function<void(eng::Node*)>& onCreated)
{
    eng::Timeline* timeline = nullptr;
    eng::Node* node = eng::LayoutLoader::createNodeWithTimeline(file ? file : "", &timeline);
    // Without a layout `done` is not called; a caller that waits for the end has to look at the
    // returned null.
    if (!node)
        return nullptr;
    // Runs before the node is placed and has a parent, so a position, rotation or scale set in it
    // is overwritten below.
    if (onCreated)
        onCreated(node);
    node->setPosition(pos);
    node->setRotation(rotation);
    // `scale` is relative to the pieces: 2 on a board with pieceScale 1.03 gives 2.06, so effects
    // grow with the board.
    node->setScale(pieceScale * scale);
    onLayer->addChild(node, z);
    playTimelineOnce(node, timeline, anim, [node, done] {
        // `done` may remove the node itself; the reference keeps it valid for the removal after
        // it.
        eng::RefPtr<eng::Node> keep(node);
        if (done)
            done(node);
        node->removeFromParentAndCleanup(true);
    });
    return node;
}

eng::Node* MatchGameLayer::showEffect(const char* file, const char* anim, const eng::Vec2& pos, float scale,
                                      const std::function<void(eng::Node*)>& done, int z)
{
    // Shorthand for an effect without rotation.
    return showEffect(file, anim, pos, 0.f, scale, done, z);
}

eng::Node* MatchGameLayer::showEffect(const char* file, const char* anim, const eng::Vec2& pos, float rotation,
                                      float scale, const std::function<void(eng::Node*)>& done, int z)
{
    return playEffectOnce(effectLayer, file, anim, pos, rotation, scale, done, z, nullptr);
}

void MatchGameLayer::placeEffect(eng::Node* onLayer, eng::Node* node, const eng::Vec2& pos, float rotation,
                                 float scale, eng::Action* action, int z)
{
    if (!node)
        return;
    node->setPosition(pos);
    node->setRotation(rotation);
    node->setScale(pieceScale * scale);
    // The node may come from another parent and keeps its actions. If it is on this layer already,
    // `z` has no effect.
    reparent(node, onLayer, z);
    if (action)
        node->runAction(action);
}

void MatchGameLayer::showEffect(eng::Node* node, const eng::Vec2& pos, float rotation, float scale,
                                eng::Action* action, int z)
{
    placeEffect(effectLayer, node, pos, rotation, scale, action, z);
}

void MatchGameLayer::showBelowEffect(eng::Node* node, const eng::Vec2& pos, float rotation, float scale,
                                     eng::Action* action, int z)
{
    placeEffect(belowEffectLayer, node, pos, rotation, scale, action, z);
}

void MatchGameLayer::showStaticEffect(const char* file, const char* anim, const std::function<void()>& done)
{
    eng::Timeline* timeline = nullptr;
    eng::Node* node = eng::LayoutLoader::createNodeWithTimeline(file ? file : "", &timeline);
    if (!node) {
        // Whoever waits for the message goes on without it.
        if (done)
            done();
        return;
    }
    // Keeps the position and scale of its layout, as a message does not depend on the board's
    // scale.
    staticEffectLayer->addChild(node);
    playTimelineOnce(node, timeline, anim, [node, done] {
        eng::RefPtr<eng::Node> keep(node);
        if (done)
            done();
        node->removeFromParentAndCleanup(true);
    });
}

void MatchGameLayer::showScoreLabel(int score, const eng::Vec2& pos, CandyColorValue color)
{
    // Zero and negative scores neither show a label nor reach the level.
    if (score < 1)
        return;
    // The points are counted here and not just shown, so a caller must not add the same score to
    // the level itself.
    if (level)
        level->addScore(score);
    eng::Label* label = spawnManager->spawnScoreLabel(score, color);
    label->setPosition(pos);
    label->setColor(candyDisplayColor(color));
    scoreLayer->addChild(label);
    // A local copy lets the closing action capture the pool without capturing the layer.
    SpawnManager* pools = spawnManager;
    // The label rises one cell height in 1 s. It stays opaque for the first 0.5 s and fades over
    // the second, so both end together, and then it goes back to the pool for reuse.
    label->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseSineOut::create(eng::MoveBy::create(1.f, eng::Vec2(0.f, cellSize.height))),
                           eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f))),
        eng::CallFunc::create([label, pools] { pools->returnScoreLabel(label); })));
}
