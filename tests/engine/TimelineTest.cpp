// Timelines: lengths, key frames, and the last-frame, animation-end and frame-event callbacks on
// the frame they belong to under steps of 1/60 s; a timeline kept with a node taken out of its
// layout; callbacks that replay or remove the node.
#include "LayoutFixture.h"

#include "engine/ui/ImageView.h"

#include <utility>

using namespace eng;

namespace {

class TimelineTest : public enginetest::LayoutFixture {
protected:
    // The dialog fixture running in a scene with its timeline run on its root.
    void loadDialog()
    {
        root = LayoutLoader::createNodeWithTimeline("scene/TestDlg.csb", &timeline);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(timeline, nullptr);
        root->runAction(timeline); // before the frame that drains the release pool
        runInScene(root);
        timeline->setLastFrameCallFunc([this] { lastFrames.push_back(step); });
        timeline->setFrameEventCallFunc([this](const FrameEvent& e) {
            events.push_back({e.name, step});
            eventNodes.push_back(e.node);
        });
    }
    void stepTo(int last)
    {
        while (step < last) {
            ++step;
            Director::getInstance()->step(1.f / 60);
        }
    }

    Node* root = nullptr;
    Timeline* timeline = nullptr;
    int step = 0;
    std::vector<int> lastFrames;
    std::vector<std::pair<std::string, int>> events;
    std::vector<Node*> eventNodes;
};

} // namespace

