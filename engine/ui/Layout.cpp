/*
 * Draws a panel's backdrop in two layers, the solid colour first and the picture after it.
 */
#include "engine/ui/Layout.h"

namespace eng::ui {

// Widget's constructor has already run and set the middle anchor, so this assignment is the one
// that holds.
Layout::Layout() { _anchorPoint = Vec2::ANCHOR_BOTTOM_LEFT; }

Layout* Layout::create() { return createAutoreleased<Layout>(); }

void Layout::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color)
{
    if (_background.a > 0) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Rect;
        c.node = this;
        c.transform = transform;
        c.size = _contentSize;
        // Tints each channel as a fraction of 255: a background red of 200 under a parent red of
        // 128 gives 200 * 128 / 255 = 100.
        c.color = Color4B(static_cast<uint8_t>(_background.r * color.r / 255),
                          static_cast<uint8_t>(_background.g * color.g / 255),
                          static_cast<uint8_t>(_background.b * color.b / 255),
                          static_cast<uint8_t>(_background.a * opacity / 255));
        emitCommand(context, std::move(c));
    }
    _image.draw(context, this, transform, _contentSize, opacity, color);
}

} // namespace eng::ui
