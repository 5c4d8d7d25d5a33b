#pragma once
// A named picture: a rectangle of a texture (usually one cell of a sprite sheet). A frame that no
// sheet defines is a placeholder: it keeps its name and a size, and is drawn as a placeholder, so
// the game runs without its art and tests can read what a node shows.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
public:
    // A frame of `textureFile` at `rect` (texture pixels, origin top left).
    [[nodiscard]] static SpriteFrame* create(const std::string& name, const std::string& textureFile,
                                             const Rect& rect);
    [[nodiscard]] static SpriteFrame* createPlaceholder(const std::string& name, const Size& size);

    const std::string& getName() const { return _name; }
    const std::string& getTextureFile() const { return _textureFile; }
    const Rect& getRect() const { return _rect; }
    // The size a sprite of this frame takes.
    Size getOriginalSize() const { return _rect.size; }
    // True when the frame's picture is not available (no sheet defines it, or its image is
    // missing): it is drawn as a placeholder.
    bool isPlaceholder() const { return _placeholder; }
    void setPlaceholder(bool placeholder) { _placeholder = placeholder; }

private:
    SpriteFrame() = default;

    std::string _name;
    std::string _textureFile;
    Rect _rect;
    bool _placeholder = false;
};

} // namespace eng
