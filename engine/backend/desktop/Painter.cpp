/*
 * Turns a draw list into SDL geometry, walking the commands in order so that later ones land on
 * top of earlier ones. Each frame sets the output size, the scales and an empty clip stack first,
 * because the helpers below read them as shared state, and each command sets the projection before
 * its points are mapped to pixels. A clip takes over the walk: its range of commands is painted
 * inside a smaller rectangle, or onto a spare layer that is masked pixel by pixel, and the walk
 * resumes after its end. Clips nest through this recursion, so the clip stack and the layer depth
 * must be back where they were when a clip returns.
 */
#include "engine/backend/desktop/Painter.h"

#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Each channel is scaled by the tint over 255, so white leaves the base as it is and 200 tinted by
// 128 gives 200 * 128 / 255 = 100. Opacity comes from the tint alone, as the base has none.
SDL_Color tint(const Color3B& base, const Color4B& by)
{
    return {static_cast<Uint8>(base.r * by.r / 255), static_cast<Uint8>(base.g * by.g / 255),
            static_cast<Uint8>(base.b * by.b / 255), by.a};
}

SDL_Color sdl(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }

// The box a command draws into: its content size, or a default around its origin.
// The widest gap left around a placeholder tile, in design units.
constexpr float kPlaceholderMaxGap = 8.f;

// A size counts only when both sides are above zero. Otherwise the square is centred on the
// origin: a fallback of 60 spans -30 to 30, and a fallback of 0 gives an empty box, which
// stencilShapes drops.
Rect boxOf(const DrawCommand& c, float fallback)
{
    if (c.size.width > 0 && c.size.height > 0)
        return Rect(0, 0, c.size.width, c.size.height);
    return Rect(-fallback / 2, -fallback / 2, fallback, fallback);
}

} // namespace

// Goes from local to design space through the command's transform and then the projection, and
// flips y because SDL counts rows from the top. With a 450 by 900 design on a 405 by 810 output
// both scales are 0.9, so design (100, 900) lands on pixel (90, 0) and (0, 0) on (0, 810). The
// projection has to be set for the command before this is called.
SDL_FPoint Painter::toPixel(const AffineTransform& t, const Vec2& local) const
{
    const Vec2 design = _projection.apply(t.apply(local));
    return {design.x * _sx, (_designHeight - design.y) * _sy};
}

