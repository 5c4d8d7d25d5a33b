/*
 * Shows a string through a label that the widget owns but does not add to the node tree, so draw
 * has to run it by hand. Each change of string or font goes to the label and then through
 * fitToLabel, which copies the label's size to the widget until a caller sets a size. From then on
 * the size flows the other way, from the widget to the label's dimensions. TextBMFont reuses all
 * of this and differs in how the font is chosen.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng::ui {

namespace {
bool isTrueTypeFile(const std::string& font)
{
    // The match is case-sensitive and needs something before the suffix, so "Title.TTF" and a bare
    // ".ttf" both count as system fonts.
    return font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0;
}

TextHAlignment hAlignment(int value)
{
    // Clamping keeps the cast within the named values: 7 becomes 2 and -1 becomes 0.
    return static_cast<TextHAlignment>(std::clamp(value, 0, 2));
}

TextVAlignment vAlignment(int value)
{
    return static_cast<TextVAlignment>(std::clamp(value, 0, 2));
}
} // namespace

Text::Text()
{
    _label = Label::create();
    _label->setSystemFontSize(_fontSize);
    _label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
}

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float fontSize)
{
    Text* label = create();
    if (label) {
        label->setFontName(font);
        label->setFontSize(fontSize);
        label->setString(text);
    }
    return label;
}

void Text::fitToLabel()
{
    // Calls Node's version on purpose: this class's override would set _customSize and freeze the
    // size after the first fit.
    if (!_customSize)
        Node::setContentSize(_label->getContentSize());
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    fitToLabel();
}

void Text::setFontName(const std::string& font)
{
    if (isTrueTypeFile(font))
        _label->setTTFConfig(TTFConfig(font, _fontSize));
    else
        _label->setSystemFontName(font);
    fitToLabel();
}

void Text::setFontSize(float size)
{
    // With 0 as the first argument, std::max also turns a NaN size into 0.
    _fontSize = std::max(0.f, size);
    if (_label->getKind() == Label::Kind::TTF)
        _label->setTTFConfig(TTFConfig(_label->getFontName(), _fontSize));
    else
        _label->setSystemFontSize(_fontSize);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(int alignment) { _label->setHorizontalAlignment(hAlignment(alignment)); }

void Text::setTextVerticalAlignment(int alignment) { _label->setVerticalAlignment(vAlignment(alignment)); }

void Text::setContentSize(const Size& size)
{
    // Nothing resets this flag, so later string or font changes no longer resize the widget.
    _customSize = true;
    Node::setContentSize(size);
    if (_label)
        _label->setDimensions(size.width, size.height);
}

void Text::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                const Color3B& color)
{
    if (!context.list)
        return;
    // The label draws in this widget's box; its commands belong to the widget.
    const size_t first = context.list->commands.size();
    // Commands from index `first` on are the ones the label adds here; earlier ones belong to
    // other nodes and must stay as they are.
    _label->draw(context, transform, opacity, color);
    for (size_t i = first; i < context.list->commands.size(); ++i) {
        context.list->commands[i].node = this;
        context.list->commands[i].size = _contentSize;
    }
}

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    TextBMFont* label = create();
    if (label) {
        label->setFntFile(fntFile);
        label->setString(text);
    }
    return label;
}

void TextBMFont::setFntFile(const std::string& file)
{
    _label->setBMFontFilePath(file);
    // Takes the size back from the label so that getFontSize agrees with the loaded font.
    _fontSize = _label->getFontSize();
    fitToLabel();
}

} // namespace eng::ui
