/*
 * Covers the helpers in Util: number and time texts, directions, table lookup, node geometry,
 * child search, button presses and calendar days. Pure helpers are checked against small tables of
 * inputs and results. Helpers that depend on frames run through the Director, which is reset
 * around each test, and ButtonTest adds a running scene so that actions advance. The calendar
 * tests rely on the Clock's zone, which is process-wide and is set back to UTC after each test.
 */
#include "common/Util.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UtilTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override
    {
        eng::Director::getInstance()->reset();
        eng::Clock::setZone("UTC");
    }
};

TEST_F(UtilTest, CommaString)
{
    struct Case { int value; const char* separator; const char* text; };
    // The edges are the places where a separator appears: 999 has none, 1000 has the first,
    // 1000000 the second. 1005 needs its last group padded to "005", and 2147483647 is the largest
    // 32-bit int.
    const Case cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1005, ",", "1,005"},
        {999999, ",", "999,999"},
        {1000000, ",", "1,000,000"},
        {1234567, ",", "1,234,567"},
        {999999999, ".", "999.999.999"},
        {2147483647, ",", "2,147,483,647"},
        {1000, " ", "1 000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(pro::Util::getCommaString(c.value, c.separator)), c.text);
}

TEST_F(UtilTest, TimeString)
{
    struct Case { int seconds; bool pad; const char* text; };
    // Padding concerns the leading field: 65 gives "01:05" or "1:05". Hours appear from 3600 on
    // and do not turn into days: 90061 = 25 * 3600 + 1 * 60 + 1 gives "25:01:01".
    const Case cases[] = {
        {3599, false, "59:59"}, {3600, false, "1:00:00"}, {65, true, "01:05"},
        {65, false, "1:05"},    {0, true, "00:00"},       {90061, true, "25:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(pro::Util::getTimeString(c.seconds, c.pad)), c.text) << c.seconds;
    EXPECT_EQ(std::string(pro::Util::getString(-42)), "-42");
}

TEST_F(UtilTest, TextsLiveToTheEndOfTheFrame)
{
    const long before = eng::Ref::liveCount();
    const char* text = pro::Util::getString(7);
    // The text lives in one object held by the release pool. The pointer is good until the frame
    // ends, so a caller that needs it longer has to copy it, as the tests above do with
    // std::string.
    EXPECT_EQ(eng::Ref::liveCount(), before + 1);
    EXPECT_STREQ(text, "7");
    eng::Director::getInstance()->step();
    EXPECT_EQ(eng::Ref::liveCount(), before);
}

TEST_F(UtilTest, Direction)
{
    struct Case { eng::Vec2 v; int direction; };
    // The longer axis decides: 5 against 4.9 gives RIGHT. On a tie the vertical one wins, so (3,
    // 3) is UP and (-2, -2) is DOWN, and only the zero vector gives NONE.
    const Case cases[] = {
        {{3, 3}, pro::Direction::UP},     {{-3, 2}, pro::Direction::LEFT},
        {{0, 0}, pro::Direction::NONE},   {{0, -1}, pro::Direction::DOWN},
        {{5, -4.9f}, pro::Direction::RIGHT}, {{-2, -2}, pro::Direction::DOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pro::Util::getDirection(c.v), c.direction) << c.v.x << ", " << c.v.y;
}

TEST_F(UtilTest, IndexOfLooksAtExactlyEightEntries)
{
    // 8 stands at indexes 1 and 6, and the first match is returned. 99 at index 7 is the last
    // entry looked at; 7 at index 8 lies beyond the eight and is not found. The function is given
    // no length, so a table must have at least eight entries.
    const int table[9] = {4, 8, 15, 16, 23, 42, 8, 99, 7};
    EXPECT_EQ(pro::Util::indexOf(8, table), 1);
    EXPECT_EQ(pro::Util::indexOf(99, table), 7);
    EXPECT_EQ(pro::Util::indexOf(7, table), -1);
    EXPECT_EQ(pro::Util::indexOf(5, nullptr), -1);
}

TEST_F(UtilTest, NodeGeometry)
{
    auto* parent = eng::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.f);
    auto* child = eng::Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);

    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 200 + 2 * 5 = 210.
    // getLocalPosition takes the same point back to (10, 5).
    EXPECT_EQ(pro::Util::getWorldPosition(child), eng::Vec2(120, 210));
    EXPECT_EQ(pro::Util::getWorldPosition(parent), eng::Vec2(100, 200));
    EXPECT_EQ(pro::Util::getLocalPosition(parent, eng::Vec2(120, 210)), eng::Vec2(10, 5));

    child->setContentSize(eng::Size(50, 20));
    // Each axis gets its own factor, 100 / 50 = 2 and 10 / 20 = 0.5, so the proportions may
    // change. getRealSize multiplies them back into 100 x 10.
    pro::Util::setScaleForSize(child, eng::Size(100, 10));
    EXPECT_FLOAT_EQ(child->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(child->getScaleY(), 0.5f);
    EXPECT_EQ(pro::Util::getRealSize(child), eng::Size(100, 10));

    auto* empty = eng::Node::create();
    // The content size is zero here, and dividing by it would give an infinite scale, so the old
    // scale must stay.
    pro::Util::setScaleForSize(empty, eng::Size(10, 10));
    EXPECT_EQ(empty->getScaleX(), 1.f) << "no content: the scale stays finite";
}

TEST_F(UtilTest, ChildSearchPrefersDirectChildrenThenGoesInChildOrder)
{
    auto* root = eng::Node::create();
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    auto* deepInA = eng::Node::create();
    auto* inA = eng::Node::create();
    auto* inB = eng::Node::create();
    auto* mid = eng::Node::create();
    root->addChild(a);
    root->addChild(b);
    a->addChild(mid);
    mid->addChild(deepInA);
    a->addChild(inA);
    b->addChild(inB);
    deepInA->setName("x");
    inA->setName("x");
    inB->setName("y");
    b->setName("b");

    EXPECT_EQ(pro::Util::getChildByName(root, "b"), b);
    // "x" is on no direct child of the root, so the search enters a first. There inA is a direct
    // child and wins over deepInA, although mid, which holds deepInA, was added earlier.
    EXPECT_EQ(pro::Util::getChildByName(root, "x"), inA) << "a's direct child before its subtree";
    EXPECT_EQ(pro::Util::getChildByName(root, "y"), inB);
    EXPECT_EQ(pro::Util::getChildByName(root, "none"), nullptr);
    EXPECT_EQ(pro::Util::getChildByName(nullptr, "x"), nullptr);
}

// A node with the setEnabled that a button press needs. Each call is recorded in order, so a test
// can tell off-then-on from a button that was never switched off.
struct FakeButton : eng::Node {
    static FakeButton* create() { return eng::createAutoreleased<FakeButton>(); }
    void setEnabled(bool on) { enabled = on; changes.push_back(on); }
    bool enabled = true;
    std::vector<bool> changes;
};

class ButtonTest : public UtilTest {
protected:
    void SetUp() override
    {
        UtilTest::SetUp();
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->step();
        button = FakeButton::create();
        // The scale is uneven and not 1, so a press that set fixed scales, or one value for both
        // axes, would show.
        button->setScale(2.f, 3.f);
        scene->addChild(button);
    }
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = nullptr;
    FakeButton* button = nullptr;
};

TEST_F(ButtonTest, PressScalesUpAndBackThenEnablesAndCalls)
{
    int calls = 0;
    bool enabledAtCall = false;
    pro::Util::doButtonClick(button, [&] {
        ++calls;
        enabledAtCall = button->enabled;
    });
    EXPECT_FALSE(button->enabled);
    // Half of the 0.12 s press: the button is at its largest, 1.08 times its own scale, and still
    // disabled. The second half brings it back and only then calls the callback.
    director->step(0.06f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.f * 1.08f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 3.f * 1.08f);
    EXPECT_EQ(calls, 0);
    director->step(0.06f);
    EXPECT_EQ(calls, 1);
    // The button is enabled before the callback runs, so a callback that disables it again has the
    // last word.
    EXPECT_TRUE(enabledAtCall);
    EXPECT_EQ(button->changes, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 3.f);
    // Half a minute's worth of frames is not needed; thirty more are enough to show that the press
    // does not repeat.
    for (int i = 0; i < 30; ++i)
        director->step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, PressCallsOnTheFrameThatPassesItsLength)
{
    int calls = 0;
    pro::Util::doButtonClick(button, [&] { ++calls; });
    // 0.12 s at 60 frames a second: the eighth frame passes it.
    for (int frame = 1; frame <= 7; ++frame) {
        director->step(1.f / 60);
        EXPECT_EQ(calls, 0) << "frame " << frame;
    }
    director->step(1.f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(button->enabled);
}

TEST_F(ButtonTest, PressWithoutCallbackStillEnablesAgain)
{
    // Enabling must not hang on the callback, or a button without one would stay disabled after
    // its first press.
    pro::Util::doButtonClick(button, nullptr);
    for (int frame = 0; frame < 8; ++frame)
        director->step();
    EXPECT_TRUE(button->enabled);
}

TEST_F(UtilTest, ButtonClickActionWithoutCallbackLastsTheTwoScales)
{
    auto* action = pro::Util::getButtonClickAction(nullptr, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->getDuration(), 0.12f);
}

TEST_F(UtilTest, NextDayInUtc)
{
    const time_t t = 1767268800; // 2026-01-01 12:00 UTC
    EXPECT_TRUE(pro::Util::isNextDay(t, t + 86400));
    // The next day means exactly one calendar day later, so neither the same moment nor two days
    // later counts.
    EXPECT_FALSE(pro::Util::isNextDay(t, t));
    EXPECT_FALSE(pro::Util::isNextDay(t, t + 2 * 86400));
    const time_t midnight = 1767312000; // 2026-01-02 00:00 UTC
    EXPECT_FALSE(pro::Util::isSameDay(midnight - 1, midnight));
    EXPECT_TRUE(pro::Util::isSameDay(midnight, midnight + 86399));
    // From 12:00 to midnight is 12 * 3600 = 43200. Midnight itself belongs to the new day, so a
    // full 86400 is left there and not 0.
    EXPECT_EQ(pro::Util::getTodayRemainTime(t), 43200);
    EXPECT_EQ(pro::Util::getTodayRemainTime(midnight), 86400);
}

// The two days a year whose length is not 86400 s: a day that follows must still be the next
// calendar day, and the time left must run to the real local midnight.
TEST_F(UtilTest, DaylightSavingDays)
{
    struct Case {
        const char* zone;
        time_t a;     // a local time on or just before the change
        time_t next;  // a local time on the following calendar day
        long remain;  // seconds from a to the next local midnight
        const char* what;
    };
    // Adding 86400 s goes wrong on such days. From 23:30 before the 23-hour day it lands at 00:30
    // two dates later, and from 00:30 on the 25-hour day it is still 23:30 on the same date. The
    // time left at that 00:30 is 24.5 * 3600 = 88200.
    const Case cases[] = {
        {"Europe/Berlin", 1774737000, 1774778400, 1800, "23:30 before the 23-hour day"},
        {"Europe/Berlin", 1774738800, 1774821600, 82800, "start of the 23-hour day"},
        {"Europe/Berlin", 1792881000, 1793005200, 88200, "00:30 on the 25-hour day"},
        {"America/New_York", 1772944200, 1772985600, 1800, "23:30 before the 23-hour day"},
        {"America/New_York", 1793507400, 1793631600, 88200, "00:30 on the 25-hour day"},
    };
    for (const Case& c : cases) {
        // Set before the first call, since the same timestamp falls on different local days in
        // different zones.
        eng::Clock::setZone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + ": " + c.what);
        EXPECT_TRUE(pro::Util::isNextDay(c.a, c.next));
        EXPECT_FALSE(pro::Util::isNextDay(c.a, c.a));
        EXPECT_EQ(pro::Util::getTodayRemainTime(c.a), c.remain);
        // Checks the boundary from both sides: the moment a + remain starts a new day, while the
        // second before it still belongs to the day of a.
        EXPECT_FALSE(pro::Util::isSameDay(c.a + c.remain - 1, c.a + c.remain));
        EXPECT_TRUE(pro::Util::isSameDay(c.a, c.a + c.remain - 1));
    }
}

} // namespace
