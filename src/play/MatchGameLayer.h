#pragma once
// MatchGameLayer: the board view and turn controller of one level. It owns every board section
// of the level with their shared cells, keeps the cells and pieces of the sections that are not
// being played in pools, draws everything on the layers under boardRoot, and offers the board
// and its pieces the services of BoardHost.
//
// Implementation: MatchGameLayer.cpp (view, pools, sections, placing, effects),
// MatchGameLayerBuild.cpp (building a level), MatchGameLayerLoop.cpp (start of play, frame loop,
// turns, level end, section change, boosters), MatchGameLayerInput.cpp (touches to swipes and
// taps), MatchGameLayerBonus.cpp (bonus time).

#include <functional>

#include "board/BoardHost.h"
#include "common/List.h"
#include "common/ScaledLayer.h"
#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "model/BoosterInfo.h"
#include "model/LevelCells.h"

namespace eng {
class Event;
class Touch;
} // namespace eng

class Board;
class CandySource;
class GameController;
class LevelSceneHost;

// Board scale by the largest section's rows (0 to 10) and columns (0 to 9).
extern const float gBoardRowScales[kBoardMaxRows + 1];
extern const float gBoardColScales[kBoardMaxCols + 1];

enum class MatchPhase : int {
    Init = 0,    // built
    Intro = 1,   // pan over the sections and goals banner
    Ready = 2,   // banner closed; first tutorial or start items next
    Playing = 3, // input accepted
    Bonus = 4,   // goals met; bonus steps run, no input
};

class MatchGameLayer : public pro::ScaledLayer, public BoardHost {
public:
    MatchGameLayer();
    ~MatchGameLayer() override;

    // A layer built for the level (autoreleased), or null when the level cannot be shown (no
    // level, or no board section).
    static MatchGameLayer* createWithLevel(Level* level, LevelSceneHost* scene);
    bool initWithLevel(Level* level, LevelSceneHost* scene);

    // ---- data (the shared state the pieces use is BoardHost's) ----
    LevelSceneHost* gameScene = nullptr;
    GameController* gameController = nullptr;
    eng::Node* boardRoot = nullptr; // parent of the board layers; pans between sections
    eng::Node* cellLayer = nullptr;        // z 0: cell frames, portal holes
    eng::Node* groundLayer = nullptr;      // z 1: ground pieces
    eng::Node* conveyorLayer = nullptr;    // z 2: conveyor belts
    eng::Node* bottomLayer = nullptr;      // z 3: grass, oil, marble
    eng::Node* belowEffectLayer = nullptr; // z 4: effects under the pieces
    eng::Node* candyLayer = nullptr;       // z 5: main pieces
    eng::Node* topLayer = nullptr;         // z 6: covers and shutter boxes
    eng::Node* wallLayer = nullptr;        // z 7: walls, exit markers, portal animations, generators
    // (effectLayer, z 8, is BoardHost's)
    eng::Node* scoreLayer = nullptr;       // z 9: floating score labels
    eng::Node* staticEffectLayer = nullptr; // z 10 on the layer itself, in screen coordinates
    pro::List<Cell*> cellPool{8};
    pro::List<CandySprite*> candyPool{8};
    pro::List<CandySprite*> bottomPool{8};
    pro::List<CandySprite*> topPool{8};
    pro::List<CandySprite*> groundPool{8};
    pro::List<Board*> boards{8}; // every section in level-file order; owned
    Board* board = nullptr;      // the current section
    int boardIndex = 0;
    pro::List<CandySource*> sources{8}; // spawners of the current section; owned
    MatchPhase phase = MatchPhase::Init;
    bool startItemsApplied = false;
    float hintTimer = 0.f;
    float lightTimer = 0.f;
    bool moveMade = false;
    bool turnEnding = false;
    bool boosterSelectMode = false;
    eng::Vec2 touchStart;
    pro::IntVec2 touchCell = pro::IntVec2::MINUS_ONE;
    CandySprite* touchedCandy = nullptr;
    CandySprite* tappedCandy = nullptr;
    pro::IntVec2 swapTarget = pro::IntVec2::MINUS_ONE;
    // The last frame of the loop ended waiting for the player's move (a move exists, nothing
    // moves, the turn is over): what a player, or a tool playing for one, waits for.
    bool waitingForMove = false;

