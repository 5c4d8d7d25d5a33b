#pragma once
// Makes the node of each layout kind and gives it the kind's own settings (pictures, texts,
// button, bar and scroll settings). The layout loader sets the common ones.

#include "engine/layout/LayoutData.h"

#include <string>

namespace eng {

class Node;

class NodeFactory {
public:
    // An autoreleased node of the kind, or null for a kind that is made elsewhere (ProjectNode).
    [[nodiscard]] static Node* create(const NodeData& data);
    // Shows that sprite frame on a picture node; other nodes ignore it.
    static void setSpriteFrame(Node* node, const std::string& frameName);
};

} // namespace eng
