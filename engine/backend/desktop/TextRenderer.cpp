/*
 * Renders label texts to textures and caches both the textures and the opened fonts. render looks
 * a text up by everything that shapes it, and only on a miss gets a font from fontFor, draws a
 * surface and uploads it. The cache owns the textures, so a caller may use one only until a later
 * render call empties the cache.
 */
#include "engine/backend/desktop/TextRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace eng {

namespace {
// Labels that change every frame (counters, timers) would otherwise pile up textures.
constexpr size_t kMaxCachedTexts = 512;
} // namespace

TextRenderer::~TextRenderer()
{
    for (auto& [key, text] : _texts)
        SDL_DestroyTexture(text.texture);
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
}

TTF_Font* TextRenderer::fontFor(const std::string& font, int pixelSize)
{
    std::string path = DEFAULT_FONT;
    if (font.size() > 4 && (font.ends_with(".ttf") || font.ends_with(".otf"))) {
        const std::string full = FileUtils::getInstance().fullPathForFilename(font);
        if (!full.empty() && FileUtils::getInstance().isFileExist(font))
            path = full;
    }
    // Keyed by the resolved path, so all names that fall back to the default font share one opened
    // font per size.
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end())
        return it->second;
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened && path != DEFAULT_FONT)
        opened = TTF_OpenFont(DEFAULT_FONT, pixelSize);
    if (!opened) {
        log("desktop: cannot open font %s (%s)", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // A fallback font is stored under the path that was asked for, so a file that does not open is
    // not tried again at this size.
    _fonts[key] = opened;
    return opened;
}

TextRenderer::Rendered TextRenderer::render(const std::string& text, const std::string& font,
                                            int pixelSize, int wrapWidth, int align)
{
    if (text.empty() || pixelSize <= 0)
        return {};
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::min(pixelSize, 512);
    const auto key = std::make_tuple(text, font, pixelSize, wrapWidth, align);
    if (auto it = _texts.find(key); it != _texts.end())
        return it->second;
    TTF_Font* ttf = fontFor(font, pixelSize);
    if (!ttf)
        return {};
    // The alignment is state of the shared font, so it is set before each drawing and not just
    // when the font is opened.
    TTF_SetFontWrappedAlign(ttf, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                 : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_LEFT);
    // A CR LF ends a line as a LF does (level files write their line breaks so); the font would
    // draw the CR as a missing glyph.
    std::string shown = text;
    for (size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at))
        shown.erase(at, 1);
    const SDL_Color white{255, 255, 255, 255};
    // A negative width would turn into a huge unsigned one; 0 breaks lines only at line feeds.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(ttf, shown.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface)
        return {};
    Rendered rendered;
    rendered.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!rendered.texture)
        return {};
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    // The cache is emptied before the new entry goes in, so the texture returned by this call
    // survives.
    if (_texts.size() >= kMaxCachedTexts) {
        for (auto& [k, t] : _texts)
            SDL_DestroyTexture(t.texture);
        _texts.clear();
    }
    _texts[key] = rendered;
    return rendered;
}

} // namespace eng
