#pragma once
// A text node in a TrueType font, a bitmap font or a system font. Headless there is no font to
// measure with, so the content size is estimated from the text: 0.6 of the font size per
// character and 1.2 per line, wrapped to the dimensions' width when one is set. The desktop
// backend draws the text with a real font inside that box.

#include "engine/core/Node.h"

#include <string>

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    TTFConfig() = default;
    TTFConfig(const std::string& path, float size) : fontFilePath(path), fontSize(size) {}
};

class Label : public Node {
public:
    enum class Kind { SYSTEM, TTF, BMFONT };
    // A bitmap font's size when its file does not say (no "lineHeight=" in it).
    static constexpr float DEFAULT_BMFONT_SIZE = 32.f;

    Label() = default;
    [[nodiscard]] static Label* create();
    [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize, const Size& dimensions = Size::ZERO,
                                              TextHAlignment hAlign = TextHAlignment::LEFT,
                                              TextVAlignment vAlign = TextVAlignment::TOP);
    [[nodiscard]] static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                              TextHAlignment hAlign = TextHAlignment::LEFT,
                                              int maxLineWidth = 0);
    [[nodiscard]] static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                                 TextHAlignment hAlign = TextHAlignment::LEFT,
                                                 int maxLineWidth = 0);
    [[nodiscard]] static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                                     float fontSize, const Size& dimensions = Size::ZERO,
                                                     TextHAlignment hAlign = TextHAlignment::LEFT,
                                                     TextVAlignment vAlign = TextVAlignment::TOP);
    [[nodiscard]] bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Kind getKind() const { return _kind; }

    // The font file (TTF or bitmap font) or the system font's name.
    const std::string& getFontName() const { return _font; }
    void setTTFConfig(const TTFConfig& config);
    TTFConfig getTTFConfig() const { return TTFConfig(_font, _fontSize); }
    void setBMFontFilePath(const std::string& fntFile);
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    float getFontSize() const { return _fontSize; }

    // The text colour, multiplied with the node's colour and opacity when drawn.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void enableOutline(const Color4B& color, int size = -1);
    void disableEffect();
    int getOutlineSize() const { return _outlineSize; }

    void setAlignment(TextHAlignment hAlign) { _hAlign = hAlign; }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { _hAlign = hAlign; }
    void setVerticalAlignment(TextVAlignment vAlign) { _vAlign = vAlign; }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    // A fixed box for the text; a width of 0 sizes the box to the text, a height of 0 to its
    // wrapped lines.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }

    // Estimated lines after wrapping.
    int getStringNumLines() const;

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    float charWidth() const { return _fontSize * 0.6f; }
    float lineHeight() const { return _fontSize * 1.2f; }
    void updateContentSize();

    Kind _kind = Kind::SYSTEM;
    std::string _text;
    std::string _font;
    float _fontSize = 12.f;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor;
    int _outlineSize = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _dimensions;
};

} // namespace eng
