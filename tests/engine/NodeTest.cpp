/*
 * Pins down how nodes live, run and sit in space: what removal, pausing and reparenting do to
 * actions and timers, when a released node is destroyed, the order of children and enter hooks,
 * and the transforms. Most tests add nodes to the running scene and advance it by whole frames of
 * 1/60 second. Created nodes belong to a pool that lets go at the end of a frame, so a node lives
 * on only if a parent, a handle or a retain holds it by then.
 */
#include "EngineFixture.h"

#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;
using enginetest::ProbeNode;

using NodeTest = EngineFixture;

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndTimersOfTheSubtree)
{
    auto* node = eng::Node::create();
    auto* child = eng::Node::create();
    node->addChild(child);
    scene->addChild(node);
    int ticks = 0, childTicks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    node->runAction(eng::MoveBy::create(1.f, eng::Vec2(60, 0)));
    child->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 90.f)));
    // The node is used long after its removal, so the test needs a reference of its own; without
    // it the node would be gone with the next frame's pool. The release at the end returns it.
    node->retain();
    frames(2);
    ASSERT_EQ(ticks, 2);

    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Cleanup has to go down the subtree: the child was never removed itself, and its endless
    // rotation would otherwise keep running.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    // The one-second move has been cut off after two frames, so any later change of position would
    // mean that it survived.
    const eng::Vec2 at = node->getPosition();
    frames(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(childTicks, 2);
    EXPECT_EQ(node->getPosition(), at);

    // Added again, it stays still: cleanup dropped what it ran.
    scene->addChild(node);
    frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->getPosition(), at);
    node->release();
}

TEST_F(NodeTest, ReparentWithoutCleanupKeepsActionsAndTimers)
{
    auto* first = eng::Node::create();
    auto* second = eng::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    auto* node = eng::Node::create();
    first->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(eng::MoveBy::create(1.f, eng::Vec2(60, 0)));
    frames(30);

    // Between the two parents nothing else holds the node, and five frames pass there. The
    // reference is given back once the second parent has taken its own.
    node->retain();
    node->removeFromParentAndCleanup(false);
    frames(5); // off the scene: paused, not stopped
    EXPECT_EQ(ticks, 30);
    second->addChild(node);
    node->release();
    // The 30 frames before and the 30 after make up the full second: 60 ticks and 60 units. The
    // five frames off the scene count for neither.
    frames(30);
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, NodeRemovedByItsOwnCallbackLivesUntilTheCallbackReturns)
{
    bool destroyed = false;
    auto* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    int seen = 0;
    // The node is captured by value, since the callback uses it after its removal. A delay of 0
    // makes it run in the next frame.
    node->scheduleOnce([&, node](float) {
        // Drops the parent's reference and the timer whose callback is running at this moment.
        // Neither the node nor the callback's captured data may be freed before it returns.
        node->removeFromParent();
        EXPECT_FALSE(destroyed);
        seen = node->value; // still a valid object
        node->setPosition(1, 2);
    }, 0.f, "once");
    frames(1);
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(destroyed) << "released with the frame's pool";
}

TEST_F(NodeTest, NodeRemovedByItsOwnActionLivesUntilTheCallbackReturns)
{
    bool destroyed = false;
    auto* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    bool afterRemoval = false;
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f), eng::CallFunc::create([&, node] {
            // Removal cleans up the node's actions, including the sequence that is making this
            // call, so the last callback must never be reached.
            node->removeFromParent();
            afterRemoval = !destroyed && node->value == 42;
        }),
        eng::CallFunc::create([&] { ADD_FAILURE() << "cleanup stops the rest of the sequence"; })));
    frames(10);
    EXPECT_TRUE(afterRemoval);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTest, RemoveSelfEndsTheNode)
{
    bool destroyed = false;
    auto* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Vec2(5, 0)),
                                          eng::RemoveSelf::create()));
    // The move lasts 0.1 seconds, which is six frames. After five the node must still be there;
    // two more let the move end and the removal and the pool follow.
    frames(5);
    EXPECT_FALSE(destroyed);
    frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ReleasePoolDeletesWhatNobodyKeeps)
{
    // The fixture has already made its scene, so counts are compared with this number and not with
    // zero.
    const long before = eng::Ref::liveCount();
    bool keptDestroyed = false, droppedDestroyed = false;
    auto* kept = ProbeNode::create(&keptDestroyed);
    ProbeNode::create(&droppedDestroyed);
    scene->addChild(kept);
    EXPECT_EQ(eng::Ref::liveCount(), before + 2);
    frames(1);
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_FALSE(keptDestroyed);
    // The pool's reference is gone after the frame, which leaves the one held by the scene.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->removeFromParent();
    EXPECT_FALSE(keptDestroyed) << "a removed node waits for the pool";
    frames(1);
    EXPECT_TRUE(keptDestroyed);
    EXPECT_EQ(eng::Ref::liveCount(), before);
}