    // ---- board sections ----
    // Moves a section's cells and pieces from the pools into its grids (on) or back (off).
    void enableBoard(Board* board, bool on);
    void showBoard(Board* board, bool visible);

    // ---- BoardHost ----
    eng::Node* getHostNode() override { return this; }
    eng::Vec2 getCellWorldPos(const pro::IntVec2& pos) override;
    eng::Vec2 getBoardCenterPos(Board* board) override;
    Cell* getCell(int row, int col) override;
    CandySprite* getCandy(int row, int col) override;
    CandySprite* getBottomCandy(int row, int col) override;
    CandySprite* getGroundCandy(int row, int col) override;
    int getTopCandies(int row, int col, pro::List<CandySprite*>& out) override;
    CandySprite* getTopCandy(int row, int col, CandyTypeValue type) override;
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) override;
    void addChildCandy(int row, int col, CandySprite* piece, Board* board) override;
    void addTopCandy(CandySprite* piece) override;
    eng::Node* showEffect(const char* file, const char* anim, const eng::Vec2& pos, float scale,
                          const std::function<void(eng::Node*)>& done, int z) override;
    eng::Node* showEffect(const char* file, const char* anim, const eng::Vec2& pos, float rotation, float scale,
                          const std::function<void(eng::Node*)>& done, int z) override;
    void showEffect(eng::Node* node, const eng::Vec2& pos, float rotation, float scale, eng::Action* action,
                    int z) override;
    void showBelowEffect(eng::Node* node, const eng::Vec2& pos, float rotation, float scale, eng::Action* action,
                         int z) override;
    void showStaticEffect(const char* file, const char* anim, const std::function<void()>& done) override;
    void showScoreLabel(int score, const eng::Vec2& pos, CandyColorValue color) override;

    // ---- building a level (MatchGameLayerBuild.cpp) ----
    // Turns the level into sections, cells, decorations and initial pieces, all in the pools.
    void initLevel();

    // ---- frame loop, input, level end and bonus time (MatchGameLayerLoop.cpp) ----
    // Enables the first section, pans over the others and shows the goals banner; `done` once it
    // has closed.
    void startLevel(const std::function<void()>& done);
    // Pans from the last section back to the first, then `done`.
    void showAllBoards(const std::function<void()>& done);
    // Input and the per-frame loop begin here.
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); }
    void onNewTurnStart();
    void onAfterUserAction();
    bool checkGameEnd();
    bool changeBoard();
    void showTutorial();
    void startBonusTime();
    void stepBonusTime(float dt);
    void endBonusTime(bool skip);
    bool canUseBooster(BoosterType type);
    bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, std::function<void()> done);
    void applyStartItem(BoosterType type);
    void onFailedContinue();

private:
    // The first section's pieces get the difficulty help of a start.
    void applyInitialHelp();
    // The state Ready: the first tutorial step or the start items, then play.
    void beginPlay();
    // The board after the moves: nothing busy, nothing left to explode or fall, nothing moving.
    bool isBoardSettled();
    // Touches reach the board: playing, not paused or ended, the section not busy.
    bool acceptsTouch() const;
    // A touch location in board-root space.
    eng::Vec2 boardPosition(eng::Touch* touch) const;
    void onSwipe(const eng::Vec2& travel);
    void onTap();
    void reportMove(const pro::IntVec2& to, int result);
    // One move turned into a special: a streak from the moves label to the piece at `at`.
    void launchBonusShot(const pro::IntVec2& at, float delay);

    eng::RefPtr<eng::EventListenerTouchOneByOne> _touchListener;

    // A piece placed on a layer, centred over its size at (row, col), at the piece scale.
    void placePiece(CandySprite* piece, eng::Node* onLayer, int row, int col);
    // A new piece of the kind at (row, col) on the layer; null where the kind has no piece.
    CandySprite* spawnAt(const CandyKind& kind, eng::Node* onLayer, int row, int col);
    // Shows a layout once; `onCreated` gets the node right after it was loaded.
    eng::Node* playEffectOnce(eng::Node* onLayer, const char* file, const char* anim, const eng::Vec2& pos,
                              float rotation, float scale, const std::function<void(eng::Node*)>& done, int z,
                              const std::function<void(eng::Node*)>& onCreated);
    void placeEffect(eng::Node* onLayer, eng::Node* node, const eng::Vec2& pos, float rotation, float scale,
                     eng::Action* action, int z);
};
