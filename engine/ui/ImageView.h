#pragma once
// A picture widget: one image (a file or a sprite frame) over its content size.

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image);

    void loadTexture(const std::string& image) { _image.set(image); }
    const std::string& getImage() const { return _image.name(); }
    bool isPlaceholder() const { return _image.isPlaceholder(); }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    WidgetImage _image;
};

} // namespace eng::ui
