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

    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // Something of its goal is still unclaimed and the goal takes the kind.
    bool isAcceptableTarget(const CandyKind& kind) const;
    // A piece flown into the hat counts for its goal.
    void accept(const CandyKind& kind);
};
