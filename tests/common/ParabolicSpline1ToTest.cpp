/*
 * Moves a node along parabolas given by two ends and the height of the turning point, and compares
 * its position at chosen times. One parameterised test serves two tables: arcs whose apex lies
 * beyond both ends, and arcs whose apex does not and which turn at an end instead. The remaining
 * tests cover reversal, extreme numbers, refused durations and a run under the real action
 * manager.
 */
#include "common/ParabolicSpline1To.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One arc and the place where the node must be at time t, which runs from 0 to 1.
struct ArcCase {
    const char* name;
    eng::Vec2 from, to;
    // A height, not a point: where the arc turns sideways follows from the ends.
    float apex;
    float t;
    eng::Vec2 expected;
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case's name instead
// of raw bytes.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

// For an apex between the ends the curve is half a parabola. From (0, 0) to (100, 100) it turns at
// the end, so y = 100 - 100 * (1 - t)^2, which is 75 at t = 0.5.
class ParabolaTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ParabolaTest, PassesThroughItsPoints)
{
    const auto& c = GetParam();
    eng::RefPtr<eng::Node> node(eng::Node::create());
    node->setPosition(c.from);
    eng::RefPtr<pro::ParabolicSpline1To> arc(pro::ParabolicSpline1To::create(1.f, c.from, c.to, c.apex));
    ASSERT_TRUE(arc);
    arc->startWithTarget(node.get());
    arc->update(c.t);
    EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3);
}

