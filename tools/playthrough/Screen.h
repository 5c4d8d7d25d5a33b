#pragma once
// Screen: what the player sees of the running game, and where: the running scene's layer, the
// dialogs open on a node, the named nodes that show, and the point on the glass where a node's
// middle shows (through the level map's tilted camera for the map's world).

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace pro {
class Popup;
}

class Screen {
public:
    static eng::Scene* running();
    // The running scene's first child when it is of that class, else null.
    template <class Layer>
    static Layer* runningLayer()
    {
        eng::Scene* scene = running();
        return scene && scene->getChildrenCount() ? dynamic_cast<Layer*>(scene->getChildren()[0].get())
                                                  : nullptr;
    }

    // The dialogs among the node's children that are not closing, in order.
    static std::vector<pro::Popup*> openDialogs(eng::Node* parent);
    // The dialog has shown itself: visible, slid in, not closing.
    static bool inPlace(const pro::Popup* dialog);
    // The first node of that name under `root` shown with every parent up to `root`, or null.
    static eng::Node* findShown(eng::Node* root, const std::string& name);
    // The node and its parents up to the scene are visible.
    static bool shown(const eng::Node* node);
    // The node shows and, when it is a widget, takes touches.
    static bool live(eng::Node* node);
    // Where the node's middle shows on the glass.
    static eng::Vec2 seenAt(eng::Node* node);
    // The node's text when it is a text widget, else empty.
    static std::string textOf(eng::Node* node);
};
