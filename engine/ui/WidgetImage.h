#pragma once
// The picture a widget shows: a file or sprite-frame name, and whether it can be found. A missing
// picture is drawn in its placeholder form, so layouts work without the art.

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

#include <string>

namespace eng::ui {

class WidgetImage {
public:
    void set(const std::string& name);
    const std::string& name() const { return _name; }
    bool empty() const { return _name.empty(); }
    bool isPlaceholder() const { return _placeholder; }
    // Emits the picture over `size` in the node's content space; nothing when there is no name.
    void draw(RenderContext& context, const Node* node, const AffineTransform& transform,
              const Size& size, uint8_t opacity, const Color3B& color,
              const Rect& textureRect = Rect::ZERO) const;

private:
    std::string _name;
    bool _placeholder = true;
};

// Puts a command in the frame's list under the camera's view.
void emitCommand(RenderContext& context, DrawCommand command);

// Scales a node's drawing about its centre (a pressed button's zoom).
AffineTransform zoomAboutCentre(const AffineTransform& transform, const Size& size, float zoom);

} // namespace eng::ui
