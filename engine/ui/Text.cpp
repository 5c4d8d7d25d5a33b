#include "engine/ui/Text.h"

#include "engine/ui/WidgetImage.h"

namespace eng::ui {

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float fontSize)
{
    Text* label = create();
    if (label) {
        label->setString(text);
        label->setFontName(font);
        label->setFontSize(fontSize);
    }
    return label;
}

void Text::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                const Color3B& color)
{
    if (_text.empty())
        return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.node = this;
    c.transform = transform;
    c.size = _contentSize;
    // The node's colour tints the text colour.
    c.color = Color4B(static_cast<uint8_t>(_textColor.r * color.r / 255),
                      static_cast<uint8_t>(_textColor.g * color.g / 255),
                      static_cast<uint8_t>(_textColor.b * color.b / 255),
                      static_cast<uint8_t>(_textColor.a * opacity / 255));
    c.text = _text;
    c.font = _font;
    c.fontSize = _fontSize;
    c.hAlign = _hAlign;
    c.vAlign = _vAlign;
    emitCommand(context, std::move(c));
}

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    TextBMFont* label = create();
    if (label) {
        label->setString(text);
        label->setFntFile(fntFile);
    }
    return label;
}

} // namespace eng::ui
