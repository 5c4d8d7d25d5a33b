#pragma once
// The plane special: blasts the cells next to it, then takes off as a flying picture, chooses a
// target cell by the level's goals and strikes it, carrying a line or bomb blast when it was
// combined with one. Two planes combined launch three. All of it is static code on a board
// position, so that combinations and boosters launch planes too.

#include "board/CandySprite.h"
#include "common/List.h"

namespace eng {
class FiniteTimeAction;
}

class PlaneCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(PlaneCandySprite)

    // Target cells (level-wide) of the planes in flight, so that two planes do not choose the same
    // cell while another qualifies. A target is added at take-off and its first equal entry
    // removed at the strike.
    static pro::List<pro::IntVec2> targetsInFlight;
    // Forgets every target; the board layer calls it when a level starts, so that planes of a
    // level left mid-flight do not bias the next. Planes still flying from then go back to their
    // pool without striking.
    static void resetTargetsInFlight();

    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // Take-off from a level-wide (row, col): the four cells next to it are blasted and one plane
    // (two with the level's double planes) flies off with the payload (Horizontal, Vertical or
    // Bomb; anything else strikes alone). Answers the removal delay of the plane piece.
    static float destroyPlane(int row, int col, Board* board, CandyFunction payload, int uid,
                              ExplosionReason reason, bool needsTarget, bool spreadGrass);
    // Two planes combined: the eight cells around are blasted and three planes fly off.
    static float destroyBigPlane(int row, int col, Board* board, int uid, ExplosionReason reason,
                                 bool needsTarget, bool spreadGrass);
    // A flying plane from the pool, its picture telling the payload and the grass it carries.
    static eng::Node* prepareFlyingPlane(CandyFunction payload, bool grass);
    // The cell a plane aims at: the level's goals give each playable cell a priority, the best
    // not already targeted is chosen; null when the board has no cell to strike at all.
    static Cell* findTarget(Board* board, bool spreadGrass);
    // Sends a placed plane to its target and strikes there. With no target at all it strikes
    // where it took off (`home`), so that its payload still fires and every count comes back.
    static void flyToHitTarget(eng::Node* plane, Board* board, int uid, CandyFunction payload,
                               bool spreadGrass, const pro::IntVec2& home);
    // The curved flight of a plane from where it is to `target` (Board::makeFlyAnimation, the
    // friend's shot's too): it leaves along its rotation and comes in from the side it turns to.
    static eng::FiniteTimeAction* makeFlyAnimation(eng::Node* plane, const eng::Vec2& target, Board* board);

private:
    static pro::List<eng::Node*> _flyingPlanes; // the pictures of the planes in the air
    // The picture of a plane that struck goes back to its pool.
    static void onLanded(eng::Node* plane);
};
