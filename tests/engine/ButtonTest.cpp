// A button of a loaded layout, pressed through the real touch dispatcher.
#include "LayoutFixture.h"

#include "engine/ui/Button.h"

using namespace eng;
using Code = EventTouch::EventCode;
using Type = ui::Widget::TouchEventType;

namespace {

// Gives each test a loaded dialog in a running scene, with its OK button wired to counters.
// Touches sent by a test pass through the dispatcher, and clicks, types and belowBegan show who
// received them.
class ButtonTest : public enginetest::LayoutFixture {
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        root = LayoutLoader::createNode("scene/TestDlg.csb");
        // Stops here on a failed load, since the lines after it use the pointer.
        ASSERT_NE(root, nullptr);
        button = find<ui::Button>(root, "btn_ok");
        ASSERT_NE(button, nullptr);
        button->addClickEventListener([this](Ref* sender) {
            ++clicks;
            EXPECT_EQ(sender, button);
        });
        button->addTouchEventListener([this](Ref*, Type type) { types.push_back(type); });
        // A listener below every scene-graph listener: it hears what the button lets through.
        auto* below = EventListenerTouchOneByOne::create();
        // The comma counts the touch first and then returns true to claim it.
        below->onTouchBegan = [this](Touch*, Event*) { return ++belowBegan, true; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
        runInScene(root);
    }

    // Answers null when the button was not drawn. The result points into the director's draw list,
    // so tests ask again after a touch instead of keeping it.
    const DrawCommand* buttonImage() const
    {
        for (const auto& c : Director::getInstance()->getDrawList().commands)
            if (c.node == button && c.kind == DrawCommand::Kind::Image)
                return &c;
        return nullptr;
    }

    Node* root = nullptr;
    ui::Button* button = nullptr;
    int clicks = 0;
    int belowBegan = 0;
    std::vector<Type> types;
};

// The button sits at (360, 440) in the design surface, 200 by 80.
const Vec2 kInside(360, 440);
// The button covers x 260 to 460 and y 400 to 480, so this point lies 5 units inside its corner,
// and x 600 below is well outside.
const Vec2 kEdge(455, 475);
const Vec2 kOutside(600, 440);

} // namespace

TEST_F(ButtonTest, ClicksWhenPressedAndReleasedInside)
{
    struct Case {
        std::vector<std::pair<Code, Vec2>> touches;
        int clicks;
        std::vector<Type> types;
    };
    // What counts is where the finger is on release: sliding out and back still clicks, while a
    // release outside is reported as CANCELED, just like a touch the system cancels. A touch that
    // begins outside is never the button's, even if it ends on it.
    const std::vector<Case> cases = {
        {{{Code::BEGAN, kInside}, {Code::ENDED, kInside}}, 1, {Type::BEGAN, Type::ENDED}},
        {{{Code::BEGAN, kEdge}, {Code::MOVED, kInside}, {Code::ENDED, kInside}},
         1,
         {Type::BEGAN, Type::MOVED, Type::ENDED}},
        {{{Code::BEGAN, kInside}, {Code::MOVED, kOutside}, {Code::ENDED, kOutside}},
         0,
         {Type::BEGAN, Type::MOVED, Type::CANCELED}},
        {{{Code::BEGAN, kInside}, {Code::MOVED, kOutside}, {Code::MOVED, kInside}, {Code::ENDED, kInside}},
         1,
         {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
        {{{Code::BEGAN, kInside}, {Code::CANCELLED, kInside}}, 0, {Type::BEGAN, Type::CANCELED}},
        {{{Code::BEGAN, kOutside}, {Code::ENDED, kInside}}, 0, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // All cases share one button, so the records are cleared before each.
        clicks = 0;
        types.clear();
        for (const auto& [code, at] : cases[i].touches)
            touch(code, at);
        EXPECT_EQ(clicks, cases[i].clicks) << "case " << i;
        EXPECT_EQ(types, cases[i].types) << "case " << i;
        EXPECT_FALSE(button->isHighlighted()) << "case " << i;
    }
}

TEST_F(ButtonTest, SwallowsTheTouchItClaims)
{
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    // Still 0, as the claimed touch went no further; the touch outside the button then reaches the
    // lower listener.
    EXPECT_EQ(belowBegan, 0);
    touch(Code::BEGAN, kOutside);
    touch(Code::ENDED, kOutside);
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(ButtonTest, DisabledOrHiddenButtonDoesNotClickAndLetsTheTouchThrough)
{
    button->setEnabled(false);
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(types.empty());
    EXPECT_EQ(belowBegan, 1);
    ASSERT_NE(buttonImage(), nullptr);
    EXPECT_EQ(buttonImage()->image, "images/ui/btn_gray.png");

    button->setEnabled(true);
    // Hiding the panel hides the button with it, although the button's own flags are unchanged.
    find(root, "panel")->setVisible(false);
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowBegan, 2);

    // Disabled while pressed: the release does not click.
    find(root, "panel")->setVisible(true);
    // The button claims this touch, so the lower listener does not hear it and belowBegan stays at
    // 2.
    touch(Code::BEGAN, kInside);
    button->setEnabled(false);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 0);

    // Enabled but deaf to touches: it neither clicks nor holds the touch back.
    button->setEnabled(true);
    button->setTouchEnabled(false);
    const int before = belowBegan;
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowBegan, before + 1);
    button->setTouchEnabled(true);
    // With touches back on, a full press clicks once, so none of the settings above left the
    // button stuck.
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedButtonShowsItsPressedImageZoomed)
{
    ASSERT_NE(buttonImage(), nullptr);
    EXPECT_EQ(buttonImage()->image, "images/ui/btn_green.png");
    EXPECT_TRUE(buttonImage()->placeholder); // no such picture among the fixtures
    EXPECT_FLOAT_EQ(buttonImage()->transform.a, 1.f);

    touch(Code::BEGAN, kInside);
    ASSERT_NE(buttonImage(), nullptr);
    EXPECT_EQ(buttonImage()->image, "images/ui/btn_green_p.png");
    // The transform's first entry is its x scale here, so 1.1 means drawn a tenth larger.
    EXPECT_FLOAT_EQ(buttonImage()->transform.a, 1.1f);
    // Zoomed about its centre: the centre stays put.
    const Vec2 centre = buttonImage()->transform.apply(Vec2(100, 40));
    EXPECT_NEAR(centre.x, kInside.x, 1e-3);
    EXPECT_NEAR(centre.y, kInside.y, 1e-3);
    // The title is drawn centred in the title colour.
    bool title = false;
    for (const auto& c : Director::getInstance()->getDrawList().commands)
        if (c.node == button && c.kind == DrawCommand::Kind::Text) {
            title = true;
            EXPECT_EQ(c.text, "OK");
            EXPECT_EQ(c.color, Color4B(20, 60, 20, 255));
            EXPECT_EQ(c.hAlign, 1);
        }
    EXPECT_TRUE(title);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(buttonImage()->image, "images/ui/btn_green.png");
}

TEST_F(ButtonTest, ClickHandlerMayRemoveTheDialog)
{
    // This listener takes the place of the one from the fixture, so a single press still counts
    // once. It removes the dialog while the button is still handling the release.
    button->addClickEventListener([this](Ref*) {
        ++clicks;
        root->removeFromParentAndCleanup(true);
    });
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 1);
    // Nothing in the test holds the dialog, so root and button must not be used from here on; the
    // touches below need only coordinates.
    steps(2);
    touch(Code::BEGAN, kInside);
    touch(Code::ENDED, kInside);
    EXPECT_EQ(clicks, 1);
}
