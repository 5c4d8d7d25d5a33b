#pragma once
// A node that shows one picture: a sprite frame of a sheet, or an image file (all of it or a
// rectangle of it). Where the picture is not available the sprite keeps its name and is drawn as
// a placeholder of the frame's size, so the game runs without its art and tests can read what a
// node shows (getDisplayName, or DrawCommand::image on the draw list).

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace eng {

class Sprite : public Node {
public:
    // The size of a placeholder whose size nothing tells: the cell the game's art is drawn for.
    static constexpr float DEFAULT_SIZE = 122.f;

    Sprite() = default;
    // An empty sprite that draws nothing until given a picture.
    [[nodiscard]] static Sprite* create();
    // The image file; when the file is missing, a frame of that name, else a placeholder.
    // Null for an empty name.
    [[nodiscard]] static Sprite* create(const std::string& file);
    [[nodiscard]] static Sprite* create(const std::string& file, const Rect& rect);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of the loaded sheets, or a placeholder of that name when no sheet defines it.
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithFile(const std::string& file);
    [[nodiscard]] bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole image file; a missing file keeps the current size (122 by 122 when none).
    void setTexture(const std::string& file);
    const std::string& getTexture() const { return _texture; }
    // Shows a rectangle of the texture (texture pixels) and takes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    // Shows the named frame (a placeholder of that name when no sheet defines it).
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    // The frame shown, or null when the sprite shows a plain texture.
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // What the sprite shows: the frame's name, else the texture file; empty for nothing.
    const std::string& getDisplayName() const;
    // True when what it shows is not available and is drawn as a placeholder.
    bool isPlaceholder() const { return _placeholder; }

    void setFlippedX(bool flipped) { _flipX = flipped; }
    void setFlippedY(bool flipped) { _flipY = flipped; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    // The size a missing picture gets: the current size, else 122 by 122.
    Size currentOrDefaultSize() const;

    RefPtr<SpriteFrame> _frame;
    std::string _texture;
    Rect _rect;
    bool _placeholder = false;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace eng
