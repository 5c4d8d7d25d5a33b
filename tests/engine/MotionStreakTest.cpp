/*
 * Checks the trail a moving streak leaves: points are recorded as it moves, joined into line
 * commands, faded with age and finally dropped. The tests move the streak by an action or by hand,
 * step the scene, and then read the point count or the draw commands. Both ends of a line are
 * converted to design space, so segments can be compared with each other and with the path.
 */
#include "engine/render/MotionStreak.h"

#include "RenderFixture.h"

#include <vector>

using eng::MotionStreak;
using eng::Vec2;

namespace {

class MotionStreakTest : public enginetest::RenderFixture {
protected:
    static std::vector<eng::DrawCommand> lines(const MotionStreak* streak)
    {
        return commandsOf(streak);
    }
    // Design-space ends of a line command.
    static std::pair<Vec2, Vec2> ends(const eng::DrawCommand& line)
    {
        // A line runs from its local origin to the corner given by its size, so the transform is
        // applied to those two points.
        return {line.transform.apply(Vec2(0, 0)),
                line.transform.apply(Vec2(line.size.width, line.size.height))};
    }
};

TEST_F(MotionStreakTest, TrailFollowsThePathAndFadesAway)
{
    MotionStreak* streak =
        MotionStreak::create(1.0f, 2, 26, eng::Color3B(248, 242, 89), "images/streak.png");
    ASSERT_NE(streak, nullptr);
    auto* parent = eng::Node::create();
    // A parent that is both moved and scaled tells the parent's space from the streak's own and
    // from the world's.
    parent->setPosition(200, 300);
    parent->setScale(2);
    scene->addChild(parent);
    parent->addChild(streak);
    streak->runAction(eng::MoveBy::create(0.5f, Vec2(100, 0)));
    run(0.5f);
    step();
    auto drawn = lines(streak);
    // Half a second is about 30 frames of 3.3 units each, above the minimum segment of 2, so
    // nearly every frame adds a line.
    ASSERT_GE(drawn.size(), 20u);
    // Drawn in the parent's space: from the start (200, 300) to the end (200 + 2 * 100, 300).
    EXPECT_TRUE(ends(drawn.front()).first.fuzzyEquals(Vec2(200, 300), 1e-2f));
    EXPECT_TRUE(ends(drawn.back()).second.fuzzyEquals(Vec2(400, 300), 1e-2f));
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_TRUE(ends(drawn[i - 1]).second.fuzzyEquals(ends(drawn[i]).first, 1e-2f));
    EXPECT_EQ(drawn.front().kind, eng::DrawCommand::Kind::Line);
    EXPECT_EQ(drawn.front().lineWidth, 26.f);
    EXPECT_EQ(drawn.front().image, "images/streak.png");
    EXPECT_EQ(drawn.front().color.r, 248);
    // Older segments are fainter.
    EXPECT_LT(drawn.front().color.a, drawn.back().color.a);

    run(1.05f); // standing still: everything older than the fade time goes
    // The newest point remains, and a single point has nothing to be joined to.
    EXPECT_EQ(streak->getPointCount(), 1u);
    EXPECT_TRUE(lines(streak).empty());
}

TEST_F(MotionStreakTest, MovesShorterThanTheMinimumSegmentAreNotRecorded)
{
    // A fade time of 5 seconds far outlasts the 30 frames below, so no point is lost to age and
    // the count depends on distance alone.
    MotionStreak* streak = MotionStreak::create(5.f, 10, 4, eng::Color3B::WHITE, "");
    scene->addChild(streak);
    step();
    for (int i = 1; i <= 30; ++i) {
        streak->setPosition(float(i), 0); // one unit a frame
        step();
    }
    EXPECT_EQ(streak->getPointCount(), 4u); // at 0, 10, 20 and 30
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
    streak->setVisible(false);
    step();
    EXPECT_TRUE(lines(streak).empty());

    // A fade time of zero and a negative minimum segment are refused with null.
    EXPECT_EQ(MotionStreak::create(0, 1, 1, eng::Color3B::WHITE, ""), nullptr);
    EXPECT_EQ(MotionStreak::create(1, -1, 1, eng::Color3B::WHITE, ""), nullptr);
}

} // namespace
