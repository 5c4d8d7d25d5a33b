/*
 * Drives a curved move by hand through update and checks the turn it gives its node. The heading
 * runs from the node's last position to the new one, so the order and spacing of the updates
 * matter, not only the time reached.
 */
#include "common/BezierToEx.h"

#include "common/Math.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(BezierToEx, TurnsTheNodeAlongItsPathAndEndsOnThePoint)
{
    eng::RefPtr<eng::Node> node(eng::Node::create());
    node->setPosition(0, 0);
    const eng::BezierConfig config{{200, 0}, {0, 100}, {200, 100}};
    eng::RefPtr<pro::BezierToEx> move(pro::BezierToEx::create(1.f, config));
    move->startWithTarget(node.get());

    move->update(0.1f);
    const eng::Vec2 early = node->getPosition();
    EXPECT_NEAR(node->getRotation(), pro::Math::getRotation({0, 0}, early), 1e-4);
    EXPECT_LT(node->getRotation(), 45.f) << "heading mostly up at first";

    // Two updates are needed: the step from (5.6, 27) to (187.85, 38.25) still climbs, at about 86
    // degrees. Only the next one, to (198.55, 14.25), heads down.
    move->update(0.85f);
    move->update(0.95f);
    EXPECT_GT(node->getRotation(), 90.f) << "heading down towards the end";
    move->update(1.f);
    EXPECT_NEAR(node->getPositionX(), 200.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-3);

    move->update(1.f); // no movement: the heading is 0
    EXPECT_EQ(node->getRotation(), 0.f);

    eng::RefPtr<pro::BezierToEx> copy(move->clone());
    node->setPosition(50, 50);
    copy->startWithTarget(node.get());
    copy->update(1.f);
    EXPECT_NEAR(node->getPositionX(), 200.f, 1e-3) << "a clone keeps the absolute end point";
}

} // namespace
