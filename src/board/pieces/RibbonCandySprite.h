#pragma once
// A ribbon: linked to the ribbons next to it (no wall between); the end of one takes its whole
// linked group, one link step every 0.1 s. Links up and to the left show a connector picture.

#include "board/CandySprite.h"

class BoardHost;

class RibbonCandySprite : public CandySprite {
public:
    ENG_CREATE_FUNC(RibbonCandySprite)

    enum Side { Up = 0, Down = 1, Left = 2, Right = 3 };

    CandySprite* fellows[4] = {};  // linked ribbon above, below, left and right
    eng::Node* connectors[4] = {}; // connector pictures of the up, down, left and right links (retained)

    ~RibbonCandySprite() override;
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(ExplosionReason cause) const override { return isMatchOrRainbow(cause); }
    void onEnterBoard(Board* board) override;
    float destroyByFunction(int uid, ExplosionReason reason, bool needsTarget, bool spreadGrass) override;

    // Links the ribbon to the ribbons around it, on its board or, without one, among the layer's
    // pooled pieces.
    void touchFellows(BoardHost* layer);

private:
    void dropConnectors();
    void showConnector(Side side, BoardHost* layer);
    // The group goes: every linked ribbon is hit in turn, the connectors fade.
    void unravel();
};
