#pragma once
// The design surface (720 by 1280) is stretched to the screen without keeping the aspect ratio.
// pro::ScaledLayer works out the stretch once and gives chosen nodes their shape back, either
// fitting inside the screen or filling it.

#include "engine/core/Scene.h"

namespace pro {

enum class ScaleMode { NONE = 0, FIT = 1, FILL = 2 };
enum class VerticalAnchor { NONE = 0, TOP = 1, BOTTOM = 2 };
enum class HorizontalAnchor { NONE = 0, RIGHT = 1, LEFT = 2 };

class ScaledLayer : public eng::Layer {
public:
    static eng::Size _screenSize;
    static eng::Size _designSize;
    static float _scaleX;
    static float _scaleY;
    // _scaleY / _scaleX: above 1 on a relatively taller screen, below 1 on a wider one; 0 until
    // initValues() has run.
    static float _rateYX;

    // Reads the frame size and the design resolution once (while _rateYX is 0).
    static void initValues();
    // Forgets the values so the next call reads them again (a new window size, tests).
    static void resetValues();

    [[nodiscard]] bool init() override;

    // Multiplies the node's scale so that it keeps its shape on screen; apply once per node.
    static void adjustNodeScale(eng::Node* node, ScaleMode mode);
    // Wraps `node` in a plain node placed at `pos`, corrected like adjustNodeScale, and adds the
    // wrapper at z. The anchors are accepted for the callers' sake; no caller needs them.
    void addChildLayout(eng::Node* node, ScaleMode mode, const eng::Vec2& pos, VerticalAnchor v,
                        HorizontalAnchor h, int z);
};

} // namespace pro

// Adds a dialog's 720 by 1280 layout root to `parent`, undistorted and centred on the screen.
void addRootChild(eng::Node* parent, eng::Node* root);
