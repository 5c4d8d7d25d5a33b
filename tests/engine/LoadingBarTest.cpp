// The loading bar keeps its percent within 0 to 100 and shows that share of its picture.
#include "LayoutFixture.h"

#include "engine/ui/LoadingBar.h"

#include <cmath>
#include <limits>

using namespace eng;

namespace {
using LoadingBarTest = enginetest::LayoutFixture;
} // namespace

TEST_F(LoadingBarTest, PercentIsClampedFromZeroToHundred)
{
    // Pairs of the value given and the value kept. NaN compares false with everything, so a plain
    // pair of comparisons could let it through; it has to end up as 0, while infinity is cut to
    // 100.
    const std::pair<float, float> cases[] = {
        {-5.f, 0.f}, {0.f, 0.f}, {42.5f, 42.5f}, {100.f, 100.f}, {150.f, 100.f},
        {std::numeric_limits<float>::quiet_NaN(), 0.f}, {std::numeric_limits<float>::infinity(), 100.f},
    };
    auto* bar = ui::LoadingBar::create("images/ui/bar.png");
    for (const auto& [given, kept] : cases) {
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), kept) << given;
    }
}

TEST_F(LoadingBarTest, DrawsItsShareFromTheChosenSide)
{
    // The bar's picture is a 200 by 10 frame at (10, 20) of a sheet.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create("bar_fill", "images/sheet.png", Rect(10, 20, 200, 10)), "bar_fill");
    auto* bar = ui::LoadingBar::create("bar_fill", 25.f);
    bar->setContentSize(Size(400, 20));
    // With the anchor at the corner and the bar at the origin, the command's x offset is the left
    // edge of the drawn part.
    bar->setAnchorPoint(Vec2::ZERO);
    runInScene(bar);
    // Runs a frame and returns the bar's command. If the bar draws nothing, the default command
    // comes back, and its null node is what the check for zero percent relies on.
    auto drawn = [&]() -> DrawCommand {
        Director::getInstance()->step(1.f / 60);
        for (const auto& c : Director::getInstance()->getDrawList().commands)
            if (c.node == bar)
                return c;
        return {};
    };
    DrawCommand left = drawn();
    // A quarter of 400 is 100 on screen, and a quarter of the frame's 200 is 50 in the sheet.
    EXPECT_EQ(left.size, Size(100, 20));
    EXPECT_FLOAT_EQ(left.transform.tx, 0.f);
    EXPECT_EQ(left.image, "images/sheet.png");
    EXPECT_EQ(left.frame, "bar_fill");
    EXPECT_EQ(left.textureRect, Rect(10, 20, 50, 10));

    bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    DrawCommand right = drawn();
    EXPECT_EQ(right.size, Size(100, 20));
    // From the right, the drawn part starts at 400 - 100 = 300, and its picture at 10 + 200 - 50 =
    // 160.
    EXPECT_FLOAT_EQ(right.transform.tx, 300.f);
    EXPECT_EQ(right.textureRect, Rect(160, 20, 50, 10));

    bar->setPercent(0.f);
    EXPECT_EQ(drawn().node, nullptr); // nothing to show
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("bar_fill");
}
