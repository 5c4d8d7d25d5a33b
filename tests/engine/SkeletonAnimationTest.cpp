/*
 * Checks skeleton animation playback by adding a figure to a live scene, starting animations on
 * its tracks and noting the frame at which each completion listener fires. The expected frames
 * follow from the animations' lengths: 0.25 s for "choose", 0.5 s for "idle" and 1.5 s for
 * "standby". Several tests change the figure from inside its own listener by swapping the
 * listener, starting another animation or removing the figure. The rest cover refused requests,
 * the placeholder that is drawn, and files that fail to load.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "RenderFixture.h"

#include <string>
#include <vector>

using eng::SkeletonAnimation;
using eng::TrackEntry;

namespace {

class SkeletonAnimationTest : public enginetest::RenderFixture {
protected:
    // A failed load is recorded as a test failure and returns null, with nothing added to the
    // scene.
    SkeletonAnimation* figure(float scale = 1.f)
    {
        auto* skeleton = SkeletonAnimation::createWithJsonFile("spine/figure.json",
                                                               "spine/figure.atlas", scale);
        EXPECT_NE(skeleton, nullptr);
        if (skeleton)
            scene->addChild(skeleton);
        return skeleton;
    }
    // The number of the frame being stepped (the set-up's frame is 1).
    static uint64_t frame() { return eng::Director::getInstance()->getTotalFrames() + 1; }
    // Records "<animation>@<frame>" for every completion.
    SkeletonAnimation::CompleteListener recorder()
    {
        // Writes to the fixture's own list, so the listener can outlast the function that
        // installed it.
        return [this](TrackEntry* entry) {
            calls.push_back(entry->animation + "@" + std::to_string(frame()));
        };
    }

    std::vector<std::string> calls;
};

TEST_F(SkeletonAnimationTest, LoopingAnimationCompletesAtTheEndOfEveryLoop)
{
    SkeletonAnimation* skeleton = figure();
    ASSERT_TRUE(skeleton->setAnimation(0, "idle", true));
    // No frame is running here, so taking off the 1 that frame() adds leaves the count of finished
    // frames, and the first frame stepped below counts as 1/60 s.
    const uint64_t start = frame() - 1;
    std::vector<double> times;
    skeleton->setCompleteListener([&](TrackEntry*) { times.push_back((frame() - start) / 60.0); });
    // 100 frames are about 1.67 s: past the third loop's end at 1.5 s and short of the fourth at 2
    // s.
    for (int i = 0; i < 100; ++i)
        eng::Director::getInstance()->step(1.f / 60.f);
    ASSERT_EQ(times.size(), 3u); // at 0.5, 1.0 and 1.5 s, not one frame late
    EXPECT_NEAR(times[0], 0.5, 1e-9);
    EXPECT_NEAR(times[1], 1.0, 1e-9);
    EXPECT_NEAR(times[2], 1.5, 1e-9);
    EXPECT_EQ(skeleton->getCurrent(0)->completions, 3);
}

TEST_F(SkeletonAnimationTest, ListenerMayRemoveOrReplaceItselfWhileItRuns)
{
    SkeletonAnimation* skeleton = figure();
    skeleton->setAnimation(0, "idle", true);
    int once = 0;
    skeleton->setCompleteListener([&](TrackEntry*) {
        ++once;
        // Clears the listener while it is being called, so the call must not depend on the stored
        // copy staying in place.
        skeleton->setCompleteListener(nullptr);
    });
    // Idle ends four loops in this time, but only the first finds a listener.
    run(2.f);
    EXPECT_EQ(once, 1);

    // A replacement takes over from the next completion on.
    std::vector<std::string> order;
    skeleton->setCompleteListener([&](TrackEntry*) {
        order.push_back("first");
        skeleton->setCompleteListener([&](TrackEntry*) { order.push_back("second"); });
    });
    run(1.5f);
    // The three loop ends in 1.5 s give one call to the first listener and two to its replacement,
    // which does not run for the completion that installed it.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(SkeletonAnimationTest, OneShotThenLoopAsTheLayoutHelpersPlayIt)
{
    SkeletonAnimation* skeleton = figure();
    skeleton->setAnimation(0, "choose", false);
    skeleton->setCompleteListener([&](TrackEntry* entry) {
        // The name is copied before the next line replaces the entry on this track.
        calls.push_back(entry->animation);
        skeleton->setAnimation(0, "standby", true);
        skeleton->setCompleteListener(recorder());
    });
    run(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"choose"}));
    EXPECT_EQ(skeleton->getCurrent(0)->animation, "standby");
    run(1.5f);
    ASSERT_EQ(calls.size(), 2u);
    // One set-up frame, 15 frames for "choose" (0.25 s) and 90 for "standby" (1.5 s) make 106. A
    // frame lost in the change-over would show here.
    EXPECT_EQ(calls[1], "standby@" + std::to_string(1 + 15 + 90));
}

TEST_F(SkeletonAnimationTest, QueuedEntriesTimeScaleAndASecondTrack)
{
    SkeletonAnimation* skeleton = figure();
    skeleton->setCompleteListener(recorder());
    skeleton->setTimeScale(2.f);
    skeleton->setAnimation(0, "idle", false);
    // With no delay given, the queued entry starts when the current one ends.
    skeleton->addAnimation(0, "choose", true);
    skeleton->setAnimation(1, "changjing", true);
    run(1.f);
    // At double speed idle ends at 0.25 s (frame 16); choose then loops every 0.125 s (7.5
    // frames) and the scenery on track 1 ends its first loop at 1 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"idle@16", "choose@24", "choose@31", "choose@39",
                                                "choose@46", "choose@54", "choose@61",
                                                "changjing@61"}));
    EXPECT_EQ(skeleton->getCurrent(1)->animation, "changjing");

    // A positive delay starts the queued entry once the current one has played that long.
    calls.clear();
    skeleton->setTimeScale(1.f);
    skeleton->setCompleteListener(nullptr);
    skeleton->setAnimation(0, "standby", true);
    skeleton->addAnimation(0, "idle", false, 0.5f);
    run(0.5f);
    // Standby lasts 1.5 s, so finding idle after 0.5 s shows that the delay, not the end of the
    // loop, started it.
    EXPECT_EQ(skeleton->getCurrent(0)->animation, "idle");
}

TEST_F(SkeletonAnimationTest, ListenerThatRemovesTheFigureEndsItsPlay)
{
    SkeletonAnimation* skeleton = figure();
    skeleton->setAnimation(0, "idle", true);
    skeleton->setAnimation(1, "choose", true);
    // Hides the fixture's list of the same name; a plain count is enough here.
    int calls = 0;
    skeleton->setCompleteListener([&](TrackEntry*) {
        ++calls;
        // The scene holds the figure, so this may drop its last reference while its own update is
        // still running.
        skeleton->removeFromParent();
    });
    run(1.f);
    // "choose" on track 1 ends first, at 0.25 s. Any later loop of it, or idle's end at 0.5 s,
    // would raise the count.
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationsAndTracksAreRefusedAndTheTrackKeepsPlaying)
{
    SkeletonAnimation* skeleton = figure();
    skeleton->setAnimation(0, "idle", true);
    EXPECT_EQ(skeleton->setAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(logged("no animation \"dance\""));
    EXPECT_EQ(skeleton->addAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(skeleton->setAnimation(-1, "idle", true), nullptr);
    // Valid tracks run from 0 to MAX_TRACKS - 1, so this and -1 are the nearest values outside on
    // either side.
    EXPECT_EQ(skeleton->setAnimation(SkeletonAnimation::MAX_TRACKS, "idle", true), nullptr);
    // None of the refused calls above may have disturbed what the track was playing.
    EXPECT_EQ(skeleton->getCurrent(0)->animation, "idle");
    EXPECT_EQ(skeleton->getCurrent(5), nullptr);
    EXPECT_TRUE(skeleton->hasAnimation("standby"));
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration("standby"), 1.5f);
    skeleton->clearTracks();
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, DrawnAsAPlaceholderNamedAfterItsFile)
{
    SkeletonAnimation* skeleton = figure(0.5f);
    skeleton->setPosition(300, 400);
    skeleton->setAnimation(0, "standby", true);
    step();
    auto commands = commandsOf(skeleton);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_TRUE(commands[0].placeholder);
    EXPECT_EQ(commands[0].image, "spine/figure.json");
    EXPECT_EQ(commands[0].text, "standby");
    // The size already includes the scale of 0.5, so the figure is 200 by 300 at full scale.
    EXPECT_EQ(commands[0].size, eng::Size(100, 150));
    // Standing on its position, centred.
    EXPECT_TRUE(commands[0].transform.apply(eng::Vec2(0, 0)).fuzzyEquals(eng::Vec2(250, 400),
                                                                         1e-3f));
}

TEST_F(SkeletonAnimationTest, BrokenOrMissingFilesMakeCreationFailWithAReason)
{
    struct Case {
        const char* json;
        const char* reason;
    };
    // The second text is one closing brace short. The duration cases cover a missing object, a
    // negative number, a number given as a string, and a number that is valid JSON but too large.
    const Case texts[] = {
        {"", "not JSON"},
        {"{\"animations\": {\"a\": {\"duration\": 1}}", "not JSON"},
        {"[]", "root is not an object"},
        {"{}", "\"animations\""},
        {"{\"animations\": []}", "\"animations\""},
        {"{\"animations\": {\"a\": 1}}", "animation \"a\" needs a duration"},
        {"{\"animations\": {\"a\": {\"duration\": -1}}}", "animation \"a\" needs a duration"},
        {"{\"animations\": {\"a\": {\"duration\": \"1\"}}}", "animation \"a\" needs a duration"},
        {"{\"animations\": {\"a\": {\"duration\": 1e9}}}", "animation \"a\" needs a duration"},
        {"{\"skeleton\": 3, \"animations\": {}}", "\"skeleton\" is not an object"},
        {"{\"skeleton\": {\"width\": -5}, \"animations\": {}}", "size is out of range"},
    };
    for (const Case& c : texts) {
        // Several cases expect the same reason, so each needs an empty log to prove its own.
        logLines.clear();
        EXPECT_FALSE(eng::SkeletonData::parse(c.json, "spine/bad.json")) << c.json;
        EXPECT_TRUE(logged(c.reason)) << c.json;
    }
    // Neither the "skeleton" object nor any animation is required, only the "animations" object
    // itself.
    EXPECT_TRUE(eng::SkeletonData::parse("{\"animations\": {}}", "spine/empty.json"));

    logLines.clear();
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("spine/none.json", "spine/figure.atlas"),
              nullptr);
    EXPECT_TRUE(logged("spine/none.json: file not found"));
    // The atlas has to exist even though the figure is drawn as a placeholder.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("spine/figure.json", "spine/none.atlas"),
              nullptr);
    EXPECT_TRUE(logged("atlas spine/none.atlas not found"));
    // A scale of 0 is refused although both files load at other scales. For this case and the next
    // only the null result is checked.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("spine/figure.json", "spine/figure.atlas", 0),
              nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("spine/noskeleton.json",
                                                    "spine/noskeleton.atlas"),
              nullptr);
}

} // namespace
