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
    const std::string full = FileUtils::getInstance().fullPathForFilename(assetPath);
    SDL_Texture* texture = full.empty() ? nullptr : IMG_LoadTexture(_renderer, full.c_str());
    if (!texture) {
        _missing.insert(assetPath);
        log("desktop: no picture %s, drawing a placeholder", assetPath.c_str());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _textures[assetPath] = texture;
    return texture;
}

} // namespace eng
