#pragma once
// Scenes and layers: full-screen nodes whose origin sits at their position.

#include "engine/core/Node.h"

namespace eng {

struct DrawList;
struct RenderContext;

class Scene : public Node {
public:
    Scene() = default;
    [[nodiscard]] static Scene* create();
    [[nodiscard]] bool init() override;
    // Visits the scene once for each camera that draws it (the default camera has flag 1).
    virtual void render(DrawList& list);

protected:
};

class Layer : public Node {
public:
    Layer() = default;
    [[nodiscard]] static Layer* create();
    [[nodiscard]] bool init() override;

protected:
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    LayerColor() = default;
    [[nodiscard]] static LayerColor* create();
    [[nodiscard]] static LayerColor* create(const Color4B& color);
    [[nodiscard]] static LayerColor* create(const Color4B& color, float width, float height);
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithColor(const Color4B& color, float width, float height);
    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
};

} // namespace eng
