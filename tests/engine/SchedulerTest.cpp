/*
 * Checks the scheduler by running a known number of 1/60 s frames and comparing how often, when
 * and in what order callbacks ran. Keyed timers are set on a node, while the priority test
 * registers update callbacks directly with the scheduler under plain addresses as targets. The
 * cases cover repeat and delay, changes made from inside a running callback, pausing, nodes
 * outside the scene, and the time scale.
 */
#include "EngineFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

using SchedulerTest = enginetest::NodeFixture;

TEST_F(SchedulerTest, KeyedTimersHonourIntervalRepeatAndDelay)
{
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames; // the frames (1/60 s each) that call
    };
    // The repeat count is the number of calls after the first, so 2 gives three calls. A delay
    // takes the place of the first interval: 0.5 s with a delay of 1 s calls at frame 60 and then
    // 90. An interval of 0 calls on every frame.
    const Case cases[] = {
        {0.5f, eng::Scheduler::REPEAT_FOREVER, 0.f, {30, 60, 90, 120, 150, 180}},
        {0.5f, 2, 0.f, {30, 60, 90}},
        {0.5f, 1, 1.f, {60, 90}},
        {0.25f, 0, 0.f, {15}},
        {0.f, 2, 0.f, {1, 2, 3}},
        {0.f, 0, 0.5f, {30}},
    };
    for (const Case& c : cases) {
        std::vector<int> calls;
        const uint64_t begin = director->getTotalFrames();
        // The director's total does not yet include the frame in progress, hence the + 1: a call
        // in the first frame sees a difference of 0 and is recorded as 1.
        node->schedule([&](float) { calls.push_back(static_cast<int>(director->getTotalFrames() - begin) + 1); },
                       c.interval, c.repeat, c.delay, "timer");
        frames(180);
        EXPECT_EQ(calls, c.frames) << "interval " << c.interval << " repeat " << c.repeat
                                   << " delay " << c.delay;
        // The callback refers to this round's locals, and the next round uses the same key, which
        // would keep the old callback if the timer were still there.
        node->unschedule("timer");
    }
}

TEST_F(SchedulerTest, TimerReceivesItsIntervalAsDt)
{
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.5f, "t");
    frames(60);
    ASSERT_EQ(dts.size(), 2u);
    // The callback gets the interval of 0.5, not the 1/60 s of the frame that triggered it.
    EXPECT_FLOAT_EQ(dts[0], 0.5f);
}

TEST_F(SchedulerTest, ScheduleOnceAndUnscheduleByKey)
{
    int once = 0, other = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    node->schedule([&](float) { ++other; }, 0.f, "other");
    EXPECT_TRUE(node->isScheduled("once"));
    frames(6);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    node->unschedule("other");
    frames(6);
    EXPECT_EQ(once, 1);
    // Six calls from the first six frames and none from the six after unscheduling.
    EXPECT_EQ(other, 6);
}

TEST_F(SchedulerTest, OneShotTimerCanArmItselfAgain)
{
    int calls = 0;
    // Held in a named std::function so that the callback can pass itself on. Calls fall at frames
    // 30, 60 and 90; a wrong fourth would come at 120, still inside the run.
    std::function<void(float)> arm = [&](float) {
        EXPECT_FALSE(node->isScheduled("hint")) << "the last call has ended the timer";
        if (++calls < 3)
            node->scheduleOnce(arm, 0.5f, "hint");
    };
    node->scheduleOnce(arm, 0.5f, "hint");
    frames(120);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("hint"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainChangesItsInterval)
{
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1.f, "k");
    // Adding 100 tells the callbacks apart: ten calls of this one would give 1000, and the old
    // interval of 1 s would give only 1.
    node->schedule([&](float) { calls += 100; }, 0.1f, "k");
    frames(60);
    EXPECT_EQ(calls, 10) << "one timer per key, the first callback kept, the new interval used";
}

TEST_F(SchedulerTest, TimerMayUnscheduleItselfAndOthers)
{
    int a = 0, b = 0;
    // This timer was added first and so runs first, which lets it cancel "b" before its turn in
    // the same frame.
    node->schedule([&](float) {
        ++a;
        node->unschedule("a");
        node->unschedule("b");
    }, 0.f, "a");
    node->schedule([&](float) { ++b; }, 0.f, "b");
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "unscheduled earlier in the same frame";
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenByArrival)
{
    std::vector<std::string> order;
    auto* scheduler = director->getScheduler();
    // Only the addresses matter, as keys for the targets; the values are not read.
    int t1, t2, t3;
    // Registered first but expected last, so arrival order alone cannot produce the right result.
    scheduler->scheduleUpdate([&](float) { order.push_back("p5"); }, &t1, 5, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("p0a"); }, &t2, 0, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("p0b"); }, &t3, 0, false);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"p0a", "p0b", "p5"}));
    // The targets and the captured vector are locals, so the callbacks must be gone before the
    // test returns.
    scheduler->unscheduleAllForTarget(&t1);
    scheduler->unscheduleAllForTarget(&t2);
    scheduler->unscheduleAllForTarget(&t3);
}

TEST_F(SchedulerTest, NodeUpdateAndTimersPauseWithTheNode)
{
    struct Counter : eng::Node {
        static Counter* create() { return eng::createAutoreleased<Counter>(); }
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto* counter = Counter::create();
    scene->addChild(counter);
    counter->scheduleUpdate();
    int ticks = 0;
    counter->schedule([&](float) { ++ticks; }, 0.f, "tick");
    frames(3);
    counter->pause();
    frames(3);
    counter->resume();
    frames(3);
    // Three frames before the pause and three after it; the paused ones are not made up.
    EXPECT_EQ(counter->updates, 6);
    EXPECT_EQ(ticks, 6);
    counter->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(counter->updates, 6);
}

TEST_F(SchedulerTest, TimersScheduledWhileOffTheSceneWaitForIt)
{
    // The node has no parent yet, so this reference keeps it alive through the frames before it
    // joins the scene.
    eng::RefPtr<eng::Node> off(eng::Node::create());
    int ticks = 0;
    off->schedule([&](float) { ++ticks; }, 0.f, "tick");
    frames(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(off.get());
    frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, TimeScaleSpeedsTimersUp)
{
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.5f, "t");
    director->getScheduler()->setTimeScale(2.f);
    frames(60);
    // 60 frames are 1 s, scaled to 2 s, which holds four intervals of 0.5 s. The scale also
    // reaches a timer that was set before it.
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, ResetRestoresTheTimeScale)
{
    director->getScheduler()->setTimeScale(3.f);
    // The scheduler is fetched again afterwards, so the check holds whether the reset clears it or
    // replaces it.
    director->reset();
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 1.f);
}

} // namespace