void Painter::textured(SDL_Texture* texture, const AffineTransform& t, const Rect& local,
                       const SDL_FRect& uv, SDL_Color color)
{
    // Content space grows upwards, textures downwards: the bottom edge takes the texture's last
    // row.
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()}, {local.getMaxX(), local.getMinY()},
                             {local.getMaxX(), local.getMaxY()}, {local.getMinX(), local.getMaxY()}};
    const SDL_FPoint tex[4] = {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h},
                               {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
    // The corners run bottom left, bottom right, top right, top left, in step with the texture
    // coordinates, and the two triangles share the diagonal from 0 to 2. All four corners are
    // mapped one by one, so rotation and skew come out right.
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{toPixel(t, corners[i]), color, tex[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
}

// Without a texture SDL ignores the coordinates and paints the vertex colour alone, so the unit
// rectangle is only there to fill the parameter.
void Painter::fill(const AffineTransform& t, const Rect& local, SDL_Color color)
{
    textured(nullptr, t, local, SDL_FRect{0, 0, 1, 1}, color);
}

// Draws a fan of triangles from the first point, so the outline must be convex or at least wholly
// visible from that point. Four points give the triangles 0,1,2 and 0,2,3; fewer than three draw
// nothing.
void Painter::polygon(const AffineTransform& t, const std::vector<Vec2>& points, SDL_Color color)
{
    if (points.size() < 3)
        return;
    std::vector<SDL_Vertex> vertices;
    for (const Vec2& p : points)
        vertices.push_back(SDL_Vertex{toPixel(t, p), color, SDL_FPoint{0, 0}});
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Painter::paint(const DrawList& list, const Size& designSize)
{
    // The size is asked for on each frame, in pixels, since the window can be resized and its
    // pixels need not match its points. The two scales are separate, which is what stretches the
    // design to fill the output. An empty design side falls back to a scale of 1 instead of
    // dividing by zero.
    SDL_GetRendererOutputSize(_renderer, &_outWidth, &_outHeight);
    _sx = designSize.width > 0 ? _outWidth / designSize.width : 1.f;
    _sy = designSize.height > 0 ? _outHeight / designSize.height : 1.f;
    _designHeight = designSize.height;
    // Each frame starts unclipped, whatever the last one left in the stack or in the renderer.
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    paintRange(list.commands, 0, list.commands.size());
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void Painter::paintRange(const std::vector<DrawCommand>& commands, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands[i];
        // Clips are handled before the opacity test below, so a clip whose own colour is
        // transparent still shows its content. paintClip answers the index of its end command, and
        // the loop's increment then steps past it.
        if (c.kind == DrawCommand::Kind::ClipBegin) {
            i = paintClip(commands, i, end);
            continue;
        }
        // Stencil commands only shape their clip, which has read them; an end without its begin
        // closes nothing.
        if (c.kind == DrawCommand::Kind::ClipEnd || c.stencil || c.color.a == 0)
            continue;
        // toPixel reads this member, so it has to be set before any of the draw calls below; a
        // nested clip may have left another command's projection in it.
        _projection = c.projection;
        switch (c.kind) {
        case DrawCommand::Kind::Rect: fill(c.transform, Rect(0, 0, c.size.width, c.size.height), sdl(c.color)); break;
        case DrawCommand::Kind::Image: drawImage(c); break;
        case DrawCommand::Kind::Text: drawText(c); break;
        case DrawCommand::Kind::Particle: drawParticle(c); break;
        case DrawCommand::Kind::Line: drawLine(c); break;
        case DrawCommand::Kind::ClipBegin:
        case DrawCommand::Kind::ClipEnd: break;
        }
    }
}

// Counts nested begins and ends from the begin at index, which brings the depth to 1. With begin,
// begin, end, end at 0 to 3 the answer for index 0 is 3. A clip that is never closed runs to the
// end of the range.
size_t Painter::matchingClipEnd(const std::vector<DrawCommand>& commands, size_t index, size_t end)
{
    int depth = 0;
    for (size_t i = index; i < end; ++i) {
        if (commands[i].kind == DrawCommand::Kind::ClipBegin)
            ++depth;
        else if (commands[i].kind == DrawCommand::Kind::ClipEnd && --depth == 0)
            return i;
    }
    return end;
}

// A hole of 20 by 20 at (40, 40) in an area of 100 by 100 cuts both axes at 0, 40, 60 and 100 and
// leaves four pieces: the full rows above and below, and a 40 by 20 piece on either side. The
// pieces never overlap, which matters because the content is painted once for each, and
// translucent content would otherwise be blended twice.
std::vector<SDL_Rect> Painter::freeRects(const SDL_Rect& area, const std::vector<SDL_Rect>& holes)
{
    // Cut the area on every hole edge; keep the cells no hole covers, joined along each row.
    std::vector<int> xs{area.x, area.x + area.w}, ys{area.y, area.y + area.h};
    for (const SDL_Rect& h : holes) {
        for (int x : {h.x, h.x + h.w})
            if (x > area.x && x < area.x + area.w)
                xs.push_back(x);
        for (int y : {h.y, h.y + h.h})
            if (y > area.y && y < area.y + area.h)
                ys.push_back(y);
    }
    // Sorting and dropping repeated cuts keeps cells of zero width or height out of the grid. An
    // empty area is left with a single cut on that axis, so it yields no pieces.
    for (auto* cuts : {&xs, &ys}) {
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
    std::vector<SDL_Rect> pieces;
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        SDL_Rect open{0, 0, 0, 0};
        for (size_t col = 0; col + 1 < xs.size(); ++col) {
            const SDL_Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // No hole edge runs through a cell, so testing one point decides for the whole of it.
            // Halving rounds down, so the point stays inside even a cell one pixel wide.
            const SDL_Point centre{cell.x + cell.w / 2, cell.y + cell.h / 2};
            const bool covered = std::any_of(holes.begin(), holes.end(), [&](const SDL_Rect& h) {
                return SDL_PointInRect(&centre, &h);
            });
            // The open piece grows while free cells touch it, and is put away when a covered cell
            // breaks the row or the row ends. Fewer pieces mean fewer repaints of the content.
            if (!covered && open.w > 0 && open.x + open.w == cell.x) {
                open.w += cell.w;
                continue;
            }
            if (open.w > 0)
                pieces.push_back(open);
            open = covered ? SDL_Rect{0, 0, 0, 0} : cell;
        }
        if (open.w > 0)
            pieces.push_back(open);
    }
    return pieces;
}

SDL_Rect Painter::pixelBox(const SDL_FRect& bounds)
{
    return SDL_Rect{static_cast<int>(std::floor(bounds.x)), static_cast<int>(std::floor(bounds.y)),
                    static_cast<int>(std::ceil(bounds.x + bounds.w) - std::floor(bounds.x)),
                    static_cast<int>(std::ceil(bounds.y + bounds.h) - std::floor(bounds.y))};
}

// ---- pictures --------------------------------------------------------------------------------

void Painter::drawImage(const DrawCommand& c)
{
    // A command marked as a placeholder doesn't ask the cache at all; a picture the cache can't
    // give ends up as the same tile.
    SDL_Texture* texture = c.placeholder ? nullptr : _textures.get(c.image);
    if (!texture) {
        drawPlaceholder(c, boxOf(c, 60.f));
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0)
        return;
    // An empty part means the whole texture. The part is in texture pixels and is divided into 0
    // to 1 for SDL: a 32 by 32 part at (64, 0) of a 128 by 64 texture gives x 0.5, y 0, width
    // 0.25, height 0.5. Flipped sideways it starts at 0.75 with width -0.25.
    Rect part = c.textureRect;
    if (part.size.width <= 0 || part.size.height <= 0)
        part = Rect(0, 0, static_cast<float>(tw), static_cast<float>(th));
    SDL_FRect uv{part.origin.x / tw, part.origin.y / th, part.size.width / tw,
                 part.size.height / th};
    // A mirrored picture runs its texture the other way across the same box.
    if (c.flipX)
        uv.x += uv.w, uv.w = -uv.w;
    if (c.flipY)
        uv.y += uv.h, uv.h = -uv.h;
    // Without a size of its own the picture takes one local unit for each pixel of its part.
    const Rect box = c.size.width > 0 && c.size.height > 0 ? Rect(0, 0, c.size.width, c.size.height)
                                                           : Rect(0, 0, part.size.width, part.size.height);
    textured(texture, c.transform, box, uv, sdl(c.color));
}

void Painter::drawPlaceholder(const DrawCommand& c, const Rect& box)
{
    // A frame of a sheet is known by the frame's name; the sheet's name says nothing of it.
    const PlaceholderStyle style = Placeholder::styleFor(c.frame.empty() ? c.image : c.frame);
    // A small gap, the same on both sides of the tile as it shows, tells neighbouring tiles apart;
    // on a big tile (a background, a dialog's frame) it stays a thin edge, so the tile still
    // covers what its picture would.
    const float sx = std::hypot(c.transform.a, c.transform.b), sy = std::hypot(c.transform.c, c.transform.d);
    // A tile squashed to nothing has no visible area, and the gap below is divided by these
    // scales.
    if (sx <= 0.f || sy <= 0.f)
        return;
    // The gap is measured at the scaled size and then divided back into local units. A 100 by 50
    // box at scale 2 shows as 200 by 100, so the gap is 6 and the local inset 3; a 450 by 900
    // background would get 27 and is held to 8.
    const float gap = std::min(std::min(box.size.width * sx, box.size.height * sy) * 0.06f, kPlaceholderMaxGap);
    const float ix = gap / sx, iy = gap / sy;
    const Rect tile(box.origin.x + ix, box.origin.y + iy, box.size.width - 2 * ix, box.size.height - 2 * iy);
    if (style.mark == PlaceholderMark::Rainbow) {
        const Color3B bands[6] = {Placeholder::RED,  Placeholder::YELLOW, Placeholder::GREEN,
                                  Placeholder::CYAN, Placeholder::BLUE,   Placeholder::PURPLE};
        // Bands are laid from the top edge down, so the first colour is the highest. They fill the
        // whole tile, so the style's own colour isn't used.
        const float h = tile.size.height / 6.f;
        for (int i = 0; i < 6; ++i)
            fill(c.transform, Rect(tile.origin.x, tile.getMaxY() - (i + 1) * h, tile.size.width, h),
                 tint(bands[i], c.color));
        return;
    }
    fill(c.transform, tile, tint(style.color, c.color));
    drawMark(style.mark, c.transform, tile, c.color.a);
}

// The mark is placed in fractions of the tile, with y growing upwards, so it stretches along with
// a tile that isn't square. It follows the command's opacity but not its tint, which keeps it
// readable on a tinted tile.
void Painter::drawMark(PlaceholderMark mark, const AffineTransform& t, const Rect& b, uint8_t alpha)
{
    const SDL_Color light{255, 255, 255, alpha};
    const SDL_Color dark{40, 40, 40, alpha};
    const float x = b.origin.x, y = b.origin.y, w = b.size.width, h = b.size.height;
    auto at = [&](float fx, float fy) { return Vec2(x + fx * w, y + fy * h); };
    switch (mark) {
    case PlaceholderMark::None:
    case PlaceholderMark::Rainbow:
        return;
    case PlaceholderMark::VerticalLine:
        fill(t, Rect(x + 0.4f * w, y + 0.12f * h, 0.2f * w, 0.76f * h), light);
        return;
    case PlaceholderMark::HorizontalLine:
        fill(t, Rect(x + 0.12f * w, y + 0.4f * h, 0.76f * w, 0.2f * h), light);
        return;
    case PlaceholderMark::Bomb: {
        std::vector<Vec2> octagon;
        for (int i = 0; i < 8; ++i) {
            // Odd multiples of 22.5 degrees put the corners to either side of the axes, so the
            // octagon has a flat edge on top, under the fuse.
            const float a = static_cast<float>(M_PI) * (2 * i + 1) / 8.f;
            octagon.push_back(at(0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)));
        }
        polygon(t, octagon, dark);
        fill(t, Rect(x + 0.45f * w, y + 0.8f * h, 0.1f * w, 0.12f * h), dark); // the fuse
        return;
    }
    case PlaceholderMark::Plane:
        // This outline is notched at the tail, and the fan in polygon only draws it right because
        // the nose comes first: the notch is visible from there and splits the shape into a left
        // and a right wing.
        polygon(t, {at(0.5f, 0.88f), at(0.15f, 0.3f), at(0.5f, 0.45f), at(0.85f, 0.3f)}, light);
        return;
    case PlaceholderMark::Obstacle:
        // Two thin bars along the diagonals make a cross.
        polygon(t, {at(0.12f, 0.2f), at(0.2f, 0.12f), at(0.88f, 0.8f), at(0.8f, 0.88f)}, dark);
        polygon(t, {at(0.8f, 0.12f), at(0.88f, 0.2f), at(0.2f, 0.88f), at(0.12f, 0.8f)}, dark);
        return;
    }
}

// ---- labels, particles, streaks --------------------------------------------------------------

void Painter::drawText(const DrawCommand& c)
{
    // Glyphs are rendered at their size on the output, not at the design size, so an unscaled
    // label isn't resampled: 24 at a scale of 0.9 is 21.6 and rounds to 22 pixels. The lower limit
    // of 1 keeps tiny fonts from reaching size 0.
    const float fontSize = c.fontSize > 0 ? c.fontSize : 24.f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * _sy)));
    TextRenderer::Rendered text = _texts.render(c.text, c.font, pixelSize, 0, c.hAlign);
    if (!text.texture)
        return;
    // A label laid out for several lines (a box taller than a line of it) wraps at its box.
    const int boxPixels = static_cast<int>(c.size.width * _sx);
    // The first rendering, without a wrap width, measures the text on one line; only a text too
    // wide for a tall enough box is rendered again. A text 300 by 28 pixels in a box 200 by 60
    // wraps at 200, since 1.8 * 28 = 50.4 fits in 60. If the second rendering gives no texture the
    // single line stays.
    if (c.size.height * _sy >= 1.8f * static_cast<float>(text.height) && boxPixels > pixelSize &&
        text.width > boxPixels) {
        const TextRenderer::Rendered wrapped = _texts.render(c.text, c.font, pixelSize, boxPixels, c.hAlign);
        if (wrapped.texture)
            text = wrapped;
    }
    // The texture's pixels go back to design units here, because textured scales them up again. A
    // side the box doesn't set takes the text's own size, which makes alignment on that axis do
    // nothing.
    const float tw = text.width / _sx, th = text.height / _sy;
    const float w = c.size.width > 0 ? c.size.width : tw;
    const float h = c.size.height > 0 ? c.size.height : th;
    const float x = c.hAlign == 1 ? (w - tw) / 2 : c.hAlign == 2 ? w - tw : 0.f;
    // Vertical alignment 0 is the top, which is the larger y as local space grows upwards. For a
    // box 60 high and a text 28 high the offsets are 32 for the top, 16 for the middle and 0 for
    // the bottom. A text larger than its box gets a negative offset and sticks out.
    const float y = c.vAlign == 0 ? h - th : c.vAlign == 1 ? (h - th) / 2 : 0.f;
    const Rect box(x, y, tw, th);
    if (c.outlineSize > 0) {
        // The outline: the same white glyphs in the outline colour, shifted around the text.
        const SDL_Color outline{c.outlineColor.r, c.outlineColor.g, c.outlineColor.b,
                                static_cast<Uint8>(c.outlineColor.a * c.color.a / 255)};
        // Eight copies go down before the text itself, which then covers their middle. The offset
        // is in local units, so the outline grows with the label's scale, and its opacity is
        // multiplied by the text's so that both fade together.
        const float ox = static_cast<float>(c.outlineSize), oy = ox;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy)
                    textured(text.texture, c.transform,
                             Rect(x + dx * ox, y + dy * oy, tw, th), SDL_FRect{0, 0, 1, 1}, outline);
    }
    textured(text.texture, c.transform, box, SDL_FRect{0, 0, 1, 1}, sdl(c.color));
}

