/*
 * Builds sprite frames as autoreleased objects, so a caller that wants to keep one must hold its
 * own reference.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& name, const std::string& textureFile,
                                 const Rect& rect)
{
    auto* frame = new SpriteFrame();
    frame->_name = name;
    frame->_textureFile = textureFile;
    frame->_rect = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createPlaceholder(const std::string& name, const Size& size)
{
    // The name doubles as the texture file, since no sheet supplies one.
    auto* frame = create(name, name, Rect(Vec2::ZERO, size));
    frame->_placeholder = true;
    return frame;
}

} // namespace eng
