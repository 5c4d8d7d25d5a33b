#pragma once
// A picture widget: one image (a file or a sprite frame) over its content size.

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace eng::ui {

class ImageView : public Widget {
public:
    [[nodiscard]] static ImageView* create();
    [[nodiscard]] static ImageView* create(const std::string& image);

    // A view that has no size yet takes the picture's.
    void loadTexture(const std::string& image);
    const std::string& getImage() const { return _image.name(); }
    bool isPlaceholder() const { return _image.isPlaceholder(); }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    WidgetImage _image;
};

} // namespace eng::ui
