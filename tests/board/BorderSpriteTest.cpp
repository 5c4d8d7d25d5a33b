// Border nodes: which parts each of the three kinds shows for a mask of missing neighbours.

#include <gtest/gtest.h>

#include "board/BorderSprite.h"
#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"

namespace {

using D = pro::Direction8;

// Joins the names of the visible direct children in child order. The expected strings therefore
// depend on the order of the nodes in the layout file as well as on which parts show.
std::string shownParts(const BorderSprite& border)
{
    std::string out;
    for (const eng::Node* child : border.getChildren())
        if (child->isVisible())
            out += (out.empty() ? "" : " ") + child->getName();
    return out;
}

// Points the global asset root at the source tree so that the relative layout paths resolve, and
// puts the old root back so that later tests in the same process are not affected.
class BorderSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
    }
    void TearDown() override
    {
        // Releases the nodes that the test left in the autorelease pool, so none is carried over
        // into the next test.
        eng::AutoreleasePool::getInstance().clear();
        eng::FileUtils::getInstance().setAssetRoot(savedRoot);
    }
    std::string savedRoot;
};

} // namespace

TEST_F(BorderSpriteTest, FrameShowsEdgesCornersLinksAndInnerCorners)
{
    struct Case {
        int mask;
        const char* parts;
    };
    // A set bit means that the neighbour on that side is missing. For UP | UP_RIGHT the top edge
    // shows; the missing up-right cell continues it with edge_top_link, while the up-left cell
    // that is there gives inner_tl. Two missing sides that meet give a corner instead. In these
    // cases inner parts appear only towards the upper diagonals.
    const Case cases[] = {
        {0, "bg"}, // inside the area
        {0xFF,
         "bg edge_top corner_lt corner_rt edge_left edge_bottom corner_lb corner_rb edge_right"}, // alone
        {D::UP | D::UP_LEFT | D::UP_RIGHT, "bg edge_top edge_top_link"}, // the top row of a wide area
        {D::UP, "bg edge_top inner_tl inner_tr"}, // a notch above
        {D::UP | D::UP_RIGHT, "bg edge_top edge_top_link inner_tl"}, // the area goes on up-right
        {D::LEFT | D::DOWN_LEFT, "bg edge_left edge_left_link inner_lt"},
        {D::DOWN | D::DOWN_RIGHT, "bg edge_bottom edge_bottom_link"},
        {D::RIGHT | D::DOWN_RIGHT, "bg edge_right edge_right_link inner_rt"},
        {D::UP | D::LEFT | D::UP_LEFT, "bg edge_top corner_lt inner_tr edge_left"},
    };
    for (const char* file : {"elems/cell_border.csb", "elems/grass.csb"}) {
        eng::RefPtr<BorderSprite> frame(BorderSprite::create());
        ASSERT_TRUE(frame->initWithCsb(file));
        EXPECT_EQ(shownParts(*frame), "bg");
        // One node goes through all the masks, so a part that an earlier mask showed and a later
        // one failed to hide would turn up in the list.
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << file << " mask " << c.mask);
            frame->setBorder(c.mask);
            EXPECT_EQ(frame->border, c.mask);
            EXPECT_EQ(shownParts(*frame), c.parts);
        }
    }
}

