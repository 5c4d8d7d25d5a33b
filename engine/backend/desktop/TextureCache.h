#pragma once
// Textures of the pictures the frame draws, loaded on first use from the asset root (or from the
// writable folder, for a downloaded photo) and kept for the run. A picture that cannot be loaded
// is remembered as missing and logged once.

#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture's path, or null when it is missing or not a picture.
    SDL_Texture* get(const std::string& assetPath);
    // The same picture's pixels, 32-bit ARGB, for the painter to read (a stencil's alpha); null
    // when there is no picture.
    const SDL_Surface* pixels(const std::string& assetPath);

private:
    SDL_Renderer* _renderer;
    std::map<std::string, SDL_Texture*> _textures;
    std::set<std::string> _missing;
    std::map<std::string, SDL_Surface*> _pixels;
};

} // namespace eng
