/*
 * Checks the director's frame loop and scene stack, then the random source and the clock. Most
 * tests queue something on the director, such as a scene change, a task or an input, step a known
 * number of frames, and compare a shared log of words with the expected order. Small scene, node
 * and object classes write to that log from their lifecycle, update, draw and destructor hooks.
 * Scene changes and tasks take effect only when a frame runs, so the number of frames stepped
 * between two checks is part of what is tested.
 */
#include "EngineFixture.h"

#include "engine/backend/headless/HeadlessRunner.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using enginetest::EngineFixture;
using enginetest::ProbeNode;
using Log = std::vector<std::string>;

// The log outlives the scenes: the fixture's reset makes the running scene exit.
class DirectorTest : public EngineFixture {
protected:
    Log log;
};

// A scene that logs its lifecycle.
class LoggingScene : public eng::Scene {
public:
    // The log pointer is set here, before the scene can be handed to the director, because the
    // lifecycle hooks use it without a null check.
    static LoggingScene* create(const std::string& name, Log* log)
    {
        auto* scene = eng::createAutoreleased<LoggingScene>();
        scene->_name = name;
        scene->_log = log;
        return scene;
    }
    void onEnter() override
    {
        eng::Scene::onEnter();
        _log->push_back(_name + ":enter");
    }
    void onEnterTransitionDidFinish() override
    {
        eng::Scene::onEnterTransitionDidFinish();
        _log->push_back(_name + ":finished");
    }
    // Logs before the base class runs, the reverse of the two enter hooks, so the entry is written
    // while the scene has not yet exited.
    void onExit() override
    {
        _log->push_back(_name + ":exit");
        eng::Scene::onExit();
    }

private:
    std::string _name;
    Log* _log = nullptr;
};

TEST_F(DirectorTest, SceneChangesTakeEffectBetweenFrames)
{
    auto* a = LoggingScene::create("a", &log);
    director->replaceScene(a);
    EXPECT_EQ(director->getRunningScene(), scene) << "still the old scene during this frame";
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(log, (Log{"a:enter", "a:finished"}));

    // Asked for from inside a frame, the change waits for the next one.
    auto* b = LoggingScene::create("b", &log);
    // This reference keeps b alive whatever the pool and the director do with theirs, since the
    // timer holds only a plain pointer to it. The release at the end of the test balances it.
    b->retain();
    int updatesOfA = 0;
    a->schedule([&](float) {
        ++updatesOfA;
        director->replaceScene(b);
        EXPECT_EQ(director->getRunningScene(), a);
    }, 0.f, "tick");
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    // The pending change is applied before timers run in this frame, so a's timer does not fire a
    // second time and the count stays at 1.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(updatesOfA, 1) << "the replaced scene is cleaned up: its timer stops";
    EXPECT_EQ(log, (Log{"a:enter", "a:finished", "a:exit", "b:enter", "b:finished"}));
    b->release();
}

TEST_F(DirectorTest, ReplacedSceneIsReleasedAndOnlyTheLastOfTwoReplacesEnters)
{
    bool firstGone = false;
    auto* holder = ProbeNode::create(&firstGone);
    scene->addChild(holder);
    // Both requests arrive before a frame runs, so the second supersedes the first and x never
    // logs an entry.
    director->replaceScene(LoggingScene::create("x", &log));
    director->replaceScene(LoggingScene::create("y", &log));
    frames(1);
    EXPECT_EQ(log, (Log{"y:enter", "y:finished"}));
    EXPECT_TRUE(firstGone) << "the old scene and its nodes are gone with the frame";
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt)
{
    auto* below = eng::Node::create();
    scene->addChild(below);
    below->runAction(eng::MoveBy::create(1.f, eng::Vec2(60, 0)));
    // Thirty frames of 1/60 s take the one-second move about halfway.
    frames(30);
    director->pushScene(LoggingScene::create("top", &log));
    // The push takes effect in this frame, so x is read only afterwards, once the scene below has
    // stopped.
    frames(1);
    EXPECT_EQ(director->getSceneCount(), 2u);
    const float x = below->getPositionX();
    frames(30);
    EXPECT_EQ(below->getPositionX(), x) << "the scene below is paused, not cleaned up";
    // The count drops at once, but the running scene changes only with the next frame.
    director->popScene();
    EXPECT_EQ(director->getSceneCount(), 1u);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(log, (Log{"top:enter", "top:finished", "top:exit"}));
    // Together with the frames before the push these cover the full second. The move ends at 60,
    // so the frame spent on the pop cannot carry it further.
    frames(30);
    EXPECT_NEAR(below->getPositionX(), 60.f, 1e-3f);
}