TEST_F(NodeTest, HandleHoldsOneReferenceWhileItPointsToTheObject)
{
    bool firstDestroyed = false, secondDestroyed = false;
    auto* node = ProbeNode::create(&firstDestroyed);
    eng::RefPtr<ProbeNode> first(node);
    frames(1); // the pool lets go: the handles hold it from here
    EXPECT_EQ(node->getReferenceCount(), 1u);
    {
        eng::RefPtr<ProbeNode> copy(first);
        eng::RefPtr<ProbeNode> assigned;
        assigned = first;
        // One each for first, copy and assigned. The raw pointer adds nothing.
        EXPECT_EQ(node->getReferenceCount(), 3u);
        eng::RefPtr<ProbeNode> moved(std::move(copy));
        // A moved-from handle must be empty, or its destructor would release a reference it no
        // longer owns.
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved, first);
        EXPECT_EQ(node->getReferenceCount(), 3u) << "a move hands the reference over";
        assigned.reset();
        EXPECT_EQ(node->getReferenceCount(), 2u);
    }
    // At the end of the scope only moved still held a reference; copy and assigned were already
    // empty.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    first.reset(ProbeNode::create(&secondDestroyed));
    EXPECT_TRUE(firstDestroyed) << "reset to another object lets go of the first";
    first.reset();
    // The new object is still in the frame's pool, so dropping its only handle does not destroy it
    // yet.
    EXPECT_FALSE(secondDestroyed) << "the pool still holds the second";
    frames(1);
    EXPECT_TRUE(secondDestroyed);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival)
{
    auto* parent = eng::Node::create();
    scene->addChild(parent);
    // Returns the node so that one of them can be reordered later.
    auto add = [&](const char* name, int z) {
        auto* n = eng::Node::create();
        parent->addChild(n, z, name);
        return n;
    };
    add("a", 1);
    add("b", -1);
    auto* c = add("c", 0);
    add("d", 1);
    add("e", 0);
    auto names = [&] {
        std::string s;
        for (const auto& n : parent->getChildren())
            s += n->getName();
        return s;
    };
    // The letters sort as b at -1, then c and e at 0, then a and d at 1, with equals in the order
    // they were added.
    EXPECT_EQ(names(), "bcead");
    c->setLocalZOrder(1);
    EXPECT_EQ(names(), "beadc") << "a reordered child goes after its new equals";
    EXPECT_EQ(parent->getChildByName("d")->getLocalZOrder(), 1);
    // Reordering may take the child out of the list and put it back. With the parent holding the
    // only reference, a release before the new retain would destroy it, which the pool would have
    // hidden until now.
    frames(1); // now the parent holds the only reference
    c->setLocalZOrder(-2);
    EXPECT_EQ(names(), "cbead");
    EXPECT_EQ(c->getReferenceCount(), 1u);
}

TEST_F(NodeTest, EnterAndExitHooksReachNodesAddedToARunningScene)
{
    std::vector<std::string> log;
    auto* node = eng::Node::create();
    auto* child = eng::Node::create();
    node->addChild(child);
    node->setOnEnterCallback([&] { log.push_back("enter"); });
    node->setOnEnterTransitionDidFinishCallback([&] { log.push_back("finished"); });
    node->setOnExitCallback([&] { log.push_back("exit"); });
    // Being a child is not enough to run; the child starts only when its parent enters a running
    // scene.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    EXPECT_TRUE(child->isRunning());
    node->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    // The scene's own transition is long over, so the finished hook follows at once after enter.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "finished", "exit"}));
}

