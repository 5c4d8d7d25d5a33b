#include "engine/ui/ImageView.h"

namespace eng::ui {

// Draws one image over the whole content size by handing the call to its WidgetImage, which skips
// an unnamed picture; the factories give autoreleased views.
ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& image)
{
    ImageView* view = create();
    if (view)
        view->loadTexture(image);
    return view;
}

void ImageView::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                     const Color3B& color)
{
    _image.draw(context, this, transform, _contentSize, opacity, color);
}

} // namespace eng::ui
