#include "engine/backend/desktop/Painter.h"

#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

SDL_Color tint(const Color3B& base, const Color4B& by)
{
    return {static_cast<Uint8>(base.r * by.r / 255), static_cast<Uint8>(base.g * by.g / 255),
            static_cast<Uint8>(base.b * by.b / 255), by.a};
}

SDL_Color sdl(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }

// The box a command draws into: its content size, or a default around its origin.
Rect boxOf(const DrawCommand& c, float fallback)
{
    if (c.size.width > 0 && c.size.height > 0)
        return Rect(0, 0, c.size.width, c.size.height);
    return Rect(-fallback / 2, -fallback / 2, fallback, fallback);
}

} // namespace

SDL_FPoint Painter::toPixel(const AffineTransform& t, const Vec2& local) const
{
    const Vec2 design = t.apply(local);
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
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{toPixel(t, corners[i]), color, tex[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
}

void Painter::fill(const AffineTransform& t, const Rect& local, SDL_Color color)
{
    textured(nullptr, t, local, SDL_FRect{0, 0, 1, 1}, color);
}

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
    SDL_GetRendererOutputSize(_renderer, &_outWidth, &_outHeight);
    _sx = designSize.width > 0 ? _outWidth / designSize.width : 1.f;
    _sy = designSize.height > 0 ? _outHeight / designSize.height : 1.f;
    _designHeight = designSize.height;
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& c : list.commands) {
        if (c.color.a == 0 && c.kind != DrawCommand::Kind::ClipBegin &&
            c.kind != DrawCommand::Kind::ClipEnd)
            continue;
        switch (c.kind) {
        case DrawCommand::Kind::Rect: fill(c.transform, Rect(0, 0, c.size.width, c.size.height), sdl(c.color)); break;
        case DrawCommand::Kind::Image: drawImage(c); break;
        case DrawCommand::Kind::Text: drawText(c); break;
        case DrawCommand::Kind::Particle: drawParticle(c); break;
        case DrawCommand::Kind::Line: drawLine(c); break;
        case DrawCommand::Kind::ClipBegin: clipBegin(c); break;
        case DrawCommand::Kind::ClipEnd: clipEnd(); break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// ---- pictures --------------------------------------------------------------------------------

void Painter::drawImage(const DrawCommand& c)
{
    SDL_Texture* texture = c.placeholder ? nullptr : _textures.get(c.image);
    if (!texture) {
        drawPlaceholder(c, boxOf(c, 60.f));
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0)
        return;
    Rect part = c.textureRect;
    if (part.size.width <= 0 || part.size.height <= 0)
        part = Rect(0, 0, static_cast<float>(tw), static_cast<float>(th));
    const SDL_FRect uv{part.origin.x / tw, part.origin.y / th, part.size.width / tw,
                       part.size.height / th};
    const Rect box = c.size.width > 0 && c.size.height > 0 ? Rect(0, 0, c.size.width, c.size.height)
                                                           : Rect(0, 0, part.size.width, part.size.height);
    textured(texture, c.transform, box, uv, sdl(c.color));
}

void Painter::drawPlaceholder(const DrawCommand& c, const Rect& box)
{
    const PlaceholderStyle style = Placeholder::styleFor(c.image);
    const float inset = std::min(box.size.width, box.size.height) * 0.06f;
    const Rect tile(box.origin.x + inset, box.origin.y + inset, box.size.width - 2 * inset,
                    box.size.height - 2 * inset);
    if (style.mark == PlaceholderMark::Rainbow) {
        const Color3B bands[6] = {Placeholder::RED,  Placeholder::YELLOW, Placeholder::GREEN,
                                  Placeholder::CYAN, Placeholder::BLUE,   Placeholder::PURPLE};
        const float h = tile.size.height / 6.f;
        for (int i = 0; i < 6; ++i)
            fill(c.transform, Rect(tile.origin.x, tile.getMaxY() - (i + 1) * h, tile.size.width, h),
                 tint(bands[i], c.color));
        return;
    }
    fill(c.transform, tile, tint(style.color, c.color));
    drawMark(style.mark, c.transform, tile, c.color.a);
}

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
            const float a = static_cast<float>(M_PI) * (2 * i + 1) / 8.f;
            octagon.push_back(at(0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)));
        }
        polygon(t, octagon, dark);
        fill(t, Rect(x + 0.45f * w, y + 0.8f * h, 0.1f * w, 0.12f * h), dark); // the fuse
        return;
    }
    case PlaceholderMark::Plane:
        polygon(t, {at(0.5f, 0.88f), at(0.15f, 0.3f), at(0.5f, 0.45f), at(0.85f, 0.3f)}, light);
        return;
    case PlaceholderMark::Obstacle:
        polygon(t, {at(0.12f, 0.2f), at(0.2f, 0.12f), at(0.88f, 0.8f), at(0.8f, 0.88f)}, dark);
        polygon(t, {at(0.8f, 0.12f), at(0.88f, 0.2f), at(0.2f, 0.88f), at(0.12f, 0.8f)}, dark);
        return;
    }
}

