/*
 * Checks that a label estimates its size from its text, font size and dimensions, and that its
 * text, font, colours and alignment end up in the draw command. Sizes are read straight from the
 * label without running a frame. Draw commands exist only once the label is in the scene and a
 * step has been run, so each change to a drawn label is followed by a step before its commands are
 * fetched again.
 */
#include "engine/render/Label.h"

#include "RenderFixture.h"

#include <fstream>

using eng::Label;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;

namespace {

class LabelTest : public enginetest::RenderFixture {};

TEST_F(LabelTest, ContentSizeIsEstimatedFromTextFontSizeAndDimensions)
{
    struct Case {
        const char* what;
        Label* label;
        Size size;
        int lines;
    };
    // For "Hello" at 20 the width is 5 * 0.6 * 20 = 60 and the height 1.2 * 20 = 24. The accented
    // word has five bytes but three characters, so it is 3 * 6 = 18 wide. A width of 30 with 6 per
    // character breaks ten characters into two lines, 24 high.
    const Case cases[] = {
        // 0.6 of the font size per character, 1.2 per line.
        {"one line", Label::createWithSystemFont("Hello", "Arial", 20), Size(60, 24), 1},
        {"longest of two lines", Label::createWithTTF("ab\nabcd", "fonts/a.ttf", 10),
         Size(24, 24), 2},
        {"characters, not bytes", Label::createWithTTF("\xC3\xA9t\xC3\xA9", "fonts/a.ttf", 10),
         Size(18, 12), 1},
        {"wrapped to the width", Label::createWithTTF("abcdefghij", "fonts/a.ttf", 10, Size(30, 0)),
         Size(30, 24), 2}, // five characters a line
        {"a fixed box", Label::createWithSystemFont("abc", "Arial", 10, Size(200, 50)),
         Size(200, 50), 1},
        {"empty", Label::createWithSystemFont("", "Arial", 10), Size(0, 0), 0},
        {"bitmap font without a file", Label::createWithBMFont("fonts/none.fnt", "12"),
         Size(2 * 0.6f * Label::DEFAULT_BMFONT_SIZE, 1.2f * Label::DEFAULT_BMFONT_SIZE), 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.label, nullptr) << c.what;
        // A tolerance is needed because 0.6 and 1.2 have no exact float form.
        EXPECT_NEAR(c.label->getContentSize().width, c.size.width, 1e-3f) << c.what;
        EXPECT_NEAR(c.label->getContentSize().height, c.size.height, 1e-3f) << c.what;
        EXPECT_EQ(c.label->getStringNumLines(), c.lines) << c.what;
    }
}

TEST_F(LabelTest, BitmapFontTakesItsLineHeightFromTheFile)
{
    Label* label = Label::createWithBMFont("fonts/digits.fnt", "123", TextHAlignment::CENTER);
    EXPECT_EQ(label->getKind(), Label::Kind::BMFONT);
    EXPECT_NEAR(label->getContentSize().height, 48.f, 1e-3f);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
}

TEST_F(LabelTest, TextColourAlignmentAndFontReachTheDrawList)
{
    Label* label = Label::createWithTTF("Level 12", "fonts/title.ttf", 30, Size(300, 60),
                                        TextHAlignment::RIGHT, TextVAlignment::CENTER);
    scene->addChild(label);
    label->setTextColor(eng::Color4B(255, 200, 0, 255));
    label->setColor(eng::Color3B(255, 0, 255));
    // Node colour and opacity differ from the text colour on purpose, so the command's colour
    // shows both factors: green is 200 * 0 = 0, blue is 0 * 255 = 0, and alpha is 255 * 51 / 255 =
    // 51.
    label->setOpacity(51);
    label->enableOutline(eng::Color4B::BLACK, 2);
    step();
    auto commands = commandsOf(label);
    ASSERT_EQ(commands.size(), 1u);
    const auto& text = commands[0];
    EXPECT_EQ(text.kind, eng::DrawCommand::Kind::Text);
    EXPECT_EQ(text.text, "Level 12");
    EXPECT_EQ(text.font, "fonts/title.ttf");
    EXPECT_EQ(text.fontSize, 30.f);
    EXPECT_EQ(text.size, Size(300, 60));
    EXPECT_EQ(text.hAlign, 2);
    EXPECT_EQ(text.vAlign, 1);
    EXPECT_EQ(text.color, eng::Color4B(255, 0, 0, 51)); // text colour times node colour
    EXPECT_EQ(text.outlineSize, 2);

    label->setString("Level 13");
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    // Zero dimensions drop the fixed 300 by 60 box, so the width is estimated again: eight
    // characters of 0.6 * 30 = 18 each.
    label->setDimensions(0, 0);
    step();
    commands = commandsOf(label);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, "Level 13");
    EXPECT_EQ(commands[0].hAlign, 0);
    EXPECT_NEAR(label->getContentSize().width, 8 * 18.f, 1e-3f);

    // An empty string must give no command at all, not a command with empty text.
    label->setString("");
    step();
    EXPECT_TRUE(commandsOf(label).empty());
}

} // namespace
