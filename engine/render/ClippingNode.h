#pragma once
// Draws its children only inside (or, inverted, only outside) the shape of a stencil node. The
// stencil is not a child: it is visited with the clipping node's transform, its draw commands are
// marked as the stencil (DrawCommand::stencil) and sit between a ClipBegin and a ClipEnd around
// the children's commands. Where the stencil is an image, the shape is its pixels whose alpha
// exceeds the alpha threshold (1, the default, keeps the whole content box of every stencil
// command).

#include "engine/core/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    [[nodiscard]] static ClippingNode* create();
    [[nodiscard]] static ClippingNode* create(Node* stencil);

    // Retained; it enters and leaves the scene with the clipping node. Null clips nothing.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    // From 0 to 1.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderContext& context, const AffineTransform& parentTransform,
               uint8_t parentOpacity, const Color3B& parentColor) override;

private:
    RefPtr<Node> _stencil;
    bool _inverted = false;
    float _alphaThreshold = 1.f;
};

} // namespace eng
