#pragma once
// Text widgets: a string in a TrueType font with its own colour and alignment (Text), and a
// string in a bitmap font (TextBMFont). Both lay the text out in their content size.

#include "engine/ui/Widget.h"

#include <string>

namespace eng::ui {

class Text : public Widget {
public:
    static constexpr int ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2;
    static constexpr int ALIGN_TOP = 0, ALIGN_BOTTOM = 2;

    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text) { _text = text; }
    const std::string& getString() const { return _text; }
    void setFontName(const std::string& font) { _font = font; }
    const std::string& getFontName() const { return _font; }
    void setFontSize(float size) { _fontSize = size; }
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // 0 left, 1 centre, 2 right.
    void setTextHorizontalAlignment(int alignment) { _hAlign = alignment; }
    int getTextHorizontalAlignment() const { return _hAlign; }
    // 0 top, 1 centre, 2 bottom.
    void setTextVerticalAlignment(int alignment) { _vAlign = alignment; }
    int getTextVerticalAlignment() const { return _vAlign; }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    std::string _text;
    std::string _font;
    float _fontSize = 24.f;
    Color4B _textColor = Color4B::WHITE;
    int _hAlign = ALIGN_CENTER;
    int _vAlign = ALIGN_CENTER;
};

class TextBMFont : public Text {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& file) { _font = file; }
    const std::string& getFntFile() const { return _font; }
};

} // namespace eng::ui
