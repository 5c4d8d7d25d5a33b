#pragma once
// CandySprite: the base of every piece, a scene node whose picture (its body) is a child node.
// It carries the piece's kind and state, the capability questions every class answers, and the
// hit routine through which every match, blast, booster and chain reaction reaches a piece.
//
// A piece is made once by SpawnManager and re-used: initWithKind re-initialises it, the layer
// places it, and onDestroy hands it back to its pool (out of the scene, its pending work stopped).
// Implementation: CandySprite.cpp (state, hits, removal, goal flight, coins), CandySpriteImage.cpp
// (pictures and borders), CandySpriteMove.cpp (movement scripts).

#include <functional>
#include <string>

#include "board/CandyDefs.h"
#include "board/CandyPath.h"
#include "common/Direction.h"
#include "common/IntVec2.h"
#include "engine/core/Node.h"

namespace eng {
class Timeline;
}

class Board;
class BoardHost;
class Cell;
class Level;

class CandySprite : public eng::Node {
public:
    CandySprite() = default;
    ~CandySprite() override;

    // ---- data ----
    CandyKind kind;
    eng::Node* body = nullptr;         // the picture, a child of the piece
    eng::Timeline* timeline = nullptr; // retained: the animation of a layout picture
    std::string frameName;             // path of the current picture
    CandyState state = CandyState::OffBoard;
    Board* board = nullptr;            // null while pooled
    pro::IntVec2 pos = pro::IntVec2::MINUS_ONE; // level-wide (row, column)
    bool boosterSpawned = false;       // a temporary special laid over a cell by a booster
    bool reserved = false;             // claimed by a match in the current resolution pass
    CandyPath path;
    int pendingDestroys = 0;           // delayed hits scheduled and not yet run
    bool destroying = false;           // removal under way
    CandyFunction function = CandyFunction::Normal;
    CandySprite* carriedTop = nullptr; // a cover travelling with the piece
    ConvertType convertType = ConvertType::None; // left on the cell when the piece goes
    bool freshRandom = false;          // colour drawn at random; the assist may recolour it

    // ---- virtual operations, with the base behaviour ----
    virtual bool initWithKind(const CandyKind& kind, Board* board);
    // (rows, columns) of the footprint.
    virtual pro::IntVec2 getCandySize() const { return {1, 1}; }
    virtual bool isExplodable() const { return true; }
    // Fires alone when tapped.
    virtual bool isSinglyExplodable() const { return false; }
    // Falls, is swapped, moved by shuffles and conveyers.
    virtual bool isMovable() const { return false; }
    virtual bool isExplodableByNeighbor(ExplosionReason) const { return false; }
    // Its removal hits its neighbours.
    virtual bool isEffectiveToNeighbors() const { return false; }
    virtual bool isConveyable() const { return false; }
    // Stops a line blast.
    virtual bool isLinearBlockable() const { return false; }
    // Shields the bottom piece of its cell.
    virtual bool isBottomCoverable() const { return false; }
    // The hit routine.
    virtual void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause);
    // The hit of a match member that slides to the cell where its special forms.
    virtual void destroy(int uid, ExplosionReason reason, int score, bool spreadGrass, const pro::IntVec2& towards);
    virtual void destroyDelay(float delay, int uid, ExplosionReason reason, int score, bool spreadGrass,
                              ExplosionReason cause);
    virtual void onEnterBoard(Board* board);
    virtual void onExitBoard();
    // Border pieces redraw their edges; with propagate their like neighbours too.
    virtual void refresh(bool propagate);
    // The same for a piece of a section that is not active, its neighbours from the layer's pools.
    virtual void refreshGlobally(BoardHost* layer);
    // The class's reaction to a hit that got through: the removal delay in seconds (0 at once),
    // below 0 when the piece survives.
    virtual float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass);
    virtual void onAfterDestroy() {}
    // Builds the picture from the kind.
    virtual void updateImage();

    // ---- hits and removal ----
    // Removes the piece at once, without any hit reaction.
    void destroyImmediately(bool noGoal, bool countNow);
    void onDestroy(bool noGoal, bool countNow);
    // Hands the hit to the covers of the piece's cell; true when they took it.
    bool destroyTop(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause);
    void destroyNeighbors(int uid, ExplosionReason cause);
    // The piece, or else the topmost cover of its cell, takes neighbour hits of that cause.
    bool queryExplodableByNeighbor(ExplosionReason cause);
    // Consumes one pending hit; the last one brings a Destroying piece back on the board.
    void processDelayedDestroy();
    // Out of the scene with its actions and timers stopped: the only way a piece goes back to
    // its pool.
    void leaveScene();
    // Tells the board layer's observer, if any, that a hit reached this piece's reaction and
    // what that reaction answered. Classes with a hit routine of their own call it too.
    void reportHit(int uid, ExplosionReason reason, int score, float delay) const;

    // ---- queries ----
    // Appearing or OnBoard: neither moving nor being destroyed.
    bool isAtRest() const { return state == CandyState::Appearing || state == CandyState::OnBoard; }
    Cell* getCell() const;
    bool hasTop() const;
    bool getBottomGrassFlag() const;
    // The layer of the piece's board, or null.
    BoardHost* getHost() const;
    // The level the piece belongs to: its board's, else the one the pools serve.
    Level* getLevel() const;

    // ---- pictures (CandySpriteImage.cpp) ----
    void changeCandyColor(CandyColorValue color);
    // Plays the named animation of the picture's timeline, looped or once; `onEnd` runs at its
    // end, or at once when there is no such animation.
    void playAnim(const std::string& name, bool loop, std::function<void()> onEnd = nullptr);
    void stopAnim();
    // The border mask on the board: a bit for every neighbour missing or of another type in the
    // piece's own layer; 255 while the piece is being destroyed or has no board.
    int calcBorder();
    int calcBorderGlobally(BoardHost* layer);
    // Bonus-phase coins flying to the character.
    void showBonusCoinEffect(bool big);

    // ---- movement scripts (CandySpriteMove.cpp) ----
    void reserveMoveTo(int row, int col);
    bool addNextMovePos(int row, int col, float delay);
    bool addNextMovePos(int row, int col, bool straight, int rotation);
    bool addNextMovePos(int row, int col, pro::TDirection in, pro::TDirection out);
    void startMoving();
    void onEndMove();
    // A cover carried along goes back to the cover layer at its own cell.
    void releaseCarriedTop();

protected:
    // Drops the picture and its timeline.
    void removeBody();
    // Whether a piece of this type lies in this piece's layer at a cell, on the board or, with
    // a layer given, among that layer's pooled pieces.
    bool hasLikeNeighbor(int row, int col, BoardHost* pools) const;
    int borderMask(BoardHost* pools) const;

private:
    // Steps 1 to 7 of the hit routine; `towards` set for a member sliding into its special.
    void hit(int uid, ExplosionReason reason, int score, bool spreadGrass, ExplosionReason cause,
             const pro::IntVec2* towards);
    bool needsGoal();
    void flyToGoal(int targetIndex, class MagicHatCandySprite* hat);
    void returnToPool();
    // The end of a movement script: the carried cover back, the piece on the board, the bounce.
    void endMove();
    // Appends a Move step from the piece's position to (row, col).
    void addMoveStep(int row, int col, int rotation);
};