// ---- labels, particles, streaks --------------------------------------------------------------

void Painter::drawText(const DrawCommand& c)
{
    const float fontSize = c.fontSize > 0 ? c.fontSize : 24.f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * _sy)));
    const TextRenderer::Rendered text = _texts.render(c.text, c.font, pixelSize, 0, c.hAlign);
    if (!text.texture)
        return;
    const float tw = text.width / _sx, th = text.height / _sy;
    const float w = c.size.width > 0 ? c.size.width : tw;
    const float h = c.size.height > 0 ? c.size.height : th;
    const float x = c.hAlign == 1 ? (w - tw) / 2 : c.hAlign == 2 ? w - tw : 0.f;
    const float y = c.vAlign == 0 ? h - th : c.vAlign == 1 ? (h - th) / 2 : 0.f;
    textured(text.texture, c.transform, Rect(x, y, tw, th), SDL_FRect{0, 0, 1, 1}, sdl(c.color));
}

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
    const SDL_FPoint b = toPixel(c.transform, Vec2(c.size.width, c.size.height));
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.f)
        return;
    const float half = 1.5f;
    const float nx = -dy / length * half, ny = dx / length * half;
    const SDL_Color color = sdl(c.color);
    const SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, color, {0, 0}},
                             {{b.x + nx, b.y + ny}, color, {0, 0}},
                             {{b.x - nx, b.y - ny}, color, {0, 0}},
                             {{a.x - nx, a.y - ny}, color, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

// ---- clipping --------------------------------------------------------------------------------

void Painter::clipBegin(const DrawCommand& c)
{
    SDL_Rect current{0, 0, _outWidth, _outHeight};
    if (!_clips.empty())
        current = _clips.back();
    if (c.inverted) {
        // Drawing outside a shape needs a mask; the simple form leaves the region as it is.
        _clips.push_back(current);
        applyClip();
        return;
    }
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(c.size.width, 0), Vec2(c.size.width, c.size.height),
                               Vec2(0, c.size.height)}) {
        const SDL_FPoint p = toPixel(c.transform, corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                       static_cast<int>(std::ceil(maxX) - std::floor(minX)),
                       static_cast<int>(std::ceil(maxY) - std::floor(minY))};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&current, &box, &inside))
        inside = SDL_Rect{0, 0, 0, 0};
    _clips.push_back(inside);
    applyClip();
}

void Painter::clipEnd()
{
    if (!_clips.empty())
        _clips.pop_back();
    applyClip();
}

void Painter::applyClip()
{
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // An empty clip rectangle means "no clipping" to SDL; a 0-sized region must hide everything.
    SDL_Rect r = _clips.back();
    if (r.w <= 0 || r.h <= 0)
        r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

} // namespace eng