TEST_F(TimelineTest, AnimationLengthIsItsFramesOverSpeedTimesSixty)
{
    Timeline* dialog = LayoutLoader::createTimeline("scene/TestDlg.csb");
    Timeline* leaf = LayoutLoader::createTimeline("scene/TestLeaf.csb");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(dialog->getAnimationDuration("show"), 0.5f);
    EXPECT_FLOAT_EQ(dialog->getAnimationDuration("missing"), 0.f);
    // The file's own speed (0.5): 40 frames last 40 / 30 s.
    EXPECT_FLOAT_EQ(leaf->getTimeSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(leaf->getAnimationDuration("sway"), 40.f / 30.f);
    dialog->setTimeSpeed(2.f);
    EXPECT_FLOAT_EQ(dialog->getAnimationDuration("idle"), 0.25f);
    dialog->setTimeSpeed(0.f); // refused: time would stand still
    EXPECT_FLOAT_EQ(dialog->getTimeSpeed(), 2.f);
    const AnimationInfo idle = dialog->getAnimationInfo("idle");
    EXPECT_EQ(idle.startIndex, 30);
    EXPECT_EQ(idle.endIndex, 60);
}

TEST_F(TimelineTest, OnceCallbacksFireOnTheirFrame)
{
    loadDialog();
    int ends = 0, endStep = 0;
    timeline->setAnimationEndCallFunc("show", [&] { ++ends, endStep = step; });
    ASSERT_TRUE(timeline->play("show", false));
    EXPECT_TRUE(timeline->isPlaying());
    Node* panel = find(root, "panel");
    Node* stars = find(root, "stars");
    EXPECT_FLOAT_EQ(panel->getScale(), 0.5f); // frame 0 shows at once
    EXPECT_EQ(panel->getOpacity(), 0);

    stepTo(15);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.75f);
    stepTo(19);
    EXPECT_FALSE(stars->isVisible());
    EXPECT_TRUE(events.empty());
    stepTo(20);
    EXPECT_TRUE(stars->isVisible());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(std::string("show"), 20));
    EXPECT_EQ(eventNodes[0], stars);
    stepTo(29);
    EXPECT_TRUE(lastFrames.empty());
    EXPECT_EQ(ends, 0);
    stepTo(30);
    EXPECT_EQ(lastFrames, std::vector<int>{30});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endStep, 30);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(panel->getScale(), 1.f);
    EXPECT_EQ(panel->getOpacity(), 255);
    // Played once, it holds its last frame.
    stepTo(60);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(lastFrames.size(), 1u);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimelineTest, LoopedAnimationCallsBackEveryLoop)
{
    loadDialog();
    int ends = 0;
    timeline->setAnimationEndCallFunc("idle", [&] { ++ends; });
    ASSERT_TRUE(timeline->play("idle", true));
    auto* bg = find<ui::ImageView>(root, "bg");
    stepTo(14);
    EXPECT_EQ(bg->getImage(), "images/ui/dlg_bg.png");
    stepTo(15); // frame 45: a held position and a new sprite frame
    EXPECT_EQ(bg->getImage(), "images/ui/dlg_bg2.png");
    EXPECT_EQ(bg->getPosition(), Vec2(360, 700));
    // A held value is set when its key frame is entered; the game may change it in between.
    bg->setPosition(10, 10);
    stepTo(20);
    EXPECT_EQ(bg->getPosition(), Vec2(10, 10));
    stepTo(90);
    EXPECT_EQ(lastFrames, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(ends, 3);
    std::vector<int> blinks;
    for (const auto& [name, at] : events)
        if (name == "blink")
            blinks.push_back(at);
    EXPECT_EQ(blinks, (std::vector<int>{15, 45, 75}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, WholeTimelineGotoPauseResumeAndSpeed)
{
    loadDialog();
    Node* panel = find(root, "panel");

    timeline->gotoFrameAndPause(24);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(panel->getScale(), 0.9f);
    stepTo(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 24);

    // From frame 10 to the last (60), once: 50 steps.
    timeline->gotoFrameAndPlay(10, false);
    const int from = step;
    stepTo(from + 20);
    timeline->pause();
    stepTo(from + 40);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    timeline->resume();
    stepTo(from + 69);
    EXPECT_TRUE(lastFrames.empty());
    stepTo(from + 70);
    EXPECT_EQ(lastFrames, std::vector<int>{from + 70});
    EXPECT_EQ(timeline->getStartFrame(), 10);
    EXPECT_EQ(timeline->getEndFrame(), 60);

    // Double speed: "show" (30 frames) ends after 15 steps.
    lastFrames.clear();
    timeline->setTimeSpeed(2.f);
    timeline->play("show", false);
    const int start = step;
    stepTo(start + 15);
    EXPECT_EQ(lastFrames, std::vector<int>{start + 15});
}

TEST_F(TimelineTest, EventsOfTheFirstAndLastFrameFireEveryLoop)
{
    Timeline* t = nullptr;
    std::string reason;
    Node* node = LayoutLoader::createNodeFromString(
        R"({"root": {"name": "n"}, "timeline": {"duration": 3,
            "events": [{"frame": 3, "name": "last"}, {"frame": 0, "name": "first"}]}})", &t, &reason);
    ASSERT_NE(node, nullptr) << reason;
    node->runAction(t);
    runInScene(node);
    t->gotoFrameAndPlay(0, true);
    t->setFrameEventCallFunc([&](const FrameEvent& e) {
        events.push_back({e.name, step});
        EXPECT_EQ(e.node, nullptr);
    });
    stepTo(9);
    const std::vector<std::pair<std::string, int>> expected = {
        {"first", 1}, {"last", 3}, {"first", 4}, {"last", 6}, {"first", 7}, {"last", 9}};
    EXPECT_EQ(events, expected);
}

TEST_F(TimelineTest, BodyTakenOutOfItsLayoutKeepsItsTimeline)
{
    RefPtr<Timeline> timeline;
    RefPtr<Node> body;
    {
        Timeline* t = nullptr;
        Node* layout = LayoutLoader::createNodeWithTimeline("elems/test_piece.csb", &t);
        ASSERT_NE(layout, nullptr);
        timeline = t;
        body = layout->getChildByName("body");
        body->removeFromParentAndCleanup(false);
    }
    Node* piece = Node::create();
    piece->addChild(body.get());
    runInScene(piece); // the rest of the layout is released at the end of this frame

    timeline->setAnimationEndCallFunc("spawn", [&] { timeline->play("normal", true); });
    body->runAction(timeline.get());
    timeline->play("spawn", false);
    EXPECT_FLOAT_EQ(body->getScale(), 0.f);
    steps(5);
    EXPECT_FLOAT_EQ(body->getScale(), 0.5f);
    steps(5);
    EXPECT_FLOAT_EQ(body->getScale(), 1.f);
    EXPECT_TRUE(timeline->isPlaying()); // "normal" took over
    steps(14);
    auto* sprite = dynamic_cast<Sprite*>(body.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getDisplayName(), "images/game/candy/red.png");
    steps(1);
    EXPECT_EQ(body->getChildByName("shine")->getOpacity(), 255);
    EXPECT_EQ(sprite->getDisplayName(), "images/game/candy/red_lit.png");
    steps(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 25); // looping within "normal"
}

TEST_F(TimelineTest, CallbackThatRemovesTheNodeEndsTheTimelineSafely)
{
    loadDialog();
    RefPtr<Timeline> kept(timeline);
    timeline->setLastFrameCallFunc([this] { root->removeFromParentAndCleanup(true); });
    timeline->play("show", false);
    stepTo(31);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
    steps(2); // the dialog is gone
    // A kept timeline whose node left touches nothing when played again.
    EXPECT_TRUE(kept->play("idle", false));
    steps(40);
}

TEST_F(TimelineTest, CallbackThatReplaysTakesOverTheStep)
{
    loadDialog();
    int replays = 0;
    timeline->setLastFrameCallFunc([&] {
        if (++replays < 3)
            timeline->play("show", false);
    });
    timeline->play("show", false);
    stepTo(90);
    EXPECT_EQ(replays, 3);
    EXPECT_FALSE(timeline->isPlaying());
}
