/*
 * Holds a text node's string, font and box, estimates its content size from character counts, and
 * emits the text as one draw command. The create functions that take a text go through makeLabel,
 * which applies font, alignment, box and string in turn. Setters that change the text, the font
 * size or the box finish with updateContentSize, so the size is current without a separate layout
 * step. draw only copies the stored state and that size into the command; no glyphs are measured
 * or placed here.
 */
#include "engine/render/Label.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
// Characters, not bytes: continuation bytes of UTF-8 do not count.
size_t characters(const std::string& text, size_t from, size_t to)
{
    // The range is in bytes, with the end excluded. A continuation byte looks like 10xxxxxx, so
    // "é" (0xC3 0xA9) counts once: 0xA9 & 0xC0 is 0x80. A combining mark is a code point of its
    // own and counts separately.
    size_t count = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Character counts of the text's lines (split at '\n').
template <class Visit>
void forEachLine(const std::string& text, Visit visit)
{
    // There is at least one visit: an empty text gives a single 0, and "ab\n" gives 2 and then 0,
    // because a final newline opens an empty line.
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        visit(characters(text, start, end == std::string::npos ? text.size() : end));
        if (end == std::string::npos)
            return;
        start = end + 1;
    }
}

// The line height a bitmap font file gives ("common lineHeight=NN"), or 0.
float bmFontLineHeight(const std::string& fntFile)
{
    const auto text = FileUtils::getInstance().getStringFromFile(fntFile);
    if (!text)
        return 0.f;
    const size_t at = text->find("lineHeight=");
    if (at == std::string::npos)
        return 0.f;
    // 11 is the length of "lineHeight=". strtof stops at the first character that cannot belong to
    // a number and gives 0 when there is none, which the caller takes as no height given.
    const float height = std::strtof(text->c_str() + at + 11, nullptr);
    return std::isfinite(height) && height > 0.f && height < 1000.f ? height : 0.f;
}

// The font size is ignored for a bitmap font, whose size comes from its own file; createWithBMFont
// therefore passes 0.
Label* makeLabel(Label::Kind kind, const std::string& text, const std::string& font,
                 float fontSize, const Size& dimensions, TextHAlignment hAlign,
                 TextVAlignment vAlign)
{
    Label* label = Label::create();
    if (kind == Label::Kind::BMFONT)
        label->setBMFontFilePath(font);
    else if (kind == Label::Kind::TTF)
        label->setTTFConfig(TTFConfig(font, fontSize));
    else {
        label->setSystemFontName(font);
        label->setSystemFontSize(fontSize);
    }
    label->setAlignment(hAlign, vAlign);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    return label;
}
} // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    return makeLabel(Kind::TTF, text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlign, int maxLineWidth)
{
    // The maximum line width becomes the box width with a free height. A negative width is raised
    // to 0, which means no wrapping.
    return makeLabel(Kind::TTF, text, config.fontFilePath, config.fontSize,
                     Size(static_cast<float>(std::max(0, maxLineWidth)), 0.f), hAlign,
                     TextVAlignment::TOP);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign, int maxLineWidth)
{
    return makeLabel(Kind::BMFONT, text, fntFile, 0.f,
                     Size(static_cast<float>(std::max(0, maxLineWidth)), 0.f), hAlign,
                     TextVAlignment::TOP);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font,
                                   float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign)
{
    return makeLabel(Kind::SYSTEM, text, font, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateContentSize();
    return true;
}

void Label::setString(const std::string& text)
{
    _text = text;
    updateContentSize();
}

void Label::setTTFConfig(const TTFConfig& config)
{
    _kind = Kind::TTF;
    _font = config.fontFilePath;
    _fontSize = std::max(0.f, config.fontSize);
    updateContentSize();
}

void Label::setBMFontFilePath(const std::string& fntFile)
{
    _kind = Kind::BMFONT;
    _font = fntFile;
    const float height = bmFontLineHeight(fntFile);
    // lineHeight() multiplies by 1.2, so dividing here brings the file's own value back: a height
    // of 48 gives a font size of 40, and 40 * 1.2 is 48 again.
    _fontSize = height > 0.f ? height / 1.2f : DEFAULT_BMFONT_SIZE;
    updateContentSize();
}

void Label::setSystemFontName(const std::string& font)
{
    // The content size is not recomputed, since the estimate depends on the font size and not on
    // the name.
    _kind = Kind::SYSTEM;
    _font = font;
}

void Label::setSystemFontSize(float size)
{
    _fontSize = std::isfinite(size) ? std::max(0.f, size) : 0.f;
    updateContentSize();
}

void Label::enableOutline(const Color4B& color, int size)
{
    _outlineColor = color;
    // 0 is kept for "no outline", so the default of -1, like any size that is not positive, turns
    // into an outline of 1.
    _outlineSize = size > 0 ? size : 1;
}

void Label::disableEffect() { _outlineSize = 0; }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign)
{
    _hAlign = hAlign;
    _vAlign = vAlign;
}

