/*
 * Measures how unevenly the design surface is stretched to the screen and counters it on single
 * nodes. The static values are shared by every layer and filled on first use, so each helper calls
 * initValues() before it reads _rateYX. The correction changes one axis only, and addRootChild()
 * adds the offset that centres the result.
 */
#include "common/ScaledLayer.h"

#include "engine/core/Director.h"

namespace pro {

eng::Size ScaledLayer::_screenSize;
eng::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 0.f;
float ScaledLayer::_scaleY = 0.f;
float ScaledLayer::_rateYX = 0.f;

void ScaledLayer::initValues()
{
    if (_rateYX != 0.f)
        return;
    auto* director = eng::Director::getInstance();
    _screenSize = director->getFrameSize();
    _designSize = director->getDesignResolutionSize();
    // Sizes that are not yet known leave _rateYX at 0: nodes stay unscaled and the next call
    // measures again.
    if (_designSize.width <= 0.f || _designSize.height <= 0.f || _screenSize.width <= 0.f ||
        _screenSize.height <= 0.f)
        return;
    _scaleX = _screenSize.width / _designSize.width;
    _scaleY = _screenSize.height / _designSize.height;
    // A 1080 by 2400 frame on a 720 by 1280 design gives 1.5 and 1.875, so the rate is 1.25.
    _rateYX = _scaleY / _scaleX;
}

void ScaledLayer::resetValues()
{
    _screenSize = eng::Size::ZERO;
    _designSize = eng::Size::ZERO;
    _scaleX = _scaleY = _rateYX = 0.f;
}

bool ScaledLayer::init()
{
    if (!eng::Layer::init())
        return false;
    initValues();
    return true;
}

void ScaledLayer::adjustNodeScale(eng::Node* node, ScaleMode mode)
{
    initValues();
    if (!node || mode == ScaleMode::NONE || _rateYX == 1.f || _rateYX == 0.f)
        return;
    const float r = _rateYX;
    const float sx = node->getScaleX(), sy = node->getScaleY();
    // FIT divides out the larger stretch; FILL multiplies in the smaller one.
    const bool shrinkY = (mode == ScaleMode::FIT) == (r > 1.f);
    // At r = 1.25, FIT takes y times 0.8, and 0.8 * 1.875 equals the x stretch of 1.5; FILL takes
    // x times 1.25 to reach 1.875. At r = 0.8 the axes swap: FIT narrows x and FILL enlarges y.
    if (shrinkY)
        node->setScale(sx, sy / r);
    else
        node->setScale(sx * r, sy);
}

void ScaledLayer::addChildLayout(eng::Node* node, ScaleMode mode, const eng::Vec2& pos,
                                 VerticalAnchor, HorizontalAnchor, int z)
{
    initValues();
    if (!node)
        return;
    auto* wrapper = eng::Node::create();
    // The wrapper alone carries position and correction, so the node keeps its own scale.
    node->setPosition(eng::Vec2::ZERO);
    wrapper->addChild(node);
    wrapper->setPosition(pos);
    adjustNodeScale(wrapper, mode);
    addChild(wrapper, z);
}

} // namespace pro

void addRootChild(eng::Node* parent, eng::Node* root)
{
    using pro::ScaledLayer;
    ScaledLayer::initValues();
    if (!parent || !root)
        return;
    // The offset is half the space that FIT frees. At r = 1.25 a root of scale 1 is 1024 high,
    // leaving 256, so y is 128; at r = 0.8 it is 576 wide and x is 72.
    const float r = ScaledLayer::_rateYX;
    if (r > 1.f)
        root->setPositionY((1.f - 1.f / r) * 1280.f * 0.5f);
    else if (r < 1.f && r > 0.f)
        root->setPositionX((1.f - r) * 720.f * 0.5f);
    ScaledLayer::adjustNodeScale(root, pro::ScaleMode::FIT);
    parent->addChild(root);
}
