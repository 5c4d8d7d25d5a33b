/*
 * Opens popups in a fixture scene, lets time pass with run, and checks what their callbacks have
 * recorded. PopupTest shows each popup itself and collects close reasons, while PopupFrameTest
 * hands popups to a PopupFrame and collects the names of those that were shown. Flags and
 * callbacks are set before show or registration, and results are read only after enough time has
 * run, because closing ends with an action and the callbacks come after it. Both fixtures record
 * into a vector, so order and repeats count as well as content.
 */
#include "common/Popup.h"
#include "common/PopupFrame.h"

#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

// A bare popup whose reasons are recorded by two close callbacks.
class TestPopup : public pro::Popup {
public:
    static TestPopup* create() { return eng::createAutoreleased<TestPopup>(); }
    bool init() { return initWithMask(true, eng::Color4B(0, 0, 0, 120)); }
};

class PopupTest : public fwtest::SceneFixture {
protected:
    // Shows a popup and returns once its slide-in has ended, so a test starts from a popup at
    // rest. The flags are set before show. A delay of 0 leaves autoClose off, so only a positive
    // delay arms the timer.
    TestPopup* open(bool backKey = false, bool touchOutside = false, float autoCloseDelay = 0.f)
    {
        auto* popup = TestPopup::create();
        popup->closeOnBackKey = backKey;
        popup->closeOnTouchOutside = touchOutside;
        popup->autoClose = autoCloseDelay > 0.f;
        popup->autoCloseDelay = autoCloseDelay;
        // Two callbacks with their own index make the order visible: reason -2 must give "0:-2"
        // and then "1:-2". Each also reads the popup's parent, so the popup must still be alive
        // when they run.
        for (int i = 0; i < 2; ++i)
            popup->closeCallbacks.push_back([this, i, popup](int reason) {
                EXPECT_EQ(popup->getParent(), nullptr) << "callbacks run after leaving the parent";
                reasons.push_back(std::to_string(i) + ":" + std::to_string(reason));
            });
        popup->show(scene, 6, nullptr);
        run(0.45f); // the show action has ended
        return popup;
    }

    std::vector<std::string> reasons;
};

TEST_F(PopupTest, EveryCloseReasonReachesEveryCallback)
{
    struct Case {
        std::string how;
        int expected;
    };
    // Each row is one way to close and the reason it must report. "program" leaves closeReason
    // untouched and expects 0, while "own" sets it to 4 first and expects that 4 back.
    const Case cases[] = {{"program", 0}, {"back", -2}, {"touch", -3}, {"timer", -4}, {"own", 4}};
    for (const auto& c : cases) {
        reasons.clear();
        TestPopup* popup = open(c.how == "back", c.how == "touch", c.how == "timer" ? 1.f : 0.f);
        if (c.how == "program") {
            popup->close(nullptr);
        } else if (c.how == "back") {
            key(eng::KeyCode::KEY_BACK, true);
            key(eng::KeyCode::KEY_BACK, false);
        } else if (c.how == "touch") {
            tap({100, 100});
        } else if (c.how == "timer") {
            // With the 0.45 s spent in open, this reaches 1.40 s after show and still no callback
            // has run, although the delay is 1 s. The 0.5 s after the branches takes it to 1.90 s,
            // by when both must have run.
            run(0.95f);
            EXPECT_TRUE(reasons.empty()) << "not before the delay has passed";
        } else if (c.how == "own") {
            popup->closeReason = 4;
            popup->close(nullptr);
        }
        run(0.5f);
        const std::vector<std::string> expected = {"0:" + std::to_string(c.expected),
                                                   "1:" + std::to_string(c.expected)};
        EXPECT_EQ(reasons, expected) << c.how;
    }
}

TEST_F(PopupTest, BackKeyNeverReachesBelowAnOpenPopup)
{
    int below = 0;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](eng::KeyCode, eng::Event*) { ++below; };
    auto* under = eng::Node::create();
    scene->addChild(under, 0);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);

    open(/*backKey=*/false);
    // Only releases are sent, matching the listener's onKeyReleased. Back and backspace are both
    // tried, since the popup must hold back either one.
    key(eng::KeyCode::KEY_BACK, false);
    key(eng::KeyCode::KEY_BACKSPACE, false);
    run(0.5f);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(reasons.empty()) << "closeOnBackKey false: the popup stays";
}

