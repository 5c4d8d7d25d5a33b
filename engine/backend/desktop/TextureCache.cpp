#include "engine/backend/desktop/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

namespace {
bool endsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}
} // namespace

TextureCache::~TextureCache()
{
    for (auto& [path, texture] : _textures)
        SDL_DestroyTexture(texture);
    for (auto& [path, surface] : _pixels)
        SDL_FreeSurface(surface);
}

SDL_Texture* TextureCache::get(const std::string& assetPath)
{
    if (assetPath.empty() || _missing.count(assetPath))
        return nullptr;
    if (auto it = _textures.find(assetPath); it != _textures.end())
        return it->second;
    // Layouts stand in for animated pieces; they are drawn as placeholders, not read as pictures.
    if (endsWith(assetPath, ".csb") || endsWith(assetPath, ".json")) {
        _missing.insert(assetPath);
        return nullptr;
    }
    // The format is read from the content, not from the name: a cached photo has no extension.
    const std::string full = FileUtils::getInstance().fullPathForReading(assetPath);
    SDL_RWops* file = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
    SDL_Texture* texture = file ? IMG_LoadTexture_RW(_renderer, file, 1) : nullptr;
    if (!texture) {
        _missing.insert(assetPath);
        log("desktop: no picture %s, drawing a placeholder", assetPath.c_str());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _textures[assetPath] = texture;
    return texture;
}

const SDL_Surface* TextureCache::pixels(const std::string& assetPath)
{
    if (auto it = _pixels.find(assetPath); it != _pixels.end())
        return it->second;
    // Only what loads as a texture is read again, so both agree on what is a picture.
    if (!get(assetPath))
        return nullptr;
    const std::string full = FileUtils::getInstance().fullPathForReading(assetPath);
    SDL_RWops* file = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
    SDL_Surface* loaded = file ? IMG_Load_RW(file, 1) : nullptr;
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    _pixels[assetPath] = argb;
    return argb;
}

} // namespace eng
