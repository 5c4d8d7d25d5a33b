/*
 * Keeps one picture per sprite and emits it as a single Image command. The factories that take a
 * picture go through setTexture or the pointer form of setSpriteFrame, and these two keep the
 * frame, texture name, rectangle, placeholder flag and content size in step for draw to read. A
 * picture that cannot be found is not a failure: the sprite stays usable as a placeholder under
 * the requested name.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageSize.h"
#include "engine/render/SpriteFrameCache.h"

namespace eng {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file)
{
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return createAutoreleasedWith<Sprite>([&](Sprite* s) {
        if (!s->initWithFile(file))
            return false;
        // Has to follow initWithFile, which sets the rectangle and content size to the whole
        // picture.
        s->setTextureRect(rect);
        return true;
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    // An unknown name becomes a placeholder, but an empty one gives no sprite at all.
    if (name.empty()) {
        log("Sprite::createWithSpriteFrameName: empty frame name");
        return nullptr;
    }
    return createAutoreleasedWith<Sprite>([&](Sprite* s) {
        if (!s->init())
            return false;
        s->setSpriteFrame(name);
        return true;
    });
}

bool Sprite::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    if (file.empty()) {
        log("Sprite::create: empty file name");
        return false;
    }
    if (!init())
        return false;
    // Art packed into a sheet is often asked for by its original file name.
    if (!FileUtils::getInstance().isFileExist(file))
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file)) {
            // Reached only when the file does not exist, so a real file wins over a frame of the
            // same name.
            setSpriteFrame(frame);
            return true;
        }
    setTexture(file);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite::createWithSpriteFrame: no frame");
        return false;
    }
    if (!init())
        return false;
    setSpriteFrame(frame);
    return true;
}

Size Sprite::currentOrDefaultSize() const
{
    if (_contentSize.width > 0.f || _contentSize.height > 0.f)
        return _contentSize;
    return Size(DEFAULT_SIZE, DEFAULT_SIZE);
}

void Sprite::setTexture(const std::string& file)
{
    // getDisplayName prefers the frame, so an old one left here would hide the new file's name.
    _frame.reset();
    _texture = file;
    const auto size = imageSizeOf(file);
    _placeholder = !size;
    const Size shown = size ? *size : currentOrDefaultSize();
    _rect = Rect(Vec2::ZERO, shown);
    setContentSize(shown);
}

void Sprite::setTextureRect(const Rect& rect)
{
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        setSpriteFrame(frame);
        return;
    }
    // No sheet has it: an image file of that name still shows; otherwise a placeholder.
    if (const auto size = imageSizeOf(name)) {
        // Frames made here are not added to the cache, so a sheet loaded later is found by the
        // next call with this name.
        setSpriteFrame(SpriteFrame::create(name, name, Rect(Vec2::ZERO, *size)));
        return;
    }
    setSpriteFrame(SpriteFrame::createPlaceholder(name, Size(DEFAULT_SIZE, DEFAULT_SIZE)));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    // The reference keeps the frame alive after the cache drops it. The values below are copies,
    // so a later setPlaceholder on the frame does not reach this sprite.
    _frame = RefPtr<SpriteFrame>(frame);
    _texture = frame->getTextureFile();
    _placeholder = frame->isPlaceholder();
    _rect = frame->getRect();
    setContentSize(frame->getOriginalSize());
}

const std::string& Sprite::getDisplayName() const
{
    return _frame ? _frame->getName() : _texture;
}

void Sprite::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color)
{
    if (!context.list || opacity == 0 || getDisplayName().empty())
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.node = this;
    command.transform = transform;
    command.size = _contentSize;
    command.color = Color4B(color, opacity);
    command.placeholder = _placeholder;
    // For a placeholder the image field carries the display name instead of the sheet's file:
    // frame hero on a missing sheet.png is reported as hero, with an empty rectangle.
    command.image = _placeholder ? getDisplayName() : _texture;
    command.frame = _frame ? _frame->getName() : std::string();
    command.textureRect = _placeholder ? Rect::ZERO : _rect;
    command.flipX = _flipX;
    command.flipY = _flipY;
    context.emit(std::move(command));
}

} // namespace eng
