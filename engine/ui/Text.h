#pragma once
// Text widgets: a string in a TrueType or system font with its own colour and alignment (Text),
// and a string in a bitmap font (TextBMFont). The text is drawn by a label (getVirtualRenderer)
// laid out in the widget's content size; a widget given no size takes the label's size.

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng::ui {

class Text : public Widget {
public:
    static constexpr int ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2;
    static constexpr int ALIGN_TOP = 0, ALIGN_BOTTOM = 2;

    Text();
    [[nodiscard]] static Text* create();
    [[nodiscard]] static Text* create(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    // A font file ending in ".ttf" is a TrueType font; any other name a system font.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _label->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    // 0 left, 1 centre, 2 right.
    void setTextHorizontalAlignment(int alignment);
    int getTextHorizontalAlignment() const { return static_cast<int>(_label->getHorizontalAlignment()); }
    // 0 top, 1 centre, 2 bottom.
    void setTextVerticalAlignment(int alignment);
    int getTextVerticalAlignment() const { return static_cast<int>(_label->getVerticalAlignment()); }
    // A fixed text area; the text wraps to its width.
    void setContentSize(const Size& size) override;
    Label* getVirtualRenderer() const { return _label.get(); }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    void fitToLabel();

    RefPtr<Label> _label;
    float _fontSize = 24.f;
    bool _customSize = false;
};

class TextBMFont : public Text {
public:
    [[nodiscard]] static TextBMFont* create();
    [[nodiscard]] static TextBMFont* create(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& file);
    const std::string& getFntFile() const { return _label->getFontName(); }
};

} // namespace eng::ui
