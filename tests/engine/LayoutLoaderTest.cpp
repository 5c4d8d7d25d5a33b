// The layout loader: our JSON form of the editor's layouts becomes the expected node tree, nested
// layouts bring their own timelines, and broken layouts are refused with a reason.
#include "LayoutFixture.h"

#include "engine/layout/LayoutParser.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetScrollView.h"

using namespace eng;

namespace {
using LayoutLoaderTest = enginetest::LayoutFixture;
} // namespace

// Walks one fixture that uses many node kinds and checks the values each kind reads from its
// layout. Pointers are asserted before use, because a missing or wrongly typed node makes find
// return null.
TEST_F(LayoutLoaderTest, DialogWithNestedLayoutLoadsToTheExpectedTree)
{
    Timeline* timeline = nullptr;
    // The timeline comes back through the out parameter, while the node is the return value. The
    // name ends in .csb, but the loader reads the .json file beside it.
    Node* root = LayoutLoader::createNodeWithTimeline("scene/TestDlg.csb", &timeline);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(timeline, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "TestDlg");
    EXPECT_EQ(root->getContentSize(), Size(720, 1280));
    // Asserted rather than expected, since front and back below need a list that is not empty.
    ASSERT_EQ(root->getChildrenCount(), 5u);
    // z orders sort the children: bg (-1) first, Node_1 (5) last.
    EXPECT_EQ(root->getChildren().front()->getName(), "bg");
    EXPECT_EQ(root->getChildren().back()->getName(), "Node_1");

    auto* bg = find<ui::ImageView>(root, "bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTag(), 2);
    EXPECT_EQ(bg->getImage(), "images/ui/dlg_bg.png");
    EXPECT_EQ(bg->getPosition(), Vec2(360, 640));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* text = find<ui::Text>(root, "lbl_text");
    ASSERT_NE(text, nullptr);
    // The text is a grandchild of the root, so finding it also shows that children of a panel are
    // loaded and that the search is recursive.
    EXPECT_EQ(text->getParent()->getName(), "panel");
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getFontSize(), 32.f);
    EXPECT_EQ(text->getTextColor(), Color4B(255, 240, 200, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), ui::Text::ALIGN_LEFT);

    auto* button = find<ui::Button>(root, "btn_ok");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 11);
    EXPECT_EQ(button->getNormalImage(), "images/ui/btn_green.png");
    EXPECT_EQ(button->getPressedImage(), "images/ui/btn_green_p.png");
    EXPECT_EQ(button->getDisabledImage(), "images/ui/btn_gray.png");
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleColor(), Color3B(20, 60, 20));
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isPressedActionEnabled());

    auto* bar = find<ui::LoadingBar>(root, "bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
    auto* count = find<ui::TextBMFont>(root, "lbl_count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getFntFile(), "fonts/fnt_common.fnt");

    // The scroll view's children live in its inner container.
    auto* scroll = find<ui::WidgetScrollView>(root, "scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getContentSize(), Size(450, 300));
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(450, 900));
    EXPECT_TRUE(scroll->isBounceEnabled());
    auto* slice = find<Sprite>(root, "slice");
    ASSERT_NE(slice, nullptr);
    // The parent is the inner container and not the scroll view itself, so code that walks up from
    // a scrolled node meets one more level than the layout shows.
    EXPECT_EQ(slice->getParent(), scroll->getInnerContainer());
    // No sheet holds the frame: the sprite keeps its name and shows a placeholder.
    EXPECT_EQ(slice->getDisplayName(), "images/mapnav/slice.png");
    EXPECT_TRUE(slice->isPlaceholder());
    // With no picture to measure, the size has to come from the layout.
    EXPECT_EQ(slice->getContentSize(), Size(450, 124));

    Node* spine = find(root, "Node_1");
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->getCustomProperty(), "msg_spine");
    EXPECT_EQ(spine->getRotation(), 15.f);
    // Scale, opacity and colour are checked on a plain node, where no widget could have changed
    // them.
    EXPECT_EQ(spine->getOpacity(), 128);
    EXPECT_EQ(spine->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(spine->getScaleX(), 2.f);
    EXPECT_EQ(spine->getScaleY(), 3.f);
    auto* stars = find<ParticleSystemQuad>(root, "stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getFile(), "effects/stars.plist");
    EXPECT_FALSE(stars->isVisible());

    // The nested layout: its root takes the outer node's name, tag and placement, keeps its own
    // children, and carries its own timeline under its tag, paused at frame 0.
    Node* leaf = find(root, "title_leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->getTag(), 42);
    EXPECT_EQ(leaf->getPosition(), Vec2(0, 380));
    EXPECT_EQ(leaf->getScale(), 0.5f);
    ASSERT_NE(find(leaf, "leaf"), nullptr);
    // The nested timeline is stored as an action under the same number as the node's tag, which is
    // how callers get at it without an out parameter. Changing the tag given to either one alone
    // would break that lookup.
    auto* leafTimeline = dynamic_cast<Timeline*>(leaf->getActionByTag(42));
    ASSERT_NE(leafTimeline, nullptr);
    EXPECT_FALSE(leafTimeline->isPlaying());
    EXPECT_TRUE(leafTimeline->isAnimationInfoExists("sway"));
    // The pose of frame 0 is already applied although the timeline is paused; the leaf does not
    // wait for playback to take its first rotation.
    EXPECT_EQ(find(leaf, "leaf")->getRotation(), -10.f);

    EXPECT_TRUE(timeline->isAnimationInfoExists("show"));
    EXPECT_FALSE(timeline->isAnimationInfoExists("hide"));
    EXPECT_EQ(timeline->getDuration(), 60);
    // The fixture's sink collects every log line, so a warning during a good load would fail the
    // test.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LayoutLoaderTest, NestedTimelinePlaysOnItsNodeOnceRestarted)
{
    // The outer timeline is not asked for here; the nested one is reached through its node alone.
    Node* root = LayoutLoader::createNode("scene/TestDlg.csb");
    ASSERT_NE(root, nullptr);
    // Runs one frame before the restart. It does not count towards the 40 steps below, because the
    // timeline is still paused and is then sent back to frame 0.
    runInScene(root);
    Node* leaf = find(root, "title_leaf");
    // An action found by tag comes back as a general action, so the cast also proves that it is a
    // timeline.
    auto* timeline = dynamic_cast<Timeline*>(leaf->getActionByTag(leaf->getTag()));
    ASSERT_NE(timeline, nullptr);
    // What a dialog does with its title leaf: restart it from frame 0, looping. At speed 0.5 the
    // leaf reaches frame 20 (rotation 10) after 40 steps.
    timeline->gotoFrameAndPlay(0, true);
    steps(40);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    EXPECT_NEAR(find(leaf, "leaf")->getRotation(), 10.f, 1e-3);
}

// The loader has a cache that the fixture purges around each test. Two loads within one test must
// still build nodes of their own, or a change to one dialog would show in the other.
TEST_F(LayoutLoaderTest, SameFileLoadsTwiceIntoSeparateTrees)
{
    Node* one = LayoutLoader::createNode("scene/TestDlg.csb");
    Node* two = LayoutLoader::createNode("scene/TestDlg.csb");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_NE(find(one, "btn_ok"), find(two, "btn_ok"));
}

// Each file fails for a different cause: absent, unparsable, naming an absent nested layout,
// nesting without end, and a path that climbs out of the asset root.
TEST_F(LayoutLoaderTest, MissingAndBrokenFilesAreRefusedWithAReason)
{
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"scene/NotThere.csb", "no file scene/NotThere.json"},
        {"scene/Broken.csb", "not JSON"},
        {"scene/MissingNested.csb", "nested layout \"scene/NotThere.csb\""},
        {"scene/Loop.csb", "nested layouts go deeper"},
        {"../outside.csb", "refused"},
    };
    for (const Case& c : cases) {
        // Lines from the previous case must go, or an earlier reason could satisfy this one.
        logLines.clear();
        // Both entry points have to refuse the file. Their lines are searched together afterwards,
        // so the reason may come from either call.
        EXPECT_EQ(LayoutLoader::createNode(c.file), nullptr) << c.file;
        EXPECT_EQ(LayoutLoader::createTimeline(c.file), nullptr) << c.file;
        bool logged = false;
        // One single line must hold both the file asked for and the reason. For MissingNested that
        // means the outer file is named as well as the nested one it could not load.
        for (const auto& line : logLines)
            logged = logged || (line.find(c.file) != std::string::npos &&
                                line.find(c.reason) != std::string::npos);
        EXPECT_TRUE(logged) << c.file << ": " << ::testing::PrintToString(logLines);
    }
}

// Feeds layouts as strings, each with one mistake, and looks for a fragment of the reason. Most
// fragments begin with the path to the bad key, such as root.children[0], which an author needs to
// find the mistake in a large file.
TEST_F(LayoutLoaderTest, MalformedValuesAreRefusedNamingTheKey)
{
    struct Case {
        const char* json;
        const char* reason;
    };
    // The timeline cases test limits against a duration of 10 frames: an animation ending at 20
    // and a key at frame 11 lie outside it, an animation from 5 to 2 runs backwards, and keys at 4
    // and then 2 are out of order.
    const Case cases[] = {
        {R"([1, 2])", "not a JSON object"},
        {R"({"timeline": {"duration": 1}})", "no \"root\""},
        {R"({"root": {"kind": "Gizmo"}})", "root.kind: unknown kind"},
        {R"({"root": {"name": 5}})", "root.name: expected a string"},
        {R"({"root": {"tag": 1.5}})", "root.tag: expected an integer"},
        {R"({"root": {"position": [1]}})", "root.position: expected an array of 2 numbers"},
        {R"({"root": {"position": [1, "a"]}})", "root.position: expected a number"},
        {R"({"root": {"size": [-1, 2]}})", "root.size: a size cannot be negative"},
        {R"({"root": {"opacity": 300}})", "root.opacity: integer out of range"},
        {R"({"root": {"color": [1, 2]}})", "root.color: expected a colour array"},
        {R"({"root": {"visible": "yes"}})", "root.visible: expected true or false"},
        {R"({"root": {"children": {}}})", "root.children: expected an array"},
        {R"({"root": {"children": [3]}})", "root.children[0]: expected a node object"},
        {R"({"root": {"kind": "ProjectNode"}})", "root.file: a nested layout needs its file"},
        {R"({"root": {"kind": "LoadingBar", "direction": "up"}})", "root.direction"},
        {R"({"root": {"hAlign": "middle"}})", "root.hAlign: unknown alignment"},
        {R"({"root": {}, "timeline": {}})", "needs its duration"},
        {R"({"root": {}, "timeline": {"duration": 10, "speed": 0}})", "timeline.speed"},
        {R"({"root": {}, "timeline": {"duration": -1}})", "timeline.duration"},
        {R"({"root": {}, "timeline": {"duration": 10,
            "animations": [{"name": "a", "start": 5, "end": 2}]}})", "cannot end before it starts"},
        {R"({"root": {}, "timeline": {"duration": 10,
            "animations": [{"name": "a", "start": 0, "end": 20}]}})", "timeline.animations[0].end"},
        {R"({"root": {}, "timeline": {"duration": 10, "animations": [{"name": "a", "start": 0,
            "end": 2}, {"name": "a", "start": 0, "end": 3}]}})", "given twice"},
        {R"({"root": {}, "timeline": {"duration": 10, "tracks": [{"node": "x",
            "position": [{"frame": 4, "value": [0, 0]}, {"frame": 2, "value": [1, 1]}]}]}})",
         "go up strictly"},
        {R"({"root": {}, "timeline": {"duration": 10, "tracks": [{"node": "x",
            "opacity": [{"frame": 11, "value": 3}]}]}})", "after the last frame"},
        {R"({"root": {}, "timeline": {"duration": 10, "tracks": [{"node": "x",
            "visible": [{"frame": 1}]}]}})", "needs its value"},
        {R"({"root": {}, "timeline": {"duration": 10, "events": [{"frame": 3}]}})",
         "needs a frame and a name"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that neither a reason nor a timeline can carry over from the
        // case before.
        std::string reason;
        Timeline* timeline = nullptr;
        EXPECT_EQ(LayoutLoader::createNodeFromString(c.json, &timeline, &reason), nullptr) << c.json;
        // A refused layout must not hand out a timeline, even where the node part was good and
        // only the timeline part failed.
        EXPECT_EQ(timeline, nullptr);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.json << " -> " << reason;
    }
}

TEST_F(LayoutLoaderTest, TooDeepATreeIsRefused)
{
    std::string json = R"({"root": )";
    // Two levels beyond the limit, taken from the parser's constant so that the test follows if
    // the limit changes.
    const int depth = LayoutParser::MAX_DEPTH + 2;
    // Each pass opens a node and its child array, and the second loop closes them in turn. With a
    // depth of 2 the text would be {"root": {"children": [{"children": [{}]}]}}.
    for (int i = 0; i < depth; ++i)
        json += R"({"children": [)";
    json += "{}";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    json += "}";
    std::string reason;
    EXPECT_EQ(LayoutLoader::createNodeFromString(json, nullptr, &reason), nullptr);
    // Checks the reason too, since a slip in the generated JSON would also return null.
    EXPECT_NE(reason.find("nested too deeply"), std::string::npos) << reason;
}
