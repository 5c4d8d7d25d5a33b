#pragma once
// GoalsBanner: what the two goals banners (LevelStartGoalsDialog, LevelEndGoalsDialog) share:
// their layout with its looping timeline once shown, the looping "anim_win", the normal or hard
// background, and the skeleton whose one play of "idle" closes the banner. A figure or an
// animation that is missing closes the banner as soon as it is shown, so the level never waits
// for a banner that cannot end.

namespace eng {
class Node;
}
namespace pro {
class Popup;
}
class Level;

class GoalsBanner {
public:
    // Adds `layout` to the banner and sets it up for `level`; the skeleton is named by the node
    // `figureNode`. Answers the layout's root, or null when it cannot be read (the banner then
    // closes when shown).
    static eng::Node* build(pro::Popup* banner, const char* layout, const char* figureNode, const Level& level);
};
