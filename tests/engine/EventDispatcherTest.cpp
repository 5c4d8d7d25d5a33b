/*
 * Checks in what order touches, keys and custom events reach listeners, and what keeps them from
 * going further. Listeners write words to a log shared through the fixture, a test sends events
 * through the director's dispatcher, and the whole log is then compared, so a missing, extra or
 * misplaced call fails the same check. Dispatching calls the listeners before it returns; input
 * posted to the director waits for a frame instead. A touch is followed by its id from began to
 * ended, and only listeners that claimed the began hear the rest.
 */
#include "EngineFixture.h"

#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;
using Code = eng::EventTouch::EventCode;

class EventDispatcherTest : public EngineFixture {
protected:
    eng::EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    // A node with a one-touch listener that logs "<name>:<phase>" and claims when `claims`.
    eng::EventListenerTouchOneByOne* touchNode(const std::string& name, int z, bool claims,
                                               bool swallows, eng::Node* parent = nullptr)
    {
        // Without a parent the node goes straight under the scene; z is its order among its
        // siblings.
        auto* node = eng::Node::create();
        (parent ? parent : scene)->addChild(node, z);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim are captured by value because the handler runs long after this
        // call has returned.
        listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":ended"); };
        // Tests may still replace a handler on the returned listener after this, since the
        // dispatcher calls whichever handler is set when the event comes.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // One whole touch under id 1. A listener whose began returned false shows up in the log with
    // that one word and gets neither the move nor the end.
    void tap()
    {
        dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(10, 10));
        dispatcher()->dispatchTouch(Code::MOVED, 1, eng::Vec2(12, 10));
        dispatcher()->dispatchTouch(Code::ENDED, 1, eng::Vec2(12, 10));
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, TopmostListenerHearsFirst)
{
    // The nodes are added with z 1, 5, 3, so neither the order of adding nor its reverse gives the
    // expected 5, 3, 1. None of them claims, which lets the touch run through the whole list.
    touchNode("low", 1, false, false);
    touchNode("high", 5, false, false);
    touchNode("mid", 3, false, false);
    dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(0, 0));
    EXPECT_EQ(log, (Log{"high:began", "mid:began", "low:began"}));
}

TEST_F(EventDispatcherTest, ChildAboveParentAndNegativeZBelow)
{
    auto* parentListener = touchNode("parent", 0, false, false);
    eng::Node* parent = parentListener->getSceneGraphNode();
    // A child with a negative z is drawn before its parent and so hears after it, while z 0
    // already counts as above the parent.
    touchNode("under", -1, false, false, parent);
    touchNode("over", 0, false, false, parent);
    dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(0, 0));
    EXPECT_EQ(log, (Log{"over:began", "parent:began", "under:began"}));
}

TEST_F(EventDispatcherTest, OrderFollowsTheDrawingAcrossBranchesAndReorders)
{
    // scene: a (z 1) > a1 (z 5) > a1a (z -2); b (z 2) > b1 (z -1). Drawn: a, a1a, a1, b1, b.
    eng::Node* a = touchNode("a", 1, false, false)->getSceneGraphNode();
    eng::Node* a1 = touchNode("a1", 5, false, false, a)->getSceneGraphNode();
    touchNode("a1a", -2, false, false, a1);
    eng::Node* b = touchNode("b", 2, false, false)->getSceneGraphNode();
    touchNode("b1", -1, false, false, b);
    // A second listener on one node hears before the first.
    auto* again = eng::EventListenerTouchOneByOne::create();
    again->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        log.push_back("a1+:began");
        return false;
    };
    // Registered last of all, yet it must be heard between b1 and a1: the place in the tree
    // decides first, and the later registration only breaks the tie on a1 itself.
    dispatcher()->addEventListenerWithSceneGraphPriority(again, a1);
    dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(0, 0));
    // This is the drawing order given above, read backwards, with the second listener of a1 put
    // in.
    EXPECT_EQ(log, (Log{"b:began", "b1:began", "a1+:began", "a1:began", "a1a:began", "a:began"}));

    log.clear();
    // Nobody claimed touch 1, so its end adds nothing to the cleared log.
    dispatcher()->dispatchTouch(Code::ENDED, 1, eng::Vec2(0, 0));
    // With z 3 against b's 2 the whole branch of a moves ahead of b, while the order inside each
    // branch stays as it was. The dispatcher has to notice this between two touches, with no
    // listener added or removed.
    scene->reorderChild(a, 3); // now drawn after b
    dispatcher()->dispatchTouch(Code::BEGAN, 2, eng::Vec2(0, 0));
    EXPECT_EQ(log, (Log{"a1+:began", "a1:began", "a1a:began", "a:began", "b:began", "b1:began"}));
}

