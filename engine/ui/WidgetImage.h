#pragma once
// The picture a widget shows, found as a sprite does: a frame of a loaded sheet, else an image
// file of that name, else a placeholder that keeps the name (so layouts work without the art and
// tests can read what a widget shows).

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
    // The picture's own size (a frame's or a file's), zero for a placeholder.
    Size naturalSize() const { return _placeholder ? Size::ZERO : _rect.size; }
    // Emits the picture over `size` in the node's content space; `part` is the share of the
    // picture shown (fractions of its width and height; zero for all of it). Nothing without a
    // name.
    void draw(RenderContext& context, const Node* node, const AffineTransform& transform,
              const Size& size, uint8_t opacity, const Color3B& color, const Rect& part = Rect::ZERO) const;

private:
    std::string _name;
    std::string _texture; // the file to draw from
    std::string _frame;   // the sheet frame's name, when the picture is one
    Rect _rect;           // the picture's place in its texture, in texture pixels
    bool _placeholder = true;
};


// Scales a node's drawing about its centre (a pressed button's zoom).
AffineTransform zoomAboutCentre(const AffineTransform& transform, const Size& size, float zoom);

} // namespace eng::ui
