#include "engine/ui/WidgetImage.h"

#include "engine/platform/FileUtils.h"

namespace eng::ui {

void WidgetImage::set(const std::string& name)
{
    if (name == _name)
        return;
    _name = name;
    _placeholder = name.empty() || !FileUtils::getInstance().isFileExist(name);
}

void WidgetImage::draw(RenderContext& context, const Node* node, const AffineTransform& transform,
                       const Size& size, uint8_t opacity, const Color3B& color,
                       const Rect& textureRect) const
{
    if (_name.empty())
        return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Image;
    c.node = node;
    c.transform = transform;
    c.size = size;
    c.color = Color4B(color, opacity);
    c.image = _name;
    c.textureRect = textureRect;
    c.placeholder = _placeholder;
    emitCommand(context, std::move(c));
}

void emitCommand(RenderContext& context, DrawCommand command)
{
    if (!context.list)
        return;
    command.transform = context.view.concat(command.transform);
    command.cameraFlag = context.cameraFlag;
    context.list->commands.push_back(std::move(command));
}

AffineTransform zoomAboutCentre(const AffineTransform& transform, const Size& size, float zoom)
{
    const float cx = size.width / 2.f, cy = size.height / 2.f;
    AffineTransform scale;
    scale.a = zoom;
    scale.d = zoom;
    scale.tx = cx - zoom * cx;
    scale.ty = cy - zoom * cy;
    return transform.concat(scale);
}

} // namespace eng::ui
