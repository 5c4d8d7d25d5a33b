#include "engine/layout/NodeFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScrollView.h"

namespace eng {

namespace {

void setTextFields(ui::Text* text, const NodeData& data)
{
    text->setString(data.text);
    text->setFontName(data.font);
    if (data.fontSize)
        text->setFontSize(*data.fontSize);
    if (data.textColor)
        text->setTextColor(Color4B(*data.textColor, 255));
    if (data.hAlign >= 0)
        text->setTextHorizontalAlignment(data.hAlign);
    if (data.vAlign >= 0)
        text->setTextVerticalAlignment(data.vAlign);
}

Node* makeButton(const NodeData& data)
{
    auto* button = ui::Button::create(data.normal.empty() ? data.image : data.normal, data.pressed,
                                      data.disabled);
    button->setTitleText(data.text);
    button->setTitleFontName(data.font);
    if (data.fontSize)
        button->setTitleFontSize(*data.fontSize);
    if (data.textColor)
        button->setTitleColor(*data.textColor);
    if (data.pressedZoom)
        button->setPressedActionEnabled(*data.pressedZoom);
    if (data.zoomScale)
        button->setZoomScale(*data.zoomScale);
    return button;
}

Node* makeLoadingBar(const NodeData& data)
{
    auto* bar = ui::LoadingBar::create(data.image, data.percent.value_or(0.f));
    if (data.direction == "right")
        bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    return bar;
}

Node* makeScrollView(const NodeData& data)
{
    auto* view = ui::ScrollView::create();
    if (data.direction == "horizontal")
        view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    else if (data.direction == "both")
        view->setDirection(ui::ScrollView::Direction::BOTH);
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
    if (kind == "Node" || kind == "Particle")
        return Node::create();
    if (kind == "Layer") {
        Layer* layer = Layer::create();
        // A layer from a layout takes its size from the layout, not the window.
        layer->setContentSize(Size::ZERO);
        return layer;
    }
    if (kind == "Sprite" || kind == "ImageView")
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

void NodeFactory::setSpriteFrame(Node* node, const std::string& frameName)
{
    if (auto* image = dynamic_cast<ui::ImageView*>(node))
        image->loadTexture(frameName);
    else if (auto* button = dynamic_cast<ui::Button*>(node))
        button->loadTextureNormal(frameName);
}

} // namespace eng
