/*
 * Checks how ScaledLayer undoes the uneven stretch that appears when a 720 x 1280 design is fitted
 * exactly to a screen of another shape. The parameterised test runs the same checks for three
 * screens, and a separate test covers the wrapper node made by addChildLayout. The correction
 * factors are static and depend on the Director's sizes, so each test sets the sizes first, then
 * resets the factors, and resets both again at the end.
 */
#include "common/ScaledLayer.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AspectCase {
    float screenW, screenH;
    // Screen height over width, divided by the same ratio of the design. For 1080 x 2340 that is
    // 2.16667 / 1.77778 = 1.21875; for 1536 x 2048 it is 1.33333 / 1.77778 = 0.75. Above 1 the y
    // axis is stretched more, below 1 the x axis.
    float rateYX;
    eng::Vec2 fitScale;   // FIT applied to a node of scale (1, 1)
    eng::Vec2 fillScale;  // FILL applied to a node of scale (1, 1)
    // Half of the design length that FIT leaves free. On the tall phone this is 1280 * (1 - 1 /
    // 1.21875) / 2 = 114.87 in y, on the tablet 720 * (1 - 0.75) / 2 = 90 in x.
    eng::Vec2 rootPos;    // where addRootChild puts a root at (0, 0)
};

void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.screenW << "x" << c.screenH; }

class ScaledLayerTest : public ::testing::TestWithParam<AspectCase> {
protected:
    void SetUp() override
    {
        eng::Director::getInstance()->reset();
        eng::Director::getInstance()->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
        eng::Director::getInstance()->setFrameSize(GetParam().screenW, GetParam().screenH);
        // Drops factors left from an earlier screen, once the new sizes are in place. Without it a
        // case could be checked against the previous case's rate.
        pro::ScaledLayer::resetValues();
    }
    void TearDown() override
    {
        pro::ScaledLayer::resetValues();
        eng::Director::getInstance()->reset();
    }
};

TEST_P(ScaledLayerTest, CorrectsTheStretchedAxisOnce)
{
    const auto& c = GetParam();
    pro::ScaledLayer::initValues();
    EXPECT_NEAR(pro::ScaledLayer::_rateYX, c.rateYX, 1e-5);

    // FIT shrinks the axis that is stretched more and FILL enlarges the other one, so both restore
    // the proportions and neither changes both axes.
    eng::RefPtr<eng::Node> fit(eng::Node::create());
    pro::ScaledLayer::adjustNodeScale(fit.get(), pro::ScaleMode::FIT);
    EXPECT_NEAR(fit->getScaleX(), c.fitScale.x, 1e-5);
    EXPECT_NEAR(fit->getScaleY(), c.fitScale.y, 1e-5);

    eng::RefPtr<eng::Node> fill(eng::Node::create());
    pro::ScaledLayer::adjustNodeScale(fill.get(), pro::ScaleMode::FILL);
    EXPECT_NEAR(fill->getScaleX(), c.fillScale.x, 1e-5);
    EXPECT_NEAR(fill->getScaleY(), c.fillScale.y, 1e-5);

    // The correction multiplies the scale a node already has.
    eng::RefPtr<eng::Node> scaled(eng::Node::create());
    scaled->setScale(2.f, 3.f);
    pro::ScaledLayer::adjustNodeScale(scaled.get(), pro::ScaleMode::FIT);
    EXPECT_NEAR(scaled->getScaleX(), 2.f * c.fitScale.x, 1e-5);
    EXPECT_NEAR(scaled->getScaleY(), 3.f * c.fitScale.y, 1e-5);

    // NONE must leave the scale alone, and a null node must be accepted without a crash.
    eng::RefPtr<eng::Node> none(eng::Node::create());
    pro::ScaledLayer::adjustNodeScale(none.get(), pro::ScaleMode::NONE);
    pro::ScaledLayer::adjustNodeScale(nullptr, pro::ScaleMode::FIT);
    EXPECT_EQ(none->getScaleX(), 1.f);
    EXPECT_EQ(none->getScaleY(), 1.f);

    eng::RefPtr<eng::Node> parent(eng::Node::create());
    auto* root = eng::Node::create();
    addRootChild(parent.get(), root);
    EXPECT_EQ(root->getParent(), parent.get());
    EXPECT_NEAR(root->getPositionX(), c.rootPos.x, 1e-3);
    EXPECT_NEAR(root->getPositionY(), c.rootPos.y, 1e-3);
    EXPECT_NEAR(root->getScaleX(), c.fitScale.x, 1e-5);
    EXPECT_NEAR(root->getScaleY(), c.fitScale.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledLayerTest,
    ::testing::Values(
        // The design's own shape: nothing changes.
        AspectCase{1080, 1920, 1.f, {1, 1}, {1, 1}, {0, 0}},
        // A tall phone: y is squeezed back, the root sits in the middle band.
        AspectCase{1080, 2340, 1.21875f, {1, 1.f / 1.21875f}, {1.21875f, 1}, {0, 114.87179f}},
        // A tablet: x is squeezed back.
        AspectCase{1536, 2048, 0.75f, {0.75f, 1}, {1, 1.f / 0.75f}, {90, 0}}),
    [](const ::testing::TestParamInfo<AspectCase>& info) {
        return std::to_string(int(info.param.screenW)) + "x" + std::to_string(int(info.param.screenH));
    });

TEST(ScaledLayerWrapper, AddChildLayoutWrapsAndCorrectsTheWrapper)
{
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->setFrameSize(1080, 2340);
    pro::ScaledLayer::resetValues();
    // No initValues call comes before this, so the layer has to work out the factors for the new
    // frame size by itself.
    eng::RefPtr<pro::ScaledLayer> layer(eng::createAutoreleased<pro::ScaledLayer>());
    auto* child = eng::Node::create();
    child->setPosition(50, 50);
    layer->addChildLayout(child, pro::ScaleMode::FIT, {360, 640}, pro::VerticalAnchor::NONE,
                          pro::HorizontalAnchor::NONE, 4);
    eng::Node* wrapper = child->getParent();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->getParent(), layer.get());
    EXPECT_EQ(wrapper->getLocalZOrder(), 4);
    // The position given goes to the wrapper, and the child's own (50, 50) is replaced by zero.
    // Only the wrapper carries the correction; the child keeps scale 1, so its own scale can be
    // changed without losing it.
    EXPECT_EQ(wrapper->getPosition(), eng::Vec2(360, 640));
    EXPECT_EQ(child->getPosition(), eng::Vec2::ZERO);
    EXPECT_NEAR(wrapper->getScaleY(), 1.f / 1.21875f, 1e-5);
    EXPECT_EQ(child->getScaleY(), 1.f);
    pro::ScaledLayer::resetValues();
    eng::Director::getInstance()->reset();
}

} // namespace