// A node that logs its hooks under its name.
class HookLogger : public eng::Node {
public:
    // Keeps only a pointer to the log, so the vector has to outlive the node's last hook.
    static HookLogger* create(const std::string& name, std::vector<std::string>* log)
    {
        auto* node = eng::createAutoreleased<HookLogger>();
        node->setName(name);
        node->_log = log;
        return node;
    }
    void onEnter() override
    {
        // The base hook goes first, so whatever it sets off is logged before this node's own line.
        eng::Node::onEnter();
        _log->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override
    {
        eng::Node::onEnterTransitionDidFinish();
        _log->push_back(getName() + ":finished");
    }

private:
    std::vector<std::string>* _log = nullptr;
};

// A scene that opens a dialog as it enters, or a node that adds one from its callbacks, while the
// scene is running: each hook reaches the added node exactly once.
TEST_F(NodeTest, NodesAddedFromEnterHooksGetEachHookOnce)
{
    std::vector<std::string> log;
    auto* fromEnter = HookLogger::create("fromEnter", &log);
    auto* fromFinished = HookLogger::create("fromFinished", &log);
    auto* removed = HookLogger::create("removed", &log);
    auto* parent = eng::Node::create();
    parent->addChild(removed);
    // Changes the list of children while the parent is entering, both ways at once: one child is
    // added and another, which has not entered yet, is removed.
    parent->setOnEnterCallback([&] {
        parent->addChild(fromEnter);
        removed->removeFromParent();
    });
    parent->setOnEnterTransitionDidFinishCallback([&] { parent->addChild(fromFinished); });
    scene->addChild(parent);
    // The parent's finished callback runs before the hook is passed to its children. So
    // fromFinished gets both hooks while it is being added, and fromEnter gets its finished hook
    // only afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"fromEnter:enter", "fromFinished:enter",
                                             "fromFinished:finished", "fromEnter:finished"}));
    // Reading the removed node is possible because no frame has run since, so the pool still holds
    // it.
    EXPECT_FALSE(removed->isRunning()) << "taken out before it entered";

    // The dialog opened in the scene's own enter hook, before its transition has finished.
    log.clear();
    struct OpeningScene : eng::Scene {
        HookLogger* dialog = nullptr;
        void onEnter() override
        {
            eng::Scene::onEnter();
            // The scene is already running here, so the dialog enters at once, but its finished
            // hook has to wait for the scene's.
            addChild(dialog);
        }
    };
    auto* next = eng::createAutoreleased<OpeningScene>();
    next->dialog = HookLogger::create("dialog", &log);
    director->replaceScene(next);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:enter", "dialog:finished"}));
}

TEST_F(NodeTest, PausedNodeStandsStillUntilResumed)
{
    auto* node = eng::Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->pause();
    // Run after the pause: it must wait too.
    node->runAction(eng::MoveBy::create(0.5f, eng::Vec2(30, 0)));
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);
    node->resume();
    // Thirty frames are the action's full half second, so any time counted during the pause would
    // show in the ticks.
    frames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
}

TEST_F(NodeTest, NodePausedMidActionHoldsItUntilResumed)
{
    auto* node = eng::Node::create();
    scene->addChild(node);
    node->runAction(eng::MoveBy::create(1.f, eng::Vec2(60, 0)));
    frames(30);
    const float halfway = node->getPositionX();
    // The move covers one unit a frame, so the tolerance allows for one frame.
    EXPECT_NEAR(halfway, 30.f, 1.f);
    node->pause();
    frames(30);
    EXPECT_EQ(node->getPositionX(), halfway);
    node->resume();
    // One frame more than the 30 that remain, so that rounding in the summed frame times cannot
    // leave the move just short of its end.
    frames(31);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
}

TEST_F(NodeTest, PauseOfTimersAndActionsLeavesListenersHearing)
{
    auto* node = eng::Node::create();
    scene->addChild(node);
    int ticks = 0, keys = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(eng::MoveBy::create(0.5f, eng::Vec2(30, 0)));
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](eng::KeyCode, eng::Event*) { ++keys; };
    // Tied to the node, so the listener follows the node's pause state.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    node->pauseSchedulerAndActions();
    frames(10);
    key(eng::KeyCode::KEY_BACK, false);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(keys, 1);

    // The full pause silences the listener too.
    node->pause();
    key(eng::KeyCode::KEY_BACK, false);
    EXPECT_EQ(keys, 1);
    // No frame runs between this and the narrower pause below, so no tick slips in, and the
    // listener hears again while timers stay stopped.
    node->resume();
    node->pauseSchedulerAndActions();
    key(eng::KeyCode::KEY_BACK, false);
    EXPECT_EQ(keys, 2);

    node->resumeSchedulerAndActions();
    frames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
}

