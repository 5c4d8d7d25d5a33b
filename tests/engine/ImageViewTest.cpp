// Image views find their picture as sprites do and take its size when they have none.
#include "LayoutFixture.h"

#include "engine/ui/ImageView.h"

using namespace eng;

namespace {
using ImageViewTest = enginetest::LayoutFixture;
} // namespace

// Covers both ways a view can get its picture: by the name of a cached frame, and by a file name
// that leads to nothing.
TEST_F(ImageViewTest, FrameOfASheetOrPlaceholder)
{
    // The cache is a shared singleton, so the frame registered here is taken out again by the
    // test's last statement.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create("icon_coin", "images/sheet.png", Rect(4, 8, 96, 90)), "icon_coin");
    auto* coin = ui::ImageView::create("icon_coin");
    auto* missing = ui::ImageView::create("images/none.png");
    EXPECT_FALSE(coin->isPlaceholder());
    EXPECT_EQ(coin->getContentSize(), Size(96, 90));
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    // The placeholder starts at zero size, so it is given one by hand to check that the draw list
    // carries it.
    missing->setContentSize(Size(50, 50));

    Node* both = Node::create();
    both->addChild(coin);
    both->addChild(missing);
    runInScene(both);
    steps(1);
    // Counts the matching commands, since a draw list without either view would otherwise skip
    // every check in the loop and pass.
    int seen = 0;
    for (const auto& c : Director::getInstance()->getDrawList().commands) {
        if (c.node == coin) {
            ++seen;
            EXPECT_EQ(c.image, "images/sheet.png");
            EXPECT_EQ(c.frame, "icon_coin");
            EXPECT_EQ(c.textureRect, Rect(4, 8, 96, 90));
            EXPECT_FALSE(c.placeholder);
        } else if (c.node == missing) {
            ++seen;
            EXPECT_EQ(c.image, "images/none.png"); // the name stays readable
            EXPECT_TRUE(c.placeholder);
            EXPECT_EQ(c.size, Size(50, 50));
        }
    }
    EXPECT_EQ(seen, 2);
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("icon_coin");
}
