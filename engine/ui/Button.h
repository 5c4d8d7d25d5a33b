#pragma once
// A button: normal, pressed and disabled pictures, a centred title, and optionally a zoom of its
// drawing while it is pressed. Touch is enabled from the start.

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace eng::ui {

class Button : public Widget {
public:
    [[nodiscard]] static Button* create();
    [[nodiscard]] static Button* create(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "");
    [[nodiscard]] bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    // A button that has no size yet takes its normal picture's.
    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name) { _pressed.set(name); }
    void loadTextureDisabled(const std::string& name) { _disabled.set(name); }
    const std::string& getNormalImage() const { return _normal.name(); }
    const std::string& getPressedImage() const { return _pressed.name(); }
    const std::string& getDisabledImage() const { return _disabled.name(); }
    // The picture for the current state; the normal one stands in for a missing one.
    const WidgetImage& getCurrentImage() const;

    void setTitleText(const std::string& text) { _title = text; }
    const std::string& getTitleText() const { return _title; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }
    void setTitleFontName(const std::string& font) { _titleFont = font; }
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }

    // While pressed, the drawing grows by the zoom scale (0.1: to 110 %).
    void setPressedActionEnabled(bool enabled) { _pressedZoom = enabled; }
    bool isPressedActionEnabled() const { return _pressedZoom; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    WidgetImage _normal, _pressed, _disabled;
    std::string _title;
    Color3B _titleColor = Color3B::WHITE;
    std::string _titleFont;
    float _titleFontSize = 24.f;
    bool _pressedZoom = false;
    float _zoomScale = 0.1f;
};

} // namespace eng::ui
