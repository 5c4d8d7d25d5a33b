#pragma once
// A screenshot of the desktop window, read back for tests: pixels by design-surface point.

#include "engine/core/Types.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace desktoptest {

// The screenshot, read back.
class Shot {
public:
    explicit Shot(const std::string& path) : _surface(IMG_Load(path.c_str()))
    {
        if (_surface) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(_surface);
            _surface = rgba;
        }
    }
    ~Shot() { SDL_FreeSurface(_surface); }
    bool ok() const { return _surface != nullptr; }
    int width() const { return _surface->w; }
    int height() const { return _surface->h; }
    // The pixel under a point of the 720 by 1280 design surface (y up).
    eng::Color3B at(float x, float y) const
    {
        const int px = static_cast<int>(x * _surface->w / 720.f);
        const int py = static_cast<int>((1280.f - y) * _surface->h / 1280.f);
        const auto* p = static_cast<const uint8_t*>(_surface->pixels) + py * _surface->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    int countBright(const eng::Rect& design) const
    {
        int bright = 0;
        for (float y = design.getMinY(); y < design.getMaxY(); y += 1.f)
            for (float x = design.getMinX(); x < design.getMaxX(); x += 1.f) {
                const eng::Color3B c = at(x, y);
                bright += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return bright;
    }

private:
    SDL_Surface* _surface;
};

// Whether a pixel is within `tolerance` of a colour in every channel.
inline ::testing::AssertionResult near(const eng::Color3B& actual, const eng::Color3B& expected,
                                       int tolerance = 12)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
}

} // namespace desktoptest
