/*
 * Judges whether bytes are a picture: a cheap look at the leading signature comes first, and with
 * SDL present a real decode follows.
 */
#include "platform/ImageProbe.h"

#include <cstring>

#ifdef FW_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace {
bool startsWith(const std::vector<char>& bytes, const char* magic, size_t length, size_t at = 0)
{
    // The size test comes first so that memcmp never reads past the bytes.
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, magic, length) == 0;
}
} // namespace

bool ImageProbe::hasImageSignature(const std::vector<char>& bytes)
{
    return startsWith(bytes, "\x89PNG\r\n\x1a\n", 8) || startsWith(bytes, "\xff\xd8\xff", 3) ||
           startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6) ||
           (startsWith(bytes, "RIFF", 4) && startsWith(bytes, "WEBP", 4, 8));
}

bool ImageProbe::decodes(const std::vector<char>& bytes)
{
    if (!hasImageSignature(bytes))
        return false;
#ifdef FW_HAVE_SDL
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return false;
    // The 1 makes SDL_image close rw whether or not loading succeeds, so only the surface is left
    // to free.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface)
        return false;
    const bool sized = surface->w > 0 && surface->h > 0;
    SDL_FreeSurface(surface);
    return sized;
#else
    return true;
#endif
}
