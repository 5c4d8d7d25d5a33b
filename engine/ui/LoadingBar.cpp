/*
 * Keeps a percentage and, at draw time, turns it into a box as high as the content and a matching
 * part of its width.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& image, float percent)
{
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(image);
        bar->setPercent(percent);
    }
    return bar;
}

void LoadingBar::setPercent(float percent)
{
    // The NaN test has to come first: std::clamp returns NaN unchanged, and draw's `shown <= 0`
    // test would not stop it.
    _percent = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color)
{
    const float shown = _contentSize.width * _percent / 100.f;
    if (shown <= 0.f)
        return;
    // The picture spans the content size; the bar shows the matching part of it.
    const float left = _direction == Direction::LEFT ? 0.f : _contentSize.width - shown;
    // Moves the box in the bar's own space. With a width of 200 at 25 percent, RIGHT gives shown
    // 50 and left 150.
    AffineTransform at;
    at.tx = left;
    _image.draw(context, this, transform.concat(at), Size(shown, _contentSize.height), opacity, color,
                Rect(left, 0, shown, _contentSize.height));
}

} // namespace eng::ui
