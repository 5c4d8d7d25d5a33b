#pragma once
// Paints a frame's draw list with an SDL renderer: the design surface is stretched to the output
// (exact fit), each command's transform maps its content box onto it, and the command's colour
// and opacity tint what it draws. A clip shows its content inside its stencil's shape (outside,
// inverted): the boxes the stencil draws, and for a picture only its pixels whose alpha exceeds
// the clip's alpha threshold (below 1).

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
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears the output and paints the list on it (it is not presented).
    void paint(const DrawList& list, const Size& designSize);

private:
    SDL_FPoint toPixel(const AffineTransform& t, const Vec2& local) const;
    void fill(const AffineTransform& t, const Rect& local, SDL_Color color);
    void polygon(const AffineTransform& t, const std::vector<Vec2>& points, SDL_Color color);
    void textured(SDL_Texture* texture, const AffineTransform& t, const Rect& local,
                  const SDL_FRect& uv, SDL_Color color);

    void paintRange(const std::vector<DrawCommand>& commands, size_t begin, size_t end);
    static size_t matchingClipEnd(const std::vector<DrawCommand>& commands, size_t index, size_t end);
    // The parts of `area` that no hole covers, as rectangles.
    static std::vector<SDL_Rect> freeRects(const SDL_Rect& area, const std::vector<SDL_Rect>& holes);
    static SDL_Rect pixelBox(const SDL_FRect& bounds);
    static SDL_FRect unite(const SDL_FRect& a, const SDL_FRect& b);
    // The clipping region in force, in output pixels.
    SDL_Rect currentClip() const;
    // Paints commands [begin, end) with the clipping region narrowed to `region`.
    void paintWithin(const SDL_Rect& region, const std::vector<DrawCommand>& commands, size_t begin,
                     size_t end);

    // One stencil command as a shape: the output pixels it covers.
    struct StencilShape {
        AffineTransform toContent; // a design point -> the command's content space
        Homography fromView; // a point the camera shows -> the design plane
        Rect box; // the content box the command draws
        const SDL_Surface* pixels = nullptr; // its picture, whose alpha decides; null: the whole box
        Rect part; // the picture's part of `pixels`, in surface pixels
        bool flipX = false, flipY = false;
        SDL_FRect bounds{0, 0, 0, 0}; // output pixels
        bool isBox = false; // covers exactly `bounds` (an upright box, no alpha test)
    };
    // Paints the clip that opens at commands[index]: its content inside its stencil's shape, or
    // outside it when inverted; a clip without a stencil keeps to its own box. Answers the index
    // of the clip's end.
    size_t paintClip(const std::vector<DrawCommand>& commands, size_t index, size_t end);
    // The stencil commands after the clip at commands[index] as shapes; answers the index of the
    // first command after them.
    size_t stencilShapes(const std::vector<DrawCommand>& commands, size_t index, float alphaThreshold,
                         std::vector<StencilShape>& shapes);
    bool covers(const StencilShape& shape, float px, float py, float alphaThreshold) const;
    // The exact shape: the content is painted on a layer of its own, cut pixel by pixel to what
    // the stencils cover (or leave free), and laid over the output.
    void paintMasked(const std::vector<DrawCommand>& commands, size_t begin, size_t end,
                     const std::vector<StencilShape>& shapes, bool inverted, float alphaThreshold,
                     const SDL_Rect& area);
    // The layer texture of a masked clip nested `depth` deep (output-sized); null when the
    // renderer has no render targets.
    SDL_Texture* layer(size_t depth);
    void addToBounds(const DrawCommand& c, const Rect& local, SDL_FRect& bounds);
    void applyClip();

    void drawImage(const DrawCommand& c);
    void drawPlaceholder(const DrawCommand& c, const Rect& box);
    void drawMark(PlaceholderMark mark, const AffineTransform& t, const Rect& box, uint8_t alpha);
    void drawText(const DrawCommand& c);
    void drawParticle(const DrawCommand& c);
    void drawLine(const DrawCommand& c);

    SDL_Renderer* _renderer;
    TextureCache& _textures;
    TextRenderer& _texts;
    // The perspective of the command being painted (identity for the default camera).
    Homography _projection;
    float _sx = 1.f, _sy = 1.f, _designHeight = 0.f;
    int _outWidth = 0, _outHeight = 0;
    // Open clipping regions in output pixels.
    std::vector<SDL_Rect> _clips;
    // Layers of the masked clips being painted, by nesting depth, and their size.
    std::vector<SDL_Texture*> _layers;
    size_t _layerDepth = 0;
    int _layerWidth = 0, _layerHeight = 0;
};

} // namespace eng
