/*
 * Chooses a picture from the button's enabled and highlighted state and emits it, followed by the
 * title. Both use the same transform, so the press zoom moves them together.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled)
{
    Button* button = create();
    if (button)
        button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init()
{
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled)
{
    _normal.set(normal);
    _pressed.set(pressed);
    _disabled.set(disabled);
}

// A disabled button without a disabled picture shows the normal one, even while highlighted.
const WidgetImage& Button::getCurrentImage() const
{
    if (!_enabled && !_disabled.empty())
        return _disabled;
    if (_enabled && _highlighted && !_pressed.empty())
        return _pressed;
    return _normal;
}

void Button::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color)
{
    // A zoom scale of 0.1 draws at 1.1 times the size about the centre. Only the drawing grows;
    // the content size stays as it is.
    const AffineTransform shown = _enabled && _highlighted && _pressedZoom
                                      ? zoomAboutCentre(transform, _contentSize, 1.f + _zoomScale)
                                      : transform;
    getCurrentImage().draw(context, this, shown, _contentSize, opacity, color);
    if (_title.empty())
        return;
    DrawCommand title;
    title.kind = DrawCommand::Kind::Text;
    title.node = this;
    title.transform = shown;
    title.size = _contentSize;
    // The title has its own colour and takes only the opacity from the arguments; the passed
    // colour goes to the picture.
    title.color = Color4B(_titleColor, opacity);
    title.text = _title;
    title.font = _titleFont;
    title.fontSize = _titleFontSize;
    title.hAlign = 1;
    title.vAlign = 1;
    emitCommand(context, std::move(title));
}

} // namespace eng::ui
