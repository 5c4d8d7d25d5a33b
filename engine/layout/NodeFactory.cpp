/*
 * Builds one engine node from one NodeData record: create compares the kind string with the kinds
 * it knows, makes the matching node and applies the settings that belong to that kind. Kinds with
 * longer setup go through the helpers in the anonymous namespace. An optional field without a
 * value is skipped, so the node keeps what it was created with; the loading bar's percent is the
 * exception. No state is kept between calls, and setSpriteFrame works separately, on nodes that
 * already exist.
 */
#include "engine/layout/NodeFactory.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetScrollView.h"

namespace eng {

namespace {

void setTextFields(ui::Text* text, const NodeData& data)
{
    // The bitmap variant takes its font as a file through its own setter, so the object's real
    // type decides here, not the pointer's.
    if (auto* bitmap = dynamic_cast<ui::TextBMFont*>(text))
        bitmap->setFntFile(data.font);
    else
        text->setFontName(data.font);
    if (data.fontSize)
        text->setFontSize(*data.fontSize);
    text->setString(data.text);
    if (data.textColor)
        text->setTextColor(Color4B(*data.textColor, 255));
    // A negative alignment means none was given; 0 is a real value and is passed on.
    if (data.hAlign >= 0)
        text->setTextHorizontalAlignment(data.hAlign);
    if (data.vAlign >= 0)
        text->setTextVerticalAlignment(data.vAlign);
}

Node* makeButton(const NodeData& data)
{
    // With no normal picture the general image is used: normal "" and image "a.png" show "a.png".
    // The pressed and disabled pictures have no such fallback.
    auto* button = ui::Button::create(data.normal.empty() ? data.image : data.normal, data.pressed,
                                      data.disabled);
    button->setTitleText(data.text);
    button->setTitleFontName(data.font);
    if (data.fontSize)
        button->setTitleFontSize(*data.fontSize);
    if (data.textColor)
        button->setTitleColor(*data.textColor);
    // This tests whether a value is present, not what it is, so an explicit false still reaches
    // the button.
    if (data.pressedZoom)
        button->setPressedActionEnabled(*data.pressedZoom);
    if (data.zoomScale)
        button->setZoomScale(*data.zoomScale);
    return button;
}

Node* makeLoadingBar(const NodeData& data)
{
    auto* bar = ui::LoadingBar::create(data.image, data.percent.value_or(0.f));
    // Only "right" has an effect; any other word keeps the direction the bar was created with.
    if (data.direction == "right")
        bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    return bar;
}

Node* makeScrollView(const NodeData& data)
{
    auto* view = ui::WidgetScrollView::create();
    if (data.direction == "horizontal")
        view->setDirection(ui::WidgetScrollView::Direction::HORIZONTAL);
    else if (data.direction == "both")
        view->setDirection(ui::WidgetScrollView::Direction::BOTH);
    if (data.bounce)
        view->setBounceEnabled(*data.bounce);
    if (data.clipping)
        view->setClippingEnabled(*data.clipping);
    if (data.background)
        view->setBackGroundColor(*data.background);
    // The view's size comes first, so that the inner container is at least that big.
    if (data.size)
        view->setContentSize(*data.size);
    if (data.innerSize)
        view->setInnerContainerSize(*data.innerSize);
    return view;
}

} // namespace

Node* NodeFactory::create(const NodeData& data)
{
    const std::string& kind = data.kind;
    if (kind == "Node")
        return Node::create();
    if (kind == "Particle") {
        // A particle file we lack leaves an idle system in its place (its loader logs why), as
        // a missing picture leaves a placeholder: the layout itself is sound.
        ParticleSystemQuad* particles = nullptr;
        // An empty path skips the loader and goes straight to the idle system.
        if (!data.particle.empty())
            particles = ParticleSystemQuad::create(data.particle);
        return particles ? particles : ParticleSystemQuad::create();
    }
    if (kind == "Layer") {
        Layer* layer = Layer::create();
        // A layer from a layout takes its size from the layout, not the window.
        layer->setContentSize(Size::ZERO);
        return layer;
    }
    if (kind == "Sprite") {
        if (data.image.empty())
            return Sprite::create();
        // The flag selects a lookup by sprite frame name instead of loading a picture by path.
        return data.imageIsFrame ? Sprite::createWithSpriteFrameName(data.image) : Sprite::create(data.image);
    }
    if (kind == "ImageView")
        return ui::ImageView::create(data.image);
    if (kind == "Button")
        return makeButton(data);
    if (kind == "Text") {
        auto* text = ui::Text::create();
        setTextFields(text, data);
        return text;
    }
    if (kind == "TextBMFont") {
        auto* text = ui::TextBMFont::create();
        setTextFields(text, data);
        return text;
    }
    if (kind == "LoadingBar")
        return makeLoadingBar(data);
    if (kind == "ScrollView")
        return makeScrollView(data);
    if (kind == "Panel") {
        auto* panel = ui::Layout::create();
        if (data.background)
            panel->setBackGroundColor(*data.background);
        panel->setBackGroundImage(data.image);
        return panel;
    }
    return nullptr;
}

// Timeline calls this for its sprite frame tracks. The node's real type picks the setter, and on a
// button only the normal picture changes.
void NodeFactory::setSpriteFrame(Node* node, const std::string& frameName)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setSpriteFrame(frameName);
    else if (auto* image = dynamic_cast<ui::ImageView*>(node))
        image->loadTexture(frameName);
    else if (auto* button = dynamic_cast<ui::Button*>(node))
        button->loadTextureNormal(frameName);
}

} // namespace eng
