#pragma once
// A progress bar: its picture shown over `percent` of its width, from the left or from the right.

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    [[nodiscard]] static LoadingBar* create();
    [[nodiscard]] static LoadingBar* create(const std::string& image, float percent = 0.f);

    void loadTexture(const std::string& image) { _image.set(image); }
    const std::string& getImage() const { return _image.name(); }
    // Clamped to 0..100; a value that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    // LEFT: the bar grows from the left edge; RIGHT: from the right edge.
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    WidgetImage _image;
    float _percent = 0.f;
    Direction _direction = Direction::LEFT;
};

} // namespace eng::ui