// ---- transforms ------------------------------------------------------------------------------

void expectNear(const eng::Vec2& actual, const eng::Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, AnchorScaleAndClockwiseRotation)
{
    auto* parent = eng::Node::create();
    parent->setPosition(100, 100);
    auto* node = eng::Node::create();
    node->setContentSize(eng::Size(40, 20));
    node->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    node->setPosition(50, 0);
    parent->addChild(node);

    // The anchor sits at the position.
    expectNear(node->convertToWorldSpace(eng::Vec2(20, 10)), eng::Vec2(150, 100));
    // The corner lies 20 left of the anchor and 10 below it, and the parent adds (100, 100) to the
    // position (50, 0).
    expectNear(node->convertToWorldSpace(eng::Vec2(0, 0)), eng::Vec2(130, 90));

    node->setScale(2.f, 3.f);
    // Scale works from the anchor: the offset (-20, -10) becomes (-40, -30), which gives (110,
    // 70).
    expectNear(node->convertToWorldSpace(eng::Vec2(0, 0)), eng::Vec2(110, 70));

    // 90 degrees clockwise: the node's +x points down, its +y to the right.
    node->setScale(1.f);
    node->setRotation(90.f);
    // This point is 10 to the right of the anchor, so after the turn it lies 10 below it. The next
    // one is 10 above and ends up 10 to the right.
    expectNear(node->convertToWorldSpace(eng::Vec2(30, 10)), eng::Vec2(150, 90));
    expectNear(node->convertToWorldSpace(eng::Vec2(20, 20)), eng::Vec2(160, 100));

    // World to node space undoes it all.
    parent->setRotation(-30.f);
    parent->setScale(0.5f);
    const eng::Vec2 local(7, 3);
    expectNear(node->convertToNodeSpace(node->convertToWorldSpace(local)), local);
    // The AR pair measures from the anchor instead of the corner, and the two must be used
    // together.
    expectNear(node->convertToNodeSpaceAR(node->convertToWorldSpaceAR(local)), local);
}

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace)
{
    auto* node = eng::Node::create();
    node->setContentSize(eng::Size(40, 20));
    node->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    node->setPosition(50, 60);
    node->setScale(2.f);
    const eng::Rect box = node->getBoundingBox();
    // The doubled size is 80 by 40 around (50, 60), so the lower left corner is at (10, 40).
    EXPECT_FLOAT_EQ(box.getMinX(), 10.f);
    EXPECT_FLOAT_EQ(box.getMinY(), 40.f);
    EXPECT_FLOAT_EQ(box.size.width, 80.f);
    EXPECT_FLOAT_EQ(box.size.height, 40.f);
}

TEST_F(NodeTest, LayerSitsAtItsOriginAndScalesAboutItsAnchor)
{
    auto* layer = eng::Layer::create();
    layer->setContentSize(eng::Size(100, 200));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(eng::Vec2(0, 0)), eng::Vec2(10, 20));
    // A dialog layer popped in by scale grows from its centre, not from its corner.
    layer->setScale(0.5f);
    // The centre stays at (10 + 50, 20 + 100) = (60, 120) at every scale. At half size the corner
    // is 25 and 50 away from it, at (35, 70).
    expectNear(layer->convertToWorldSpace(eng::Vec2(50, 100)), eng::Vec2(60, 120));
    expectNear(layer->convertToWorldSpace(eng::Vec2(0, 0)), eng::Vec2(35, 70));
}

TEST_F(NodeTest, DisplayedOpacityCascades)
{
    auto* parent = eng::Node::create();
    auto* child = eng::Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Opacities multiply as shares of 255: 128 * 128 / 255 is 64.25, kept as 64. With the cascade
    // off, the child shows its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

} // namespace
