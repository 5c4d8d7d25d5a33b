#pragma once
// A panel: a widget that groups others, optionally over a solid background colour or picture.
// Panels start with their anchor at the lower left corner, as layouts place them.

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace eng::ui {

class Layout : public Widget {
public:
    Layout();
    [[nodiscard]] static Layout* create();

    // A fully transparent colour (the default) draws no background.
    void setBackGroundColor(const Color4B& color) { _background = color; }
    const Color4B& getBackGroundColor() const { return _background; }
    void setBackGroundImage(const std::string& image) { _image.set(image); }
    const std::string& getBackGroundImage() const { return _image.name(); }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    Color4B _background{0, 0, 0, 0};
    WidgetImage _image;
};

} // namespace eng::ui
