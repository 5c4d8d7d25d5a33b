// The scroll view with a delegate: every change of the content offset reaches the delegate, set at
// once, over a duration, by a drag, its glide and its bounce.
#include "EngineFixture.h"
#include "LayoutFixture.h"

#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/DelegateScrollView.h"
#include "support/TiltedCamera.h"

#include <algorithm>

using namespace eng;
using Code = EventTouch::EventCode;

namespace {

struct Recorder : ScrollViewDelegate {
    void scrollViewDidScroll(DelegateScrollView* view) override
    {
        offsets.push_back(view->getContentOffset().y);
    }
    std::vector<float> offsets;
};

class DelegateScrollViewTest : public enginetest::LayoutFixture {
protected:
    DelegateScrollView* makeView()
    {
        auto* view = DelegateScrollView::create(Size(720, 1280));
        view->setDirection(DelegateScrollView::Direction::VERTICAL);
        view->setContentSize(Size(720, 3000));
        view->setDelegate(&recorder);
        return view;
    }
    Recorder recorder;
};

} // namespace

TEST_F(DelegateScrollViewTest, DelegateHearsOffsetsSetAtOnceAndOverADuration)
{
    DelegateScrollView* view = makeView();
    runInScene(view);
    EXPECT_EQ(view->getContentSize(), Size(720, 3000));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(720, 3000));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -1720));

    view->setContentOffset(Vec2(0, -500));
    EXPECT_EQ(recorder.offsets, std::vector<float>{-500.f});

    recorder.offsets.clear();
    view->setContentOffsetInDuration(Vec2(0, -1000), 0.5f);
    steps(30);
    ASSERT_EQ(recorder.offsets.size(), 30u);
    EXPECT_NEAR(recorder.offsets[14], -750.f, 1.f);
    EXPECT_FLOAT_EQ(recorder.offsets.back(), -1000.f);
    steps(5);
    EXPECT_EQ(recorder.offsets.size(), 30u);

    recorder.offsets.clear();
    view->setContentOffset(Vec2(0, -1100), true);
    steps(10);
    EXPECT_EQ(recorder.offsets.size(), 9u); // 0.15 s
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -1100.f);

    // Without bounce the offset stays between the bounds; with it, it may leave them.
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, 100));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);
    view->setContentOffset(Vec2(0, -5000));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -1720.f);
    view->setBounceable(true);
    view->setContentOffset(Vec2(0, 100));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 100.f);
}

TEST_F(DelegateScrollViewTest, DragGlidesAndBouncesBackInside)
{
    DelegateScrollView* view = makeView();
    runInScene(view);
    view->setContentOffset(Vec2(0, -500));
    recorder.offsets.clear();
    touch(Code::BEGAN, Vec2(360, 640));
    touch(Code::MOVED, Vec2(360, 600));
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(recorder.offsets, std::vector<float>{-540.f});
    touch(Code::ENDED, Vec2(360, 600));
    steps(200);
    EXPECT_GT(recorder.offsets.size(), 20u);
    const float rest = view->getContentOffset().y;
    EXPECT_LT(rest, -1000.f);
    EXPECT_GE(rest, -1720.f);
    const size_t calls = recorder.offsets.size();
    steps(10);
    EXPECT_EQ(recorder.offsets.size(), calls) << "the glide has ended";

    // A fling past the bottom of the map: it glides out and springs back to offset 0.
    view->setContentOffset(Vec2(0, -20));
    touch(Code::BEGAN, Vec2(360, 600));
    touch(Code::MOVED, Vec2(360, 700));
    touch(Code::ENDED, Vec2(360, 700));
    bool past = false;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        past = past || view->getContentOffset().y > 0.f;
    }
    EXPECT_TRUE(past);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);
}

// The end of a drag is the view's own; retain and release stay those of every engine object.
TEST_F(DelegateScrollViewTest, HeldThroughAHandleItIsReleasedWhenTheHandleGoes)
{
    bool destroyed = false;
    {
        RefPtr<DelegateScrollView> view(makeView());
        auto* probe = enginetest::ProbeNode::create(&destroyed);
        view->addChild(probe);
        runInScene(view.get());
        touch(Code::BEGAN, Vec2(360, 640));
        touch(Code::MOVED, Vec2(360, 600));
        touch(Code::ENDED, Vec2(360, 600));
        EXPECT_FALSE(view->isDragging());
        view->removeFromParent();
        steps(1);
        EXPECT_EQ(view->getReferenceCount(), 1u);
    }
    steps(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(DelegateScrollViewTest, ButtonsInsideClickOnATapAndScrollOnADrag)
{
    DelegateScrollView* view = makeView();
    auto* button = ui::Button::create("images/ui/level.png");
    button->setContentSize(Size(100, 100));
    button->setPosition(360, 640);
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    runInScene(view);
    EXPECT_EQ(button->getParent(), view->getContainer());

    touch(Code::BEGAN, Vec2(360, 640));
    touch(Code::ENDED, Vec2(360, 640));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(recorder.offsets.empty());

    touch(Code::BEGAN, Vec2(360, 640));
    touch(Code::MOVED, Vec2(360, 620));
    touch(Code::ENDED, Vec2(360, 620));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(recorder.offsets.empty());
}

TEST_F(DelegateScrollViewTest, ButtonOnTheTiltedMapIsHitWhereTheCameraShowsIt)
{
    // The level map's set-up: a camera (USER1) standing low and looking up the plane, and the
    // scroll view with its buttons drawn only by it.
    Scene* scene = Scene::create();
    Camera* camera = fwtest::tiltedCamera();
    scene->addChild(camera);
    DelegateScrollView* view = makeView();
    auto* button = ui::Button::create("images/ui/level.png");
    button->setContentSize(Size(100, 100));
    button->setPosition(360, 1000);
    view->addChild(button);
    view->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(view);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    Director::getInstance()->runWithScene(scene);
    steps(1);

    const Vec2 shown = camera->projectToSurface(Vec2(360, 1000));
    ASSERT_GT(shown.distance(Vec2(360, 1000)), 60.f) << "the camera moves the button on screen";
    // The view clips to the screen it fills, not to its rectangle seen through the camera (which
    // would leave the top of the screen empty).
    const auto& commands = Director::getInstance()->getDrawList().commands;
    auto clip = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::ClipBegin && c.node == view;
    });
    ASSERT_NE(clip, commands.end());
    EXPECT_TRUE(clip->projection.isIdentity());
    EXPECT_TRUE(clip->transform.apply(Vec2(720, 1280)).fuzzyEquals(Vec2(720, 1280), 1e-3f));
    touch(Code::BEGAN, Vec2(360, 1000));
    touch(Code::ENDED, Vec2(360, 1000));
    EXPECT_EQ(clicks, 0);
    touch(Code::BEGAN, shown);
    touch(Code::ENDED, shown);
    EXPECT_EQ(clicks, 1);
}
