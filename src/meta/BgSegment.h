#pragma once
// BgSegment: one of the map's four repeating segments: its picture node, its level buttons and its
// animated decorations. The segment keeps its place in the cycle (index) for ever; recycling moves
// it and gives it another first level. Made with new by the map scene and deleted by it, with its
// buttons and decorations.

#include "common/List.h"

namespace eng {
class Node;
}
class ExNode;
class LevelButton;

class BgSegment {
public:
    // Buttons are the children of the node's "level" child, decorations those of its "ani" child;
    // a node without "level" has only buttons, its children. Every button's tap goes to the live
    // map scene.
    BgSegment(int index, eng::Node* node);
    ~BgSegment();
    BgSegment(const BgSegment&) = delete;
    BgSegment& operator=(const BgSegment&) = delete;

    // Relabels the buttons from firstLevel when it changed since the last time (or when forced),
    // then restarts the decorations.
    void refresh(bool force);

    // Content height times scale y.
    float height() const;

    int index = 0;
    int shownFirstLevel = 0;
    int firstLevel = 0;
    eng::Node* node = nullptr;
    pro::List<LevelButton*> buttons;
    pro::List<ExNode*> decorations;
};
