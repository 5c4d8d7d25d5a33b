#include "common/ParabolicSpline1To.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

struct ArcCase {
    const char* name;
    eng::Vec2 from, to;
    float apex;
    float t;
    eng::Vec2 expected;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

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
    eng::RefPtr<eng::Node> node(eng::Node::create());
    back->startWithTarget(node.get());
    back->update(0.5f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3);
}

TEST(Parabola, RefusesAnApexThatNoParabolaCanHave)
{
    EXPECT_EQ(pro::ParabolicSpline1To::create(1.f, {0, 0}, {100, 50}, 50), nullptr) << "level with an end";
    EXPECT_EQ(pro::ParabolicSpline1To::create(1.f, {0, 0}, {0, 0}, 0), nullptr) << "vertical, level";
    EXPECT_EQ(pro::ParabolicSpline1To::create(1.f, {0, 0}, {100, 100}, 50), nullptr) << "between";
    EXPECT_EQ(pro::ParabolicSpline1To::create(-1.f, {0, 0}, {100, 0}, 50), nullptr) << "duration";
}

TEST(Parabola, RunsUnderTheActionManager)
{
    auto* director = eng::Director::getInstance();
    director->reset();
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->step();
    auto* coin = eng::Node::create();
    scene->addChild(coin);
    coin->runAction(pro::ParabolicSpline1To::create(0.5f, {0, 0}, {100, 0}, 50));
    for (int i = 0; i < 30; ++i)
        director->step(1.f / 60.f);
    EXPECT_EQ(coin->getPosition(), eng::Vec2(100, 0));
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
    director->reset();
}

} // namespace