void Label::setDimensions(float width, float height)
{
    // 0 means "not fixed" on either axis, so negative and non-finite sizes fall back to sizing by
    // the text.
    _dimensions = Size(std::isfinite(width) ? std::max(0.f, width) : 0.f,
                       std::isfinite(height) ? std::max(0.f, height) : 0.f);
    updateContentSize();
}

int Label::getStringNumLines() const
{
    if (_text.empty())
        return 0;
    const float perChar = charWidth();
    // perLine is 0 when nothing wraps. The minimum of 1 keeps a box narrower than one character
    // from being taken for that case.
    const size_t perLine = _dimensions.width > 0.f && perChar > 0.f
                               ? std::max<size_t>(1, size_t(_dimensions.width / perChar))
                               : 0;
    int lines = 0;
    forEachLine(_text, [&](size_t count) {
        // Rounds up by character count, without regard to word breaks. At font size 20 a character
        // is 12 wide, so a width of 100 holds 8, and 20 characters need (20 + 7) / 8 = 3 lines. An
        // empty line still takes one.
        lines += perLine == 0 || count == 0 ? 1 : int((count + perLine - 1) / perLine);
    });
    return lines;
}

void Label::updateContentSize()
{
    size_t longest = 0;
    forEachLine(_text, [&](size_t count) { longest = std::max(longest, count); });
    const float width =
        _dimensions.width > 0.f ? _dimensions.width : float(longest) * charWidth();
    // Each axis is chosen on its own: a fixed width with a free height grows downwards by wrapped
    // lines. With no box, "abc\nde" at font size 10 measures 18 by 24, and an empty text 0 by 0.
    const float height =
        _dimensions.height > 0.f ? _dimensions.height : float(getStringNumLines()) * lineHeight();
    setContentSize(Size(width, height));
}

void Label::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                 const Color3B& color)
{
    if (!context.list || _text.empty())
        return;
    // Both alphas scale the result: 128 with an opacity of 128 gives 64. The product can round
    // down to 0 even when neither is 0, hence the check after it.
    const auto alpha = static_cast<uint8_t>(unsigned(_textColor.a) * opacity / 255);
    if (alpha == 0)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.node = this;
    command.transform = context.view.concat(transform);
    command.size = _contentSize;
    // Multiplied per channel, so a white text colour leaves the node's colour unchanged and a
    // black one stays black.
    command.color = Color4B(static_cast<uint8_t>(_textColor.r * color.r / 255),
                            static_cast<uint8_t>(_textColor.g * color.g / 255),
                            static_cast<uint8_t>(_textColor.b * color.b / 255), alpha);
    command.text = _text;
    command.font = _font;
    command.fontSize = _fontSize;
    command.hAlign = static_cast<int>(_hAlign);
    command.vAlign = static_cast<int>(_vAlign);
    command.outlineSize = _outlineSize;
    command.outlineColor = _outlineColor;
    command.cameraFlag = context.cameraFlag;
    // The command goes straight onto the list, so the view transform and camera flag had to be
    // filled in above.
    context.list->commands.push_back(std::move(command));
}

} // namespace eng