TEST_F(EventDispatcherTest, SwallowingListenerThatClaimsStopsTheTouch)
{
    touchNode("low", 1, true, false);
    // The lower listener would claim too, but it is not even asked once this one has claimed and
    // swallowed.
    touchNode("high", 2, true, true);
    tap();
    EXPECT_EQ(log, (Log{"high:began", "high:moved", "high:ended"}));
}

TEST_F(EventDispatcherTest, SwallowingListenerThatDoesNotClaimLetsItPass)
{
    touchNode("low", 1, true, false);
    // Swallowing takes effect only together with a claim. This began returns false, so the touch
    // goes on to the lower node, and the moved and ended go there alone.
    touchNode("high", 2, false, true);
    tap();
    EXPECT_EQ(log, (Log{"high:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(EventDispatcherTest, ClaimingWithoutSwallowingSharesTheTouch)
{
    touchNode("low", 1, true, false);
    touchNode("high", 2, true, false);
    tap();
    // Each phase passes through both claimers, topmost first, before the next phase starts.
    EXPECT_EQ(log, (Log{"high:began", "low:began", "high:moved", "low:moved", "high:ended",
                        "low:ended"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheBegan)
{
    auto* high = touchNode("high", 2, false, false);
    touchNode("low", 1, true, false);
    // Replaces the handler set by the helper. It returns false, so what keeps the lower listener
    // from hearing is the stopped event and not a claim.
    high->onTouchBegan = [this](eng::Touch*, eng::Event* event) {
        log.push_back("high:began");
        event->stopPropagation();
        return false;
    };
    dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(0, 0));
    EXPECT_EQ(log, (Log{"high:began"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph)
{
    touchNode("graph", 1, false, false);
    // Registers a listener that belongs to no node and is ordered by its number alone.
    auto fixed = [&](const std::string& name, int priority) {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](eng::Touch*, eng::Event*) {
            log.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("plus5", 5);
    fixed("minus1", -1);
    fixed("minus9", -9);
    fixed("plus1", 1);
    dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(0, 0));
    // Negative priorities come before the scene graph and positive ones after it, each side in
    // rising order: -9, -1, the graph, 1, 5. They were registered as 5, -1, -9, 1, so the order of
    // registration cannot explain the result.
    EXPECT_EQ(log, (Log{"minus9", "minus1", "graph:began", "plus1", "plus5"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheSceneOrPausedAreSkipped)
{
    auto* away = eng::Node::create();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        log.push_back("away");
        return true;
    };
    // This node is never added to the scene, so its listener is registered but must stay silent.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, away);
    // The paused and the disabled listener both claim, swallow and lie above the live one. If
    // either were heard, it would log its own words and also take the touch from the live node.
    auto* paused = touchNode("paused", 1, true, true);
    paused->getSceneGraphNode()->pause();
    auto* off = touchNode("disabled", 2, true, true);
    off->setEnabled(false);
    touchNode("live", 0, true, false);
    tap();
    EXPECT_EQ(log, (Log{"live:began", "live:moved", "live:ended"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringTheTouchIsSafe)
{
    auto* high = touchNode("high", 2, true, false);
    touchNode("low", 1, true, false);
    // The listener removes its node and itself while the dispatcher is still inside its handler.
    // It claims the touch all the same, but must get no moved or ended, and the walk must still go
    // on to the lower listener.
    high->onTouchBegan = [this, high](eng::Touch*, eng::Event*) {
        log.push_back("high:began");
        high->getSceneGraphNode()->removeFromParent();
        dispatcher()->removeEventListener(high);
        return true;
    };
    tap();
    frames(1);
    EXPECT_EQ(log, (Log{"high:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(EventDispatcherTest, MovesWithoutABeganAreIgnored)
{
    touchNode("a", 1, true, false);
    // The listener would claim, but touch 3 had no began to ask it with, so nobody owns the touch.
    dispatcher()->dispatchTouch(Code::MOVED, 3, eng::Vec2(1, 1));
    dispatcher()->dispatchTouch(Code::ENDED, 3, eng::Vec2(1, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, TouchCarriesItsPath)
{
    auto* listener = touchNode("a", 1, true, false);
    eng::Vec2 start, delta;
    listener->onTouchMoved = [&](eng::Touch* touch, eng::Event*) {
        start = touch->getStartLocation();
        delta = touch->getDelta();
    };
    dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(10, 10));
    dispatcher()->dispatchTouch(Code::MOVED, 1, eng::Vec2(15, 8));
    EXPECT_EQ(start, eng::Vec2(10, 10));
    // The delta is (15 - 10, 8 - 10). With a single move the previous point is the starting point.
    EXPECT_EQ(delta, eng::Vec2(5, -2));
}

TEST_F(EventDispatcherTest, KeyReleaseCanBeStopped)
{
    auto keyNode = [&](const std::string& name, int z, bool stops) {
        auto* node = eng::Node::create();
        scene->addChild(node, z);
        auto* listener = eng::EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](eng::KeyCode, eng::Event*) { log.push_back(name + ":pressed"); };
        listener->onKeyReleased = [this, name, stops](eng::KeyCode key, eng::Event* event) {
            // The key's number goes into the word so that the two releases can be told apart.
            log.push_back(name + ":released:" + std::to_string(static_cast<int>(key)));
            if (stops)
                event->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    };
    keyNode("below", 1, false);
    keyNode("popup", 2, true);
    dispatcher()->dispatchKey(eng::KeyCode::KEY_BACK, true);
    dispatcher()->dispatchKey(eng::KeyCode::KEY_BACK, false);
    dispatcher()->dispatchKey(eng::KeyCode::KEY_BACKSPACE, false);
    // The popup stops releases but not presses, so the press reaches both nodes and each release
    // ends at the popup. The words also pin KEY_BACK to 6 and KEY_BACKSPACE to 7.
    EXPECT_EQ(log, (Log{"popup:pressed", "below:pressed", "popup:released:6", "popup:released:7"}));
}

TEST_F(EventDispatcherTest, InputPostedToTheDirectorArrivesInItsFrame)
{
    touchNode("a", 1, true, false);
    // The posted function is only queued here; the empty log below shows that it has not run
    // before the frame.
    director->postInput([this] { dispatcher()->dispatchTouch(Code::BEGAN, 1, eng::Vec2(1, 1)); });
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (Log{"a:began"}));
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfThatName)
{
    int got = 0;
    auto* listener = eng::EventListenerCustom::create("coins", [&](eng::EventCustom* e) {
        got += *static_cast<int*>(e->getUserData());
    });
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    int amount = 5;
    // The listener gets a pointer to the local amount, which must therefore outlive the dispatch.
    // Had the second event reached it as well, the sum would be 10.
    dispatcher()->dispatchCustomEvent("coins", &amount);
    dispatcher()->dispatchCustomEvent("lives", &amount);
    EXPECT_EQ(got, 5);
}

} // namespace