// Vertical arcs run at an even speed over the whole way. From 0 up to 150 and down to 100 is 200
// units, so t = 0.75 is the apex and t = 0.875, after 175 units, is 25 below it. The dip from 100
// to -50 and up to 0 is also 200 long, so t = 0.9 gives -20.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ParabolaTest,
    ::testing::Values(
        ArcCase{"VerticalRisesToTheApex", {0, 0}, {0, 100}, 150, 0.75f, {0, 150}},
        ArcCase{"VerticalComesBackDown", {0, 0}, {0, 100}, 150, 0.875f, {0, 125}},
        ArcCase{"VerticalEnd", {0, 0}, {0, 100}, 150, 1.f, {0, 100}},
        ArcCase{"VerticalDipsToTheApex", {0, 100}, {0, 0}, -50, 0.75f, {0, -50}},
        ArcCase{"VerticalClimbsFromTheApex", {0, 100}, {0, 0}, -50, 0.9f, {0, -20}},
        ArcCase{"ApexAboveMidway", {0, 0}, {100, 0}, 50, 0.5f, {50, 50}},
        ArcCase{"ApexBelowMidway", {0, 100}, {100, 100}, 40, 0.5f, {50, 40}},
        ArcCase{"ApexBelowUnevenEnds", {0, 100}, {300, 200}, 0, 1.f, {300, 200}},
        ArcCase{"StartsAtTheStart", {10, 20}, {110, 220}, 400, 0.f, {10, 20}},
        ArcCase{"EndIsExact", {3.3f, 7.7f}, {91.1f, 13.9f}, -50.f, 1.f, {91.1f, 13.9f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parabola, ReverseRunsBackWithTheSameApex)
{
    eng::RefPtr<pro::ParabolicSpline1To> arc(pro::ParabolicSpline1To::create(0.5f, {0, 0}, {100, 0}, 50));
    eng::RefPtr<pro::ParabolicSpline1To> back(arc->reverse());
    EXPECT_EQ(back->from, eng::Vec2(100, 0));
    EXPECT_EQ(back->to, eng::Vec2(0, 0));
    EXPECT_EQ(back->apexY, 50.f);
    EXPECT_EQ(back->getDuration(), 0.5f);
    // With level ends the apex lies midway in both directions, so the height at half time is 50
    // for the reversed arc too.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    back->startWithTarget(node.get());
    back->update(0.5f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3);
}

// An apex between the ends, or level with one, turns the arc at the higher end: a half-parabola
// (or a straight vertical move) that still lands on its end, with no NaN on the way.
INSTANTIATE_TEST_SUITE_P(
    ApexAtAnEnd, ParabolaTest,
    ::testing::Values(
        ArcCase{"BetweenRisingEndsTurnsAtTheEnd", {0, 0}, {100, 100}, 50, 0.5f, {50, 75}},
        ArcCase{"BetweenFallingEndsTurnsAtTheStart", {0, 100}, {100, 0}, 50, 0.5f, {50, 75}},
        ArcCase{"LevelWithTheEnd", {0, 0}, {100, 50}, 50, 0.5f, {50, 37.5f}},
        ArcCase{"LevelWithTheLowerEnd", {0, 0}, {100, 50}, 0, 0.5f, {50, 37.5f}},
        ArcCase{"FriendShotFromHighAbove", {90, 1140}, {300, 400}, 450, 1.f, {300, 400}},
        ArcCase{"VerticalBetweenGoesStraight", {0, 0}, {0, 100}, 50, 0.5f, {0, 50}},
        ArcCase{"VerticalDownBetweenGoesStraight", {0, 100}, {0, 0}, 50, 0.25f, {0, 75}},
        ArcCase{"VerticalOnTheSpotStays", {5, 5}, {5, 5}, 5, 0.5f, {5, 5}},
        ArcCase{"FlatEndsApexLevel", {0, 20}, {100, 20}, 20, 0.5f, {50, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parabola, ArcsThatTurnAtAnEndStayFiniteAllTheWay)
{
    // Numbers chosen to upset the arithmetic: 1e30f squared overflows a float, 1e-30f squared
    // becomes 0, and a NaN apex makes every ordered comparison false. Ends that coincide leave no
    // distance to divide by.
    const struct {
        eng::Vec2 from, to;
        float apex;
    } arcs[] = {{{0, 0}, {100, 100}, 50},    {{0, 100}, {100, 0}, 100},  {{0, 0}, {0, 0}, 0},
                {{0, 0}, {1e-20f, 5}, 1},    {{0, 0}, {100, 1e-30f}, 0}, {{0, 0}, {100, 0}, NAN},
                {{10, 10}, {20, 10}, 1e30f}};
    for (const auto& c : arcs) {
        eng::RefPtr<pro::ParabolicSpline1To> arc(pro::ParabolicSpline1To::create(1.f, c.from, c.to, c.apex));
        ASSERT_TRUE(arc) << "finite ends and a positive duration always make an arc";
        eng::RefPtr<eng::Node> node(eng::Node::create());
        arc->startWithTarget(node.get());
        // Steps of 1/64 are exact in a float, so the last update gets exactly 1 and the end can be
        // compared without a tolerance.
        for (int i = 0; i <= 64; ++i) {
            arc->update(static_cast<float>(i) / 64.f);
            ASSERT_TRUE(std::isfinite(node->getPositionX()) && std::isfinite(node->getPositionY())) << i;
        }
        EXPECT_EQ(node->getPosition(), c.to);
    }
}

TEST(Parabola, RefusesOnlyADurationItCannotRun)
{
    EXPECT_EQ(pro::ParabolicSpline1To::create(-1.f, {0, 0}, {100, 0}, 50), nullptr);
    // NaN needs its own case because a test for "less than 0" alone would let it through. A
    // duration of 0 is valid and makes an arc.
    EXPECT_EQ(pro::ParabolicSpline1To::create(NAN, {0, 0}, {100, 0}, 50), nullptr);
    EXPECT_NE(pro::ParabolicSpline1To::create(0.f, {0, 0}, {100, 0}, 50), nullptr);
}

TEST(Parabola, RunsUnderTheActionManager)
{
    auto* director = eng::Director::getInstance();
    // The director is shared, so it is reset before and after to keep scenes and actions of other
    // tests apart.
    director->reset();
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->step();
    auto* coin = eng::Node::create();
    scene->addChild(coin);
    coin->runAction(pro::ParabolicSpline1To::create(0.5f, {0, 0}, {100, 0}, 50));
    // 30 frames of 1/60 s are exactly the 0.5 s of the arc: by the last one the coin must have
    // landed and the action must have been removed.
    for (int i = 0; i < 30; ++i)
        director->step(1.f / 60.f);
    EXPECT_EQ(coin->getPosition(), eng::Vec2(100, 0));
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
    director->reset();
}

} // namespace
