/*
 * Builds a cell's border by adopting the parts of a layout and switching them on or off by name to
 * suit a neighbour mask. Loading comes first and leaves the node in a resting look, with the
 * background alone or nothing visible. Each setBorder then skips a mask equal to the stored one,
 * and otherwise stores it and sets the parts afresh. In the mask a set bit means that neighbour is
 * absent, so a set side is where an edge belongs.
 */
#include "board/BorderSprite.h"

#include "engine/layout/LayoutLoader.h"

namespace {

// The eight neighbours of a mask, true where the neighbour is missing from the area.
struct Sides {
    bool up, left, down, right, upLeft, downLeft, downRight, upRight;

    explicit Sides(int mask)
        : up(mask & pro::Direction8::UP), left(mask & pro::Direction8::LEFT), down(mask & pro::Direction8::DOWN),
          right(mask & pro::Direction8::RIGHT), upLeft(mask & pro::Direction8::UP_LEFT),
          downLeft(mask & pro::Direction8::DOWN_LEFT), downRight(mask & pro::Direction8::DOWN_RIGHT),
          upRight(mask & pro::Direction8::UP_RIGHT)
    {
    }
};

} // namespace

// Fails only when init does. A layout that can't be loaded leaves a node without parts and still
// returns true.
bool BorderSprite::takeLayoutChildren(const char* file)
{
    if (!init())
        return false;
    eng::Node* loaded = eng::LayoutLoader::createNode(file ? file : "");
    if (loaded) {
        // A copy of the list, because removeChild changes the loaded node's own list during the
        // loop.
        const auto children = loaded->getChildren();
        for (eng::Node* child : children) {
            // Holds the child between its two parents; removal drops the old parent's reference
            // and could otherwise free it before addChild.
            eng::RefPtr<eng::Node> keep(child);
            loaded->removeChild(child, false);
            addChild(child, child->getLocalZOrder());
        }
    }
    // Forgets the last mask, so the next setBorder is applied to the new parts.
    border = kNoBorder;
    return true;
}

void BorderSprite::showOnly(const char* name)
{
    for (eng::Node* child : getChildren())
        child->setVisible(child->getName() == name);
}

void BorderSprite::hideAll()
{
    for (eng::Node* child : getChildren())
        child->setVisible(false);
}

void BorderSprite::setPartVisible(const char* name, bool visible)
{
    // A part the layout lacks is ignored, so layouts need not contain every name.
    if (eng::Node* part = getChildByName(name))
        part->setVisible(visible);
}

bool BorderSprite::initWithCsb(const char* file)
{
    if (!takeLayoutChildren(file))
        return false;
    showOnly("bg");
    return true;
}

void BorderSprite::setBorder(pro::TDirection8 mask)
{
    if (mask == border)
        return;
    border = mask;
    // Clears the parts of the previous mask; the calls below then set each part from the new one.
    showOnly("bg");
    const Sides s(mask);
    setPartVisible("edge_top", s.up);
    // Links carry an edge on towards a neighbour that has the same side open. With up, up-left and
    // up-right missing and the rest present, edge_top and edge_top_link show, but no corner or
    // inner corner does.
    setPartVisible("edge_top_link", s.up && s.upRight && !s.right);
    setPartVisible("corner_lt", s.up && s.left && s.upLeft);
    setPartVisible("corner_rt", s.up && s.right && s.upRight);
    setPartVisible("inner_tl", s.up && !s.upLeft);
    setPartVisible("inner_tr", s.up && !s.upRight);
    setPartVisible("edge_left", s.left);
    setPartVisible("edge_left_link", s.left && s.downLeft && !s.down);
    setPartVisible("inner_lt", s.left && !s.upLeft);
    setPartVisible("edge_bottom", s.down);
    setPartVisible("edge_bottom_link", s.down && s.downRight && !s.right);
    setPartVisible("corner_lb", s.down && s.left && s.downLeft);
    setPartVisible("corner_rb", s.down && s.right && s.downRight);
    setPartVisible("edge_right", s.right);
    setPartVisible("edge_right_link", s.right && s.downRight && !s.down);
    setPartVisible("inner_rt", s.right && !s.upRight);
}

bool BorderSprite::initHidden(const char* file)
{
    if (!takeLayoutChildren(file))
        return false;
    hideAll();
    return true;
}

bool BorderSprite2::initWithCsb(const char* file) { return initHidden(file); }

void BorderSprite2::setBorder(pro::TDirection8 mask)
{
    if (mask == border)
        return;
    border = mask;
    // The mask's value does not matter here; the first one simply reveals the parts that loading
    // hid.
    for (eng::Node* child : getChildren())
        child->setVisible(true);
}

bool BorderSprite3::initWithCsb(const char* file) { return initHidden(file); }

void BorderSprite3::setBorder(pro::TDirection8 mask)
{
    if (mask == border)
        return;
    border = mask;
    hideAll();
    const Sides s(mask);
    // The two upper background quarters test only their two sides; the lower ones also take one
    // missing side when the diagonal neighbour is there.
    setPartVisible("bg_lt", !s.up && !s.left);
    setPartVisible("bg_rt", !s.up && !s.right);
    setPartVisible("bg_lb", (!s.left && !s.down) || ((s.left != s.down) && !s.downLeft));
    setPartVisible("bg_rb", (!s.right && !s.down) || ((s.right != s.down) && !s.downRight));
    setPartVisible("edge_top_link_l", s.up && s.upLeft && !s.left);
    setPartVisible("edge_top_link_r", s.up && s.upRight && !s.right);
    // Corners here ignore the diagonal: with up and left missing but up-left present, corner_lt
    // shows, while BorderSprite would leave it hidden.
    setPartVisible("corner_lt", s.up && s.left);
    setPartVisible("corner_rt", s.up && s.right);
    // Unlike in BorderSprite, the neighbour to the side must be present too, so an inner corner
    // never shares its place with the outer one.
    setPartVisible("inner_tl", s.up && !s.left && !s.upLeft);
    setPartVisible("inner_tr", s.up && !s.right && !s.upRight);
    setPartVisible("edge_left_link_t", s.left && s.upLeft && !s.up);
    setPartVisible("edge_left_link_b", s.left && s.downLeft && !s.down);
    setPartVisible("inner_lt", s.left && !s.up && !s.upLeft);
    setPartVisible("edge_bottom_link_l", s.down && s.downLeft && !s.left);
    setPartVisible("edge_bottom_link_r", s.down && s.downRight && !s.right);
    setPartVisible("corner_lb", s.down && s.left);
    setPartVisible("corner_rb", s.down && s.right);
    setPartVisible("edge_right_link_t", s.right && s.upRight && !s.up);
    setPartVisible("edge_right_link_b", s.right && s.downRight && !s.down);
    setPartVisible("inner_rt", s.right && !s.up && !s.upRight);
}
