// The UI scroll view: percent jumps and glides, bounce, clipping of touches, and drags that start
// on a button.
#include "LayoutFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/WidgetScrollView.h"

using namespace eng;
using Code = EventTouch::EventCode;

namespace {

// Checks how the scroll view maps percents, drags and touches to the position of its inner
// container. makeView builds the same geometry each time: a 300 high window onto 900 of content,
// so the container's y runs from -600 (top shown) to 0 (bottom shown). A test puts the view in a
// scene, sends touches or scroll calls, advances frames with steps, and reads the container
// position. Setup comes first because the expected numbers depend on this geometry and on the view
// standing at y 400 in the scene.
class WidgetScrollViewTest : public enginetest::LayoutFixture {
protected:
    // A 450 by 300 view at (0, 400) onto a 450 by 900 container, showing its top.
    ui::WidgetScrollView* makeView()
    {
        auto* view = ui::WidgetScrollView::create();
        view->setAnchorPoint(Vec2::ZERO);
        view->setPosition(0, 400);
        view->setContentSize(Size(450, 300));
        view->setInnerContainerSize(Size(450, 900));
        return view;
    }
};

} // namespace

TEST_F(WidgetScrollViewTest, JumpsAndGlidesToAPercent)
{
    auto* view = makeView();
    runInScene(view);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600.f); // the top is shown
    // y is -600 + 600 * percent / 100, so 50 gives -300. Percents outside 0 to 100 are clamped:
    // -10 acts as 0 and 150 as 100.
    const std::pair<float, float> jumps[] = {{100.f, 0.f}, {50.f, -300.f}, {0.f, -600.f},
                                             {-10.f, -600.f}, {150.f, 0.f}};
    for (const auto& [percent, y] : jumps) {
        view->jumpToPercentVertical(percent);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, y) << percent;
    }
    view->jumpToTop();
    // Starts from the top, so after 30 of the 60 steps an even one second glide must be halfway,
    // at -300.
    view->scrollToPercentVertical(100.f, 1.f, false);
    EXPECT_TRUE(view->isAutoScrolling());
    steps(30);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -300.f, 0.5f);
    EXPECT_NEAR(view->getScrolledPercentVertical(), 50.f, 0.1f);
    steps(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.f);
    EXPECT_FALSE(view->isAutoScrolling());

    view->setDirection(ui::WidgetScrollView::Direction::HORIZONTAL);
    // Twice the view's width leaves 450 to scroll, so the right end is x = -450 and the left end
    // 0.
    view->setInnerContainerSize(Size(900, 300));
    view->jumpToPercentHorizontal(100.f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -450.f);
    view->scrollToPercentHorizontal(0.f, 0.5f, true);
    steps(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.f);
}

TEST_F(WidgetScrollViewTest, DragPastTheEdgeBouncesBackOnlyWhenBounceIsOn)
{
    for (bool bounce : {false, true}) {
        // Each pass needs a fresh director, as runInScene is called again with a new view.
        Director::getInstance()->reset();
        auto* view = makeView();
        view->setBounceEnabled(bounce);
        runInScene(view);
        // Dragging down at the top pulls the content past its top edge.
        touch(Code::BEGAN, Vec2(200, 600));
        // The finger moves 40 down. With bounce on, half of that goes past the edge: -600 - 20 =
        // -620. With it off, the position is held at -600.
        touch(Code::MOVED, Vec2(200, 560));
        const float pulled = view->getInnerContainerPosition().y;
        if (bounce)
            EXPECT_FLOAT_EQ(pulled, -620.f) << "half the finger's way past the edge";
        else
            EXPECT_FLOAT_EQ(pulled, -600.f);
        touch(Code::ENDED, Vec2(200, 560));
        // Time for the pulled content to return to the edge after release; without bounce it is
        // already there.
        steps(20);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600.f) << bounce;
    }
}

TEST_F(WidgetScrollViewTest, DragThatStartsOnAButtonScrollsInsteadOfClicking)
{
    auto* view = makeView();
    auto* button = ui::Button::create("images/ui/btn.png");
    button->setContentSize(Size(200, 80));
    // Child positions are in container space: 750 - 600 for the container + 400 for the view = 550
    // in the scene.
    button->setPosition(225, 750); // shown at (225, 550)
    view->addChild(button);
    auto* hidden = ui::Button::create("images/ui/btn.png");
    hidden->setContentSize(Size(200, 80));
    hidden->setPosition(225, 550); // at (225, 350): clipped away below the view
    view->addChild(hidden);
    int clicks = 0, hiddenClicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    hidden->addClickEventListener([&](Ref*) { ++hiddenClicks; });
    runInScene(view);
    // addChild on the view hands the child to the inner container, which is what makes it scroll
    // with the content.
    EXPECT_EQ(button->getParent(), view->getInnerContainer());

    touch(Code::BEGAN, Vec2(225, 550));
    touch(Code::ENDED, Vec2(225, 550));
    EXPECT_EQ(clicks, 1);

    // The same start point as the click above, but 60 of upward movement turns it into a scroll:
    // -600 + 60 = -540, with no second click.
    touch(Code::BEGAN, Vec2(225, 550));
    touch(Code::MOVED, Vec2(225, 580));
    touch(Code::MOVED, Vec2(225, 610));
    touch(Code::ENDED, Vec2(225, 610));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -540.f);

    // The drag raised the hidden button's centre from 350 to 410, above the view's lower edge at
    // 400, so a touch there now reaches it.
    touch(Code::BEGAN, Vec2(225, 350 + 60));
    touch(Code::ENDED, Vec2(225, 350 + 60));
    touch(Code::BEGAN, Vec2(225, 350));
    touch(Code::ENDED, Vec2(225, 350));
    EXPECT_EQ(hiddenClicks, 1) << "the part scrolled into view takes touches, the clipped part not";
}
