/*
 * Decodes picture bytes with SDL2_image into one tightly packed RGBA buffer; a build without
 * FW_HAVE_SDL decodes nothing, so isImage is then false for any input.
 */
#include "engine/platform/Image.h"

#include <climits>
#include <cstring>

#ifdef FW_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace eng {

std::optional<Image> Image::decode(const uint8_t* bytes, size_t size)
{
#ifdef FW_HAVE_SDL
    // SDL takes the size as an int, so a larger block is refused before the cast could change it.
    if (!bytes || size == 0 || size > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw)
        return std::nullopt;
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    std::optional<Image> image;
    if (rgba->w > 0 && rgba->h > 0) {
        image.emplace();
        image->width = rgba->w;
        image->height = rgba->h;
        const size_t row = static_cast<size_t>(rgba->w) * 4;
        image->pixels.resize(row * static_cast<size_t>(rgba->h));
        SDL_LockSurface(rgba);
        // SDL may pad its rows, so they are copied one by one. At width 3 a row holds 12 bytes;
        // with a pitch of 16, row 1 is read from byte 16 and written to byte 12.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(image->pixels.data() + row * static_cast<size_t>(y),
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                        row);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
#else
    (void)bytes;
    (void)size;
    return std::nullopt;
#endif
}

bool Image::isImage(const uint8_t* bytes, size_t size) { return decode(bytes, size).has_value(); }

} // namespace eng
