#pragma once
// A magic hat (two by two): collects pieces of its goal kind that fly into it and, when full, blasts the
// whole board. Hits never remove it.

#include "board/BigCandySprite.h"
#include "model/LevelTarget.h"

class MagicHatCandySprite : public BigCandySprite {
public:
    ENG_CREATE_FUNC(MagicHatCandySprite)

    LevelTarget target;              // what it collects; empty on the three parts that are not the master
    eng::Node* icon = nullptr;       // the goal icon pieces fly to
    eng::Node* countText = nullptr;  // the remaining count
    bool accepting = false;          // an "accept" animation is running

    // The master (the part with a picture) takes its goal from the kind: the goal kind in
    // `extra`, the count in `value`. A goal kind outside the goal table leaves the hat empty.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // Something of its goal is still unclaimed and the goal takes the kind.
    bool isAcceptableTarget(const CandyKind& kind) const;
    // A piece flown into the hat counts for its goal; the last one sets off the blast.
    void accept(const CandyKind& kind);
    // The blast of a full hat: every other live piece of the board is hit, outwards from the hat,
    // and the hat goes.
    void destroySelf();

private:
    void showCount();
    void blast();
};