// Unlike a picture, a particle without its texture becomes a plain square in its own colour, 4
// units wide when it has no size, and not a placeholder tile.
void Painter::drawParticle(const DrawCommand& c)
{
    const Rect box = boxOf(c, 4.f);
    if (SDL_Texture* texture = c.image.empty() ? nullptr : _textures.get(c.image)) {
        textured(texture, c.transform, box, SDL_FRect{0, 0, 1, 1}, sdl(c.color));
        return;
    }
    fill(c.transform, box, sdl(c.color));
}

void Painter::drawLine(const DrawCommand& c)
{
    // A segment a few pixels wide, made in output space so that it keeps its width at any scale.
    const SDL_FPoint a = toPixel(c.transform, Vec2(0, 0));
    // The size serves as the vector from start to end here, so its parts may be zero or negative.
    const SDL_FPoint b = toPixel(c.transform, Vec2(c.size.width, c.size.height));
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.f)
        return;
    // A set width is in design units and uses the mean of the two scales: 4 at 0.9 gives 3.6
    // pixels. Without one the stroke is 3 pixels, and the floor of half a pixel on each side keeps
    // thin lines at least one pixel wide.
    const float width = c.lineWidth > 0 ? c.lineWidth * (_sx + _sy) / 2 : 3.f;
    const float half = std::max(0.5f, width / 2);
    // This is the segment's normal, stretched to half the width. From (0, 0) to (10, 0) with a
    // half width of 2 it is (0, 2), so the stroke covers y from -2 to 2. The division is why
    // segments without length are left out above.
    const float nx = -dy / length * half, ny = dx / length * half;
    const SDL_Color color = sdl(c.color);
    // A streak's texture runs along the segment, its height across the stroke.
    SDL_Texture* texture = c.image.empty() ? nullptr : _textures.get(c.image);
    const SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, color, {0, 0}},
                             {{b.x + nx, b.y + ny}, color, {1, 0}},
                             {{b.x - nx, b.y - ny}, color, {1, 1}},
                             {{a.x - nx, a.y - ny}, color, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

// ---- clipping --------------------------------------------------------------------------------

Painter::~Painter()
{
    // The painter owns its layers, and they have to go while the renderer still exists, as SDL
    // destroys a renderer's textures along with it.
    for (SDL_Texture* texture : _layers)
        SDL_DestroyTexture(texture);
}

// Grows the bounds to hold the four mapped corners, so a turned box gets the upright box around
// it. Callers start from x 1e9 and width -2e9, which puts the right edge at -1e9: any first point
// then becomes a box of zero size. It also changes the shared projection.
void Painter::addToBounds(const DrawCommand& c, const Rect& local, SDL_FRect& bounds)
{
    _projection = c.projection;
    for (const Vec2& corner : {Vec2(local.getMinX(), local.getMinY()), Vec2(local.getMaxX(), local.getMinY()),
                               Vec2(local.getMaxX(), local.getMaxY()), Vec2(local.getMinX(), local.getMaxY())}) {
        const SDL_FPoint p = toPixel(c.transform, corner);
        // The far edges are worked out before x and y move, since they are stored only as a width
        // and height from them.
        const float right = std::max(bounds.x + bounds.w, p.x), bottom = std::max(bounds.y + bounds.h, p.y);
        bounds.x = std::min(bounds.x, p.x);
        bounds.y = std::min(bounds.y, p.y);
        bounds.w = right - bounds.x;
        bounds.h = bottom - bounds.y;
    }
}

// Collects the stencil commands that directly follow the clip's begin and answers the index of the
// first command after them, where the content starts. Shapes without any area are dropped, so the
// list can be empty even though stencils were there, and the clip then acts as if it had none. A
// stencil's opacity plays no part, so an invisible one still clips.
size_t Painter::stencilShapes(const std::vector<DrawCommand>& commands, size_t index, float alphaThreshold,
                              std::vector<StencilShape>& shapes)
{
    size_t i = index + 1;
    for (; i < commands.size() && commands[i].stencil; ++i) {
        const DrawCommand& s = commands[i];
        if (s.kind == DrawCommand::Kind::ClipBegin || s.kind == DrawCommand::Kind::ClipEnd)
            continue;
        StencilShape shape;
        // A picture below the threshold of 1 clips to its pixels; a missing one to its box.
        if (s.kind == DrawCommand::Kind::Image && alphaThreshold < 1.f && !s.placeholder)
            shape.pixels = _textures.pixels(s.image);
        if (shape.pixels) {
            shape.part =
                s.textureRect.size.width > 0 && s.textureRect.size.height > 0
                    ? s.textureRect
                    : Rect(0, 0, static_cast<float>(shape.pixels->w), static_cast<float>(shape.pixels->h));
        }
        if (s.kind == DrawCommand::Kind::Text || s.size.width <= 0 || s.size.height <= 0)
            shape.box =
                shape.pixels ? Rect(0, 0, shape.part.size.width, shape.part.size.height) : boxOf(s, 0.f);
        else
            shape.box = Rect(0, 0, s.size.width, s.size.height);
        if (shape.box.size.width <= 0 || shape.box.size.height <= 0)
            continue;
        // covers walks from an output pixel back into the shape, so both inverses are worked out
        // once here and not for each pixel.
        shape.toContent = s.transform.inverse();
        shape.fromView = s.projection.inverse();
        shape.flipX = s.flipX;
        shape.flipY = s.flipY;
        shape.bounds = SDL_FRect{1e9f, 1e9f, -2e9f, -2e9f};
        addToBounds(s, shape.box, shape.bounds);
        // Only a shape with no pixel test, no rotation or skew and no projection of its own fills
        // its bounds exactly, so only that one can be replaced by a clip rectangle.
        shape.isBox =
            !shape.pixels && s.transform.b == 0.f && s.transform.c == 0.f && s.projection.isIdentity();
        shapes.push_back(shape);
    }
    return i;
}

// Undoes toPixel: pixel to design space, then through the inverse projection and the inverse
// transform into the shape's own box. The far edges are left out, so shapes that touch don't both
// claim a point on their common edge.
bool Painter::covers(const StencilShape& shape, float px, float py, float alphaThreshold) const
{
    const Vec2 design(px / _sx, _designHeight - py / _sy);
    const Vec2 local = shape.toContent.apply(shape.fromView.apply(design));
    const Rect& box = shape.box;
    if (local.x < box.getMinX() || local.x >= box.getMaxX() || local.y < box.getMinY() ||
        local.y >= box.getMaxY())
        return false;
    if (!shape.pixels)
        return true;
    // Content space grows upwards, the picture's rows downwards.
    float fx = (local.x - box.getMinX()) / box.size.width;
    float fy = (box.getMaxY() - local.y) / box.size.height;
    if (shape.flipX)
        fx = 1.f - fx;
    if (shape.flipY)
        fy = 1.f - fy;
    const SDL_Surface* picture = shape.pixels;
    // A flip can bring the fraction to exactly 1, one past the last column or row, and a part may
    // reach beyond the picture; the clamp keeps the read inside the surface.
    const int u =
        std::clamp(static_cast<int>(shape.part.origin.x + fx * shape.part.size.width), 0, picture->w - 1);
    const int v =
        std::clamp(static_cast<int>(shape.part.origin.y + fy * shape.part.size.height), 0, picture->h - 1);
    // Rows are found by the pitch in bytes, as they may be padded. Reading four bytes with the
    // alpha on top needs a surface in ARGB8888 layout.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + v * picture->pitch);
    const float alpha = static_cast<float>(row[u] >> 24) / 255.f;
    // The comparison is strict: a threshold of 0 lets through everything but fully transparent
    // pixels.
    return alpha > alphaThreshold;
}

// Picks the cheapest way to clip that gives the right result: a plain rectangle, a set of
// rectangles around holes, or a masked layer. Whichever is used, even when nothing is visible, it
// answers the clip's end, so the caller never paints the content a second time.
size_t Painter::paintClip(const std::vector<DrawCommand>& commands, size_t index, size_t end)
{
    const DrawCommand& c = commands[index];
    const size_t close = matchingClipEnd(commands, index, end);
    std::vector<StencilShape> shapes;
    // The stencil scan stops at the end of the list and not at this clip's end, so its answer is
    // capped to keep the content range from running past the end command.
    const size_t content = std::min(stencilShapes(commands, index, c.alphaThreshold, shapes), close);
    const SDL_Rect current = currentClip();

    if (shapes.empty()) {
        // No stencil: a clip keeps to its own box (a scroll view's), or shows all without one; an
        // inverted clip leaves nothing out.
        if (c.inverted || c.size.width <= 0 || c.size.height <= 0) {
            paintWithin(current, commands, content, close);
            return close;
        }
        SDL_FRect bounds{1e9f, 1e9f, -2e9f, -2e9f};
        addToBounds(c, Rect(0, 0, c.size.width, c.size.height), bounds);
        const SDL_Rect box = pixelBox(bounds);
        SDL_Rect inside{0, 0, 0, 0};
        if (SDL_IntersectRect(&current, &box, &inside))
            paintWithin(inside, commands, content, close);
        return close;
    }

    // Upright boxes need no layer: a clip rectangle, or the rectangles the holes leave free.
    const bool boxes =
        std::all_of(shapes.begin(), shapes.end(), [](const StencilShape& s) { return s.isBox; });
    if (boxes && c.inverted) {
        std::vector<SDL_Rect> holes;
        for (const StencilShape& shape : shapes)
            holes.push_back(pixelBox(shape.bounds));
        for (const SDL_Rect& piece : freeRects(current, holes))
            paintWithin(piece, commands, content, close);
        return close;
    }
    SDL_FRect bounds{1e9f, 1e9f, -2e9f, -2e9f};
    for (const StencilShape& shape : shapes)
        bounds = unite(bounds, shape.bounds);
    const SDL_Rect box = pixelBox(bounds);
    // An inverted clip can show content anywhere outside its shapes, so it works on the whole
    // current clip; a normal one needs only the part its shapes can reach.
    SDL_Rect area = current;
    if (!c.inverted && !SDL_IntersectRect(&current, &box, &area))
        return close;
    if (boxes && shapes.size() == 1) {
        paintWithin(area, commands, content, close);
        return close;
    }
    // Left for this are turned or pictured shapes and several boxes shown together, whose union
    // need not be a rectangle.
    paintMasked(commands, content, close, shapes, c.inverted, c.alphaThreshold, area);
    return close;
}

// Keeps one output-sized texture for each nesting depth, because an inner clip paints while the
// outer layer is still being filled. They are kept between frames and rebuilt when the output size
// changes; that size is set only at the start of a frame, so no layer is destroyed while in use.
// Answers null when a texture can't be made.
SDL_Texture* Painter::layer(size_t depth)
{
    if (_layerWidth != _outWidth || _layerHeight != _outHeight) {
        for (SDL_Texture* texture : _layers)
            SDL_DestroyTexture(texture);
        _layers.clear();
        _layerWidth = _outWidth;
        _layerHeight = _outHeight;
    }
    while (_layers.size() <= depth) {
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, _outWidth, _outHeight);
        if (!texture)
            return nullptr;
        _layers.push_back(texture);
    }
    return _layers[depth];
}

