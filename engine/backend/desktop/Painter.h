#pragma once
// Paints a frame's draw list with an SDL renderer: the design surface is stretched to the output
// (exact fit), each command's transform maps its content box onto it, and the command's colour
// and opacity tint what it draws.

#include "engine/backend/desktop/Placeholder.h"
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <vector>

namespace eng {

class TextureCache;
class TextRenderer;

class Painter {
public:
    Painter(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts)
        : _renderer(renderer), _textures(textures), _texts(texts) {}

    // Clears the output and paints the list on it (it is not presented).
    void paint(const DrawList& list, const Size& designSize);

private:
    SDL_FPoint toPixel(const AffineTransform& t, const Vec2& local) const;
    void fill(const AffineTransform& t, const Rect& local, SDL_Color color);
    void polygon(const AffineTransform& t, const std::vector<Vec2>& points, SDL_Color color);
    void textured(SDL_Texture* texture, const AffineTransform& t, const Rect& local,
                  const SDL_FRect& uv, SDL_Color color);

    void paintRange(const std::vector<DrawCommand>& commands, size_t begin, size_t end);
    // Paints an inverted clip that opens at commands[index]; answers the index of its end.
    size_t paintOutside(const std::vector<DrawCommand>& commands, size_t index, size_t end);
    static size_t matchingClipEnd(const std::vector<DrawCommand>& commands, size_t index, size_t end);
    // The parts of `area` that no hole covers, as rectangles.
    static std::vector<SDL_Rect> freeRects(const SDL_Rect& area, const std::vector<SDL_Rect>& holes);
    static SDL_Rect pixelBox(const SDL_FRect& bounds);
    // The output-pixel boxes of the stencil commands after the clip at commands[index]; answers
    // the index of the first command after them.
    size_t stencilShapes(const std::vector<DrawCommand>& commands, size_t index,
                         std::vector<SDL_FRect>& shapes);
    static SDL_FRect unite(const SDL_FRect& a, const SDL_FRect& b);
    // The clipping region in force, in output pixels.
    SDL_Rect currentClip() const;

    void drawImage(const DrawCommand& c);
    void drawPlaceholder(const DrawCommand& c, const Rect& box);
    void drawMark(PlaceholderMark mark, const AffineTransform& t, const Rect& box, uint8_t alpha);
    void drawText(const DrawCommand& c);
    void drawParticle(const DrawCommand& c);
    void drawLine(const DrawCommand& c);
    // Opens a clip at commands[index]: the stencil commands after it give its shape (their
    // bounding box), or the clip's own box when it has none.
    void clipBegin(const std::vector<DrawCommand>& commands, size_t index);
    void addToBounds(const DrawCommand& c, const Rect& local, SDL_FRect& bounds);
    void clipEnd();
    void applyClip();

    SDL_Renderer* _renderer;
    TextureCache& _textures;
    TextRenderer& _texts;
    // The perspective of the command being painted (identity for the default camera).
    Homography _projection;
    float _sx = 1.f, _sy = 1.f, _designHeight = 0.f;
    int _outWidth = 0, _outHeight = 0;
    // Open clipping regions in output pixels.
    std::vector<SDL_Rect> _clips;
};

} // namespace eng