TEST_F(PopupTest, TouchOutsideClosesAndGoesOnBelow)
{
    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and returns true, since the count is above 0 after the increment, so the
    // node below claims it.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++below > 0; };
    auto* under = eng::Node::create();
    scene->addChild(under, 0);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);

    open(false, /*touchOutside=*/true);
    tap({10, 10});
    EXPECT_EQ(below, 1);
    run(0.5f);
    EXPECT_EQ(reasons, (std::vector<std::string>{"0:-3", "1:-3"}));

    // A popup that does not close on touch claims it: nothing below sees it.
    below = 0;
    open(false, false);
    tap({10, 10});
    EXPECT_EQ(below, 0);
}

TEST_F(PopupTest, ASecondCloseIsIgnored)
{
    TestPopup* popup = open(true, true);
    popup->closeReason = 1;
    popup->close(nullptr);
    // The close has begun but no time has passed, so the popup is still on its way out. The key,
    // the tap and the second close must neither replace reason 1 nor run the callbacks again.
    key(eng::KeyCode::KEY_BACK, false); // while closing
    tap({5, 5});
    popup->close(nullptr);
    run(1.f);
    EXPECT_EQ(reasons, (std::vector<std::string>{"0:1", "1:1"}));
}

TEST_F(PopupTest, ShowSlidesInFromAboveAndCloseSlidesOut)
{
    auto* popup = TestPopup::create();
    popup->show(scene, 6, nullptr);
    // Read before any frame runs: show itself must put the popup at its starting height of 1280,
    // or it would appear in its final place for a moment.
    EXPECT_EQ(popup->getPositionY(), 1280.f);
    run(0.45f);
    EXPECT_NEAR(popup->getPositionY(), 0.f, 1e-3);
    EXPECT_EQ(popup->mask->getLocalZOrder(), -10000);
    EXPECT_EQ(popup->mask->getScale(), 4.f);
}

class PopupFrameTest : public fwtest::SceneFixture {
protected:
    TestPopup* make(const std::string& name)
    {
        auto* popup = TestPopup::create();
        popup->setName(name);
        // The name is captured by value because the callback runs long after make has returned.
        popup->onShowCallback = [this, name] { shown.push_back(name); };
        return popup;
    }
    std::vector<std::string> shown;
};

TEST_F(PopupFrameTest, ShowsQueuedPopupsOneAtATimeInOrder)
{
    pro::PopupFrame frame;
    frame.host = scene;
    TestPopup* popups[3] = {make("a"), make("b"), make("c")};
    // All three are registered before a frame runs. The later ones are used again after many
    // frames, so the queue has to keep waiting popups alive.
    for (auto* p : popups)
        frame.registerPopupToShow(p);
    run(1.f);
    EXPECT_EQ(shown, (std::vector<std::string>{"a"}));
    // The popup on screen still counts: "a" is showing while "b" and "c" wait, which makes 3. An
    // entry leaves the queue only once its popup has closed.
    EXPECT_EQ(frame.queue.count, 3);
    popups[0]->close(nullptr);
    run(1.f);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    popups[1]->close(nullptr);
    run(1.f);
    popups[2]->close(nullptr);
    run(1.f);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(frame.queue.count, 0);
}

TEST_F(PopupFrameTest, RemovingAllWhileTheSecondShowsDropsTheThird)
{
    pro::PopupFrame frame;
    frame.host = scene;
    TestPopup* popups[3] = {make("a"), make("b"), make("c")};
    for (auto* p : popups)
        frame.registerPopupToShow(p);
    run(1.f);
    popups[0]->close(nullptr);
    run(1.f);
    ASSERT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    // Called while "b" is on screen. Closing "b" afterwards must not bring up "c", so the record
    // stays at two names.
    frame.removeAllRegisteredPopups();
    popups[1]->close(nullptr);
    run(1.f);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PopupFrameTest, WithoutAHostEveryPopupIsDropped)
{
    pro::PopupFrame frame;
    // Taken before the popups exist, so that a count no higher than this at the end proves that
    // neither was kept.
    const long before = eng::Ref::liveCount();
    {
        frame.registerPopupToShow(make("a"));
        frame.registerPopupToShow(make("b"));
    }
    EXPECT_EQ(frame.queue.count, 0);
    step(); // the release pool drains
    EXPECT_LT(eng::Ref::liveCount(), before + 1);
    EXPECT_TRUE(shown.empty());
}

} // namespace