void Painter::paintMasked(const std::vector<DrawCommand>& commands, size_t begin, size_t end,
                          const std::vector<StencilShape>& shapes, bool inverted, float alphaThreshold,
                          const SDL_Rect& area)
{
    SDL_Texture* target = layer(_layerDepth);
    if (!target) {
        // A renderer without render targets clips to the stencils' bounding box.
        paintWithin(area, commands, begin, end);
        return;
    }
    // Inside another masked clip this is the outer layer, not the window, so it has to be
    // remembered and restored. The layer is cleared to full transparency, so pixels the content
    // doesn't touch keep an alpha of 0.
    SDL_Texture* below = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // Raised only while the content is painted, so that a masked clip inside it takes the next
    // layer.
    ++_layerDepth;
    paintWithin(area, commands, begin, end);
    --_layerDepth;
    std::vector<Uint32> pixels(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    // Reads from the current target, so this has to come before the switch back. The layer is as
    // large as the output, so the area has the same coordinates on both.
    const bool read =
        SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(_renderer, below);
    // SDL resets the clip when the target changes, so the one around this clip is set again before
    // the result is laid down. If the read failed, the content is left out.
    applyClip();
    if (!read)
        return;

    // What blending left on the clear layer is colour times alpha: it is laid over the output as
    // plain colour again, where the shape lets it through.
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            Uint32& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(area.w) + static_cast<size_t>(x)];
            const Uint32 a = p >> 24;
            if (a == 0)
                continue;
            // Shapes are tested at the pixel's centre.
            const float px = static_cast<float>(area.x + x) + 0.5f,
                        py = static_cast<float>(area.y + y) + 0.5f;
            const bool covered = std::any_of(shapes.begin(), shapes.end(), [&](const StencilShape& s) {
                return covers(s, px, py, alphaThreshold);
            });
            // Drops what lies outside the shapes in a normal clip and what lies inside them in an
            // inverted one.
            if (covered == inverted) {
                p = 0;
                continue;
            }
            // The final blend multiplies by alpha again, so colour left at 64 under an alpha of
            // 128 goes back to (64 * 255 + 64) / 128 = 128; without this, translucent edges would
            // turn dark. Adding half of alpha rounds to the nearest value, and pixels with an
            // alpha of 0 were skipped above, so the division holds.
            auto plain = [a](Uint32 channel) { return std::min<Uint32>(255, (channel * 255 + a / 2) / a); };
            p = (a << 24) | (plain((p >> 16) & 0xff) << 16) | (plain((p >> 8) & 0xff) << 8) | plain(p & 0xff);
        }
    }
    SDL_Texture* piece =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    if (!piece)
        return;
    SDL_UpdateTexture(piece, nullptr, pixels.data(), area.w * 4);
    SDL_SetTextureBlendMode(piece, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, piece, nullptr, &area);
    SDL_DestroyTexture(piece);
}

// The region replaces the current clip and isn't intersected with it, so callers must pass one
// that already lies within it, as paintClip does. The push and pop must stay paired, because
// nested clips come through here again.
void Painter::paintWithin(const SDL_Rect& region, const std::vector<DrawCommand>& commands, size_t begin,
                          size_t end)
{
    _clips.push_back(region);
    applyClip();
    paintRange(commands, begin, end);
    _clips.pop_back();
    applyClip();
}

// Works on the edges and not on the sizes, so the inside-out starting box of paintClip gives way
// to the first real bounds.
SDL_FRect Painter::unite(const SDL_FRect& a, const SDL_FRect& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return SDL_FRect{left, top, right - left, bottom - top};
}

SDL_Rect Painter::currentClip() const
{
    return _clips.empty() ? SDL_Rect{0, 0, _outWidth, _outHeight} : _clips.back();
}

void Painter::applyClip()
{
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // An empty clip rectangle means "no clipping" to SDL; a 0-sized region must hide everything.
    SDL_Rect r = _clips.back();
    // One pixel beyond the top left corner is a valid rectangle that touches nothing on the
    // output.
    if (r.w <= 0 || r.h <= 0)
        r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

} // namespace eng
