/*
 * Resolves a picture name once, in set, and turns the stored result into a draw command on each
 * draw. A name is looked up as a sprite frame first and as an image file second. If neither is
 * found, the name is kept and the command is marked as a placeholder.
 */
#include "engine/ui/WidgetImage.h"

#include "engine/render/ImageSize.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace eng::ui {

void WidgetImage::set(const std::string& name)
{
    _name = name;
    // Everything from the previous picture is reset first, so a failed lookup cannot leave an old
    // texture or rectangle behind.
    _texture.clear();
    _frame.clear();
    _rect = Rect::ZERO;
    _placeholder = true;
    if (name.empty())
        return;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        _frame = frame->getName();
        _texture = frame->getTextureFile();
        _rect = frame->getRect();
        _placeholder = frame->isPlaceholder();
        return;
    }
    if (const auto size = imageSizeOf(name)) {
        _texture = name;
        _rect = Rect(Vec2::ZERO, *size);
        _placeholder = false;
    }
}

void WidgetImage::draw(RenderContext& context, const Node* node, const AffineTransform& transform,
                       const Size& size, uint8_t opacity, const Color3B& color, const Rect& part) const
{
    if (_name.empty() || opacity == 0)
        return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Image;
    c.node = node;
    c.transform = transform;
    c.size = size;
    c.color = Color4B(color, opacity);
    c.placeholder = _placeholder;
    // A placeholder carries the requested name, as there may be no texture to name.
    c.image = _placeholder ? _name : _texture;
    c.frame = _frame;
    if (!_placeholder) {
        c.textureRect = _rect;
        if (part.size.width > 0.f && part.size.height > 0.f)
            c.textureRect = Rect(_rect.origin.x + part.origin.x * _rect.size.width,
                                 _rect.origin.y + part.origin.y * _rect.size.height,
                                 part.size.width * _rect.size.width, part.size.height * _rect.size.height);
    }
    context.emit(std::move(c));
}


AffineTransform zoomAboutCentre(const AffineTransform& transform, const Size& size, float zoom)
{
    const float cx = size.width / 2.f, cy = size.height / 2.f;
    AffineTransform scale;
    scale.a = zoom;
    scale.d = zoom;
    // This offset keeps the centre fixed. For a 100 by 40 box at zoom 1.1 it is (-5, -2), and the
    // centre's x stays at 50 * 1.1 - 5 = 50.
    scale.tx = cx - zoom * cx;
    scale.ty = cy - zoom * cy;
    // The scale applies in the node's own space, before `transform`.
    return transform.concat(scale);
}

} // namespace eng::ui
