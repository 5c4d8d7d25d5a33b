#pragma once
// ExNode: an animated decoration of a map segment. A childless decoration node names, in its
// custom property, an animation of the map's skeleton ("spine/map.json"), which loops on it; a
// node with children is a plain picture group and gets none.

#include <string>

namespace eng {
class Node;
class SkeletonAnimation;
} // namespace eng

class ExNode {
public:
    explicit ExNode(eng::Node* node);
    ExNode(const ExNode&) = delete;
    ExNode& operator=(const ExNode&) = delete;

    // Starts the animation again from its beginning, looping.
    void restart();

    eng::Node* node = nullptr;
    eng::SkeletonAnimation* anim = nullptr;
    std::string animName;
};
