#pragma once
// Border nodes: areas drawn as one connected shape (the frame around the playable cells, grass,
// oil, bubble and sticky bodies) are built from one node per cell whose parts are switched on by
// which of its eight neighbours belong to the same area. The user works out the mask (a
// pro::Direction8 set: a bit for each neighbour that does not belong) and hands it over.
//
// BorderSprite: cell frames and grass (edges, links, corners and inner corners over "bg").
// BorderSprite2: oil and bubble bodies (every part always shown).
// BorderSprite3: sticky bodies (background quarters, links, corners, inner corners).

#include <climits>

#include "common/Direction.h"
#include "engine/core/Node.h"

class BorderSprite : public eng::Node {
public:
    ENG_CREATE_FUNC(BorderSprite)

    // No mask applied yet: the first setBorder always applies.
    static constexpr int kNoBorder = INT_MIN;

    int border = kNoBorder;

    // Takes over the children of the layout's root, in order; only "bg" stays visible.
    virtual bool initWithCsb(const char* file);
    virtual void setBorder(pro::TDirection8 mask);

protected:
    bool takeLayoutChildren(const char* file);
    // Takes the children over with every part hidden until the first mask.
    bool initHidden(const char* file);
    void showOnly(const char* name);
    void hideAll();
    void setPartVisible(const char* name, bool visible);
};

class BorderSprite2 : public BorderSprite {
public:
    ENG_CREATE_FUNC(BorderSprite2)
    // Every part hidden until the first mask.
    bool initWithCsb(const char* file) override;
    void setBorder(pro::TDirection8 mask) override;
};

class BorderSprite3 : public BorderSprite {
public:
    ENG_CREATE_FUNC(BorderSprite3)
    bool initWithCsb(const char* file) override;
    void setBorder(pro::TDirection8 mask) override;
};