// A scene that logs when it goes.
class MortalScene : public eng::Scene {
public:
    static MortalScene* create(const std::string& name, Log* log)
    {
        auto* scene = eng::createAutoreleased<MortalScene>();
        scene->_name = name;
        scene->_log = log;
        return scene;
    }
    // Logging from the destructor records when the last reference goes, not when the scene leaves
    // the screen.
    ~MortalScene() override { _log->push_back(_name + ":gone"); }

private:
    std::string _name;
    Log* _log = nullptr;
};

TEST_F(DirectorTest, ResetReleasesTheStackFromTheTopDown)
{
    // A pushed scene may use what a scene below it owns (a level held by the page below).
    director->pushScene(MortalScene::create("middle", &log));
    // A frame after each push puts the scene on the stack and empties the pool, which drops the
    // reference left from creation.
    frames(1);
    director->pushScene(MortalScene::create("top", &log));
    frames(1);
    // No frame follows, so the scenes must be destroyed within this call. The fixture's own scene
    // at the bottom does not log.
    director->reset();
    EXPECT_EQ(log, (Log{"top:gone", "middle:gone"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheRun)
{
    director->popScene();
    frames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    // The run is already over, so no frame is left to step; the next test expects 1, because there
    // the pending end still needs a frame.
    EXPECT_EQ(eng::HeadlessRunner::run(10), 0);
}

TEST_F(DirectorTest, EndStopsTheLoopAtTheNextFrame)
{
    director->replaceScene(LoggingScene::create("s", &log));
    frames(1);
    director->end();
    EXPECT_FALSE(director->hasEnded());
    EXPECT_EQ(eng::HeadlessRunner::run(5), 1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(log, (Log{"s:enter", "s:finished", "s:exit"}));
}

// A node that logs its per-frame update and when it is drawn.
class DrawLogger : public eng::Node {
public:
    static DrawLogger* create(Log* log)
    {
        auto* node = eng::createAutoreleased<DrawLogger>();
        node->_log = log;
        return node;
    }
    void draw(eng::RenderContext&, const eng::AffineTransform&, uint8_t, const eng::Color3B&) override
    {
        _log->push_back("draw");
    }
    void update(float) override { _log->push_back("update"); }

private:
    Log* _log = nullptr;
};

// Its destructor is its only output, so the entry marks the moment the pool lets go of the object.
class PoolLogger : public eng::Ref {
public:
    explicit PoolLogger(Log* log) : _log(log) {}
    ~PoolLogger() override { _log->push_back("pool"); }

private:
    Log* _log;
};

TEST_F(DirectorTest, FrameRunsTasksUpdatesActionsInputDrawingThenThePool)
{
    auto* node = DrawLogger::create(&log);
    scene->addChild(node);
    frames(1);
    // The frame above has already drawn the node once; clearing leaves only the words of the frame
    // under test.
    log.clear();

    (new PoolLogger(&log))->autorelease();
    // The work is queued in a different order from the one expected below, so the log reflects the
    // phases of the frame and not the order of these calls.
    director->postInput([&] { log.push_back("input"); });
    node->runAction(eng::CallFunc::create([&] { log.push_back("action"); }));
    node->scheduleOnce([&](float) { log.push_back("timer"); }, 0.f, "t");
    node->scheduleUpdate();
    director->performFunctionInMainThread([&] { log.push_back("task"); });
    frames(1);
    EXPECT_EQ(log, (Log{"task", "update", "timer", "action", "input", "draw", "pool"}));
}

TEST_F(DirectorTest, FrameWithoutDrawingStillRunsEverythingElse)
{
    auto* node = DrawLogger::create(&log);
    scene->addChild(node);
    // Switched off before the first frame, so no "draw" can reach the log and it needs no
    // clearing.
    director->setDrawing(false);
    node->runAction(eng::CallFunc::create([&] { log.push_back("action"); }));
    director->postInput([&] { log.push_back("input"); });
    frames(1);
    EXPECT_EQ(log, (Log{"action", "input"}));
    EXPECT_TRUE(director->getDrawList().commands.empty());
    director->reset(); // a fresh director draws again
    EXPECT_TRUE(director->isDrawing());
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunOnTheNextFrameInOrder)
{
    constexpr int kThreads = 4, kTasks = 200;
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The inner lambda copies t and i, because the loop and the thread have finished by
            // the time it runs. The vector is captured by reference and needs no lock: it is
            // appended to only while the main thread steps a frame.
            for (int i = 0; i < kTasks; ++i)
                director->performFunctionInMainThread([&ran, t, i] { ran.emplace_back(t, i); });
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs off the main thread's frame";
    // Joining first makes the count exact: 4 threads times 200 tasks gives 800.
    EXPECT_EQ(director->getMainThreadQueue().pending(), size_t(kThreads * kTasks));

    frames(1);
    ASSERT_EQ(ran.size(), size_t(kThreads * kTasks));
    // Holds the next index expected from each thread. Tasks of different threads may interleave
    // freely; only the order within one thread is checked.
    std::vector<int> next(kThreads, 0);
    for (const auto& [t, i] : ran)
        EXPECT_EQ(i, next[t]++) << "thread " << t << " out of order";
}

TEST_F(DirectorTest, TaskPostedByATaskWaitsForTheFollowingFrame)
{
    director->performFunctionInMainThread([&] {
        log.push_back("first");
        director->performFunctionInMainThread([&] { log.push_back("second"); });
    });
    // The inner task is posted while the queue is being run, and must not be picked up by that
    // same pass. Otherwise a task that reposts itself would keep the frame from ending.
    frames(1);
    EXPECT_EQ(log, (Log{"first"}));
    frames(1);
    EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST_F(DirectorTest, PausedDirectorStillRunsTasksAndInput)
{
    auto* node = eng::Node::create();
    scene->addChild(node);
    node->schedule([&](float) { log.push_back("timer"); }, 0.f, "t");
    director->pause();
    director->performFunctionInMainThread([&] { log.push_back("task"); });
    director->postInput([&] { log.push_back("input"); });
    // Two frames pass, yet the task and the input appear once each, as both are one-shot, and the
    // repeating timer stays silent.
    frames(2);
    EXPECT_EQ(log, (Log{"task", "input"}));
    director->resume();
    frames(1);
    EXPECT_EQ(log.back(), "timer");
}

TEST_F(DirectorTest, ExactFitMapsTheWholeFrameOntoTheDesign)
{
    director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
    // The frame is 1:2 and the design 9:16, so the axes scale differently: 720/405 across and
    // 1280/810 down. The y axis also flips, which sends the frame's top left (0, 0) to (0, 1280).
    director->setFrameSize(405, 810);
    EXPECT_EQ(director->getWinSize(), eng::Size(720, 1280));
    const eng::Vec2 topLeft = director->frameToDesign(eng::Vec2(0, 0));
    const eng::Vec2 bottomRight = director->frameToDesign(eng::Vec2(405, 810));
    EXPECT_EQ(topLeft, eng::Vec2(0, 1280));
    EXPECT_EQ(bottomRight, eng::Vec2(720, 0));
    EXPECT_EQ(scene->getContentSize(), eng::Size(720, 1280));
}

TEST_F(DirectorTest, SteppedTimeIsCounted)
{
    // Compared as a difference, so time counted before this point does not matter: 180 frames of
    // 1/60 s add 3 s, with a tolerance for rounding.
    const double before = director->getRunningTime();
    frames(180);
    EXPECT_NEAR(director->getRunningTime() - before, 3.0, 1e-5);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.f / 60);
}

TEST(RandomTest, IntegerRangesIncludeBothEnds)
{
    auto& random = eng::Random::getInstance();
    // The fixed seed makes the 500 draws from five possible values repeatable, so finding both
    // ends does not depend on luck from run to run.
    random.seed(7);
    bool low = false, high = false;
    for (int i = 0; i < 500; ++i) {
        const int v = random.intInRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        low = low || v == -2;
        high = high || v == 2;
    }
    EXPECT_TRUE(low && high);
    random.seed(7);
    const int first = random.intInRange(0, 1000000);
    random.seed(7);
    EXPECT_EQ(random.intInRange(0, 1000000), first) << "a fixed seed repeats";
}

TEST(ClockTest, FixedTimeAndZone)
{
    eng::Clock::setFixedTime(1767268800);
    EXPECT_EQ(eng::Clock::now(), 1767268800);
    // The clock reports whole seconds, so advancing by 90.5 shows as 90 more.
    eng::Clock::advance(90.5);
    EXPECT_EQ(eng::Clock::now(), 1767268890);
    eng::Clock::setZone("Europe/Berlin");
    // The same instant reads 13 here and 12 in UTC: the zone changes only the local reading, not
    // the clock.
    EXPECT_EQ(eng::Clock::localTime(eng::Clock::now()).tm_hour, 13);
    eng::Clock::setZone("UTC");
    EXPECT_EQ(eng::Clock::localTime(eng::Clock::now()).tm_hour, 12);
    // The fixed time is held by the class, not the test, so it is dropped here to keep later tests
    // in the same process from seeing it.
    eng::Clock::useSystemTime();
    EXPECT_FALSE(eng::Clock::isFixed());
}

} // namespace
