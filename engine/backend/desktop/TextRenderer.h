#pragma once
// Label texts as textures, rendered with a TrueType font (DejaVu Sans unless the label names a
// font file among the assets) in white, so that the label's colour can tint them.

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class TextRenderer {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
    };
    // The text at a pixel size; wrapWidth > 0 wraps lines at that many pixels.
    Rendered render(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                    int align);

private:
    TTF_Font* fontFor(const std::string& font, int pixelSize);

    SDL_Renderer* _renderer;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<std::tuple<std::string, std::string, int, int, int>, Rendered> _texts;
};

} // namespace eng