TEST_F(BorderSpriteTest, StickyShowsBackgroundQuartersAndLinks)
{
    struct Case {
        int mask;
        const char* parts;
    };
    // Each quarter of the background gives way on its own. LEFT alone swaps bg_lt for inner_lt and
    // keeps bg_lb; with DOWN_LEFT missing too, bg_lb is replaced by edge_left_link_b. With
    // everything missing, all four quarters become corners.
    const Case cases[] = {
        {0, "bg_lt bg_rt bg_lb bg_rb"},
        {0xFF, "corner_lt corner_rt corner_lb corner_rb"},
        {D::LEFT,
         "bg_rt bg_lb bg_rb inner_lt"}, // one missing side: the lower quarter stays while down-left is there
        {D::LEFT | D::DOWN_LEFT, "bg_rt bg_rb edge_left_link_b inner_lt"},
        {D::UP | D::UP_LEFT | D::UP_RIGHT, "bg_lb bg_rb edge_top_link_l edge_top_link_r"},
        {D::UP, "bg_lb bg_rb inner_tl inner_tr"},
        {D::DOWN | D::DOWN_LEFT | D::DOWN_RIGHT, "bg_lt bg_rt edge_bottom_link_l edge_bottom_link_r"},
        {D::RIGHT | D::UP_RIGHT | D::DOWN_RIGHT, "bg_lt bg_lb edge_right_link_t edge_right_link_b"},
    };
    eng::RefPtr<BorderSprite3> sticky(BorderSprite3::create());
    ASSERT_TRUE(sticky->initWithCsb("elems/sticky.csb"));
    // Unlike the frame, which starts with its background on, the sticky node shows nothing until a
    // mask is set.
    EXPECT_EQ(shownParts(*sticky), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        sticky->setBorder(c.mask);
        EXPECT_EQ(shownParts(*sticky), c.parts);
    }
}

TEST_F(BorderSpriteTest, OilAndBubbleShowEveryPartOnceAMaskCame)
{
    for (const char* file : {"elems/oil.csb", "elems/bubble.csb"}) {
        SCOPED_TRACE(file);
        eng::RefPtr<BorderSprite2> body(BorderSprite2::create());
        ASSERT_TRUE(body->initWithCsb(file));
        EXPECT_EQ(shownParts(*body), "");
        body->setBorder(0); // the first mask applies, even 0
        EXPECT_EQ(shownParts(*body), "bg");
        // Hiding the part by hand makes a repeated update visible: had the equal mask been applied
        // again, the background would be back.
        body->getChildByName("bg")->setVisible(false);
        body->setBorder(0); // the same mask again changes nothing
        EXPECT_EQ(shownParts(*body), "");
        // A different mask shows the background again, and no edge is added for the missing side.
        body->setBorder(D::UP);
        EXPECT_EQ(shownParts(*body), "bg");
    }
}

// Runs without the fixture, so the layouts are looked up under whatever asset root is in force at
// that moment.
TEST(BorderSprites, PartsFollowTheMask)
{
    using D = pro::Direction8;
    eng::RefPtr<BorderSprite> frame(BorderSprite::create());
    ASSERT_TRUE(frame->initWithCsb("elems/grass.csb"));
    EXPECT_EQ(shownParts(*frame), "bg");
    frame->setBorder(0); // the first mask always applies, even 0
    EXPECT_EQ(frame->border, 0);
    EXPECT_EQ(shownParts(*frame), "bg");
    frame->setBorder(0xFF);
    EXPECT_EQ(shownParts(*frame),
              "bg edge_top corner_lt corner_rt edge_left edge_bottom corner_lb corner_rb edge_right");
    frame->getChildByName("edge_top")->setVisible(false);
    frame->setBorder(0xFF); // the same mask again changes nothing
    EXPECT_FALSE(frame->getChildByName("edge_top")->isVisible());
    // Coming straight from 0xFF, this mask must also hide the corners and the other three edges,
    // and bring back the top edge that was hidden by hand.
    frame->setBorder(D::UP | D::UP_RIGHT);
    EXPECT_EQ(shownParts(*frame), "bg edge_top edge_top_link inner_tl");

    eng::RefPtr<BorderSprite3> sticky(BorderSprite3::create());
    ASSERT_TRUE(sticky->initWithCsb("elems/sticky.csb"));
    EXPECT_EQ(shownParts(*sticky), "");
    sticky->setBorder(D::LEFT);
    EXPECT_EQ(shownParts(*sticky), "bg_rt bg_lb bg_rb inner_lt");

    eng::RefPtr<BorderSprite2> oil(BorderSprite2::create());
    ASSERT_TRUE(oil->initWithCsb("elems/oil.csb"));
    EXPECT_EQ(shownParts(*oil), "");
    oil->setBorder(D::UP);
    EXPECT_EQ(shownParts(*oil), "bg");
}
