// Text widgets draw through a label, in their own box, as the widget.
#include "LayoutFixture.h"

#include "engine/ui/Text.h"

using namespace eng;

namespace {
using TextTest = enginetest::LayoutFixture;
} // namespace

// Without a box the widget's size follows its label after each new string. Once setContentSize has
// given it one, the size stays fixed and the label has to wrap inside it.
TEST_F(TextTest, SizesToItsLabelUnlessGivenABoxAndDrawsAsTheWidget)
{
    auto* text = ui::Text::create("Hello", "fonts/arial.ttf", 20.f);
    EXPECT_EQ(text->getVirtualRenderer()->getKind(), Label::Kind::TTF);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());
    EXPECT_GT(text->getContentSize().width, 0.f);
    text->setString("Hello again");
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());

    text->setContentSize(Size(60, 200)); // a fixed box: the text wraps to it
    text->setString("A much longer line of text");
    EXPECT_EQ(text->getContentSize(), Size(60, 200));
    EXPECT_GT(text->getVirtualRenderer()->getStringNumLines(), 1);

    text->setTextColor(Color4B(200, 100, 50, 255));
    text->setColor(Color3B(255, 0, 255));
    text->setTextHorizontalAlignment(ui::Text::ALIGN_RIGHT);
    runInScene(text);
    steps(1);
    // Keeps the last text command of the frame just run; the null check below stops the test
    // before the pointer is used.
    const DrawCommand* drawn = nullptr;
    for (const auto& c : Director::getInstance()->getDrawList().commands)
        if (c.kind == DrawCommand::Kind::Text)
            drawn = &c;
    ASSERT_NE(drawn, nullptr);
    // The command must name the widget, not the label that renders for it.
    EXPECT_EQ(drawn->node, text);
    EXPECT_EQ(drawn->size, Size(60, 200));
    EXPECT_EQ(drawn->text, "A much longer line of text");
    EXPECT_EQ(drawn->font, "fonts/arial.ttf");
    // The text colour is multiplied by the widget's colour per channel: 200 * 255 / 255 = 200, 100
    // * 0 / 255 = 0 and 50 * 255 / 255 = 50.
    EXPECT_EQ(drawn->color, Color4B(200, 0, 50, 255));
    EXPECT_EQ(drawn->hAlign, 2);

    auto* bitmap = ui::TextBMFont::create("3/5", "fonts/fnt_common.fnt");
    EXPECT_EQ(bitmap->getVirtualRenderer()->getKind(), Label::Kind::BMFONT);
    EXPECT_EQ(bitmap->getFntFile(), "fonts/fnt_common.fnt");
    EXPECT_EQ(bitmap->getString(), "3/5");
}
