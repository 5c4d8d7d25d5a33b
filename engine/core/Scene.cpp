/*
 * Turns a scene tree into draw commands and sets up the full-window nodes it is built from.
 * Scene::render() asks Camera for this scene's passes, fills a fresh context from each and visits
 * the tree with it, so the tree is walked once per pass and every pass writes to the same list.
 * During the walk a colour layer adds one rectangle, or none at opacity 0. The init() methods read
 * the window size from the Director.
 */
#include "engine/core/Scene.h"

#include "engine/camera/Camera.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::render(DrawList& list)
{
    for (const Camera::Pass& pass : Camera::passesFor(this)) {
        RenderContext context;
        context.list = &list;
        context.cameraFlag = pass.flag;
        context.space = pass.space;
        context.planeView = pass.view;
        context.planeProjection = pass.projection;
        context.setDepth(0.f);
        // Remembers where this pass's commands start, so that the sort after the visit is given
        // only these and not those of earlier cameras.
        const size_t first = list.commands.size();
        visit(context, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        context.sortByGlobalZ(first);
    }
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    const Size size = Director::getInstance()->getWinSize();
    // Alpha 0 becomes opacity 0, so draw() emits nothing for such a layer until its opacity is
    // raised.
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Calls the base version by name: the virtual init() would lead back here without end. It also
    // sets the window size, which setContentSize() below then replaces.
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color)
{
    if (!context.list || opacity == 0)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Rect;
    command.node = this;
    command.transform = transform;
    command.size = _contentSize;
    command.color = Color4B(color, opacity);
    context.emit(std::move(command));
}

} // namespace eng
