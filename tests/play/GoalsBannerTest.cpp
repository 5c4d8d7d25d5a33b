// The goals banners: their goals and background, one play of the figure and the close that
// follows, and banners whose figure cannot play.

#include "LevelSceneFixture.h"
#include "play/GoalsBanner.h"
#include "play/LevelEndGoalsDialog.h"
#include "play/LevelStartGoalsDialog.h"

#include <string>

namespace {

using playtest::LevelSceneFixture;

// Most tests here build a banner from a small level made in memory and drive it through show(),
// which records its closes; the last one lets a whole level scene bring up its own banner. The
// level must outlive the banner's init, so the tests hold it in a unique_ptr.
class GoalsBannerTest : public LevelSceneFixture {
protected:
    // A level of one row with the goals given, in normal or hard mode.
    std::unique_ptr<Level> levelWith(std::vector<std::pair<int, int>> goals, int mode)
    {
        boardtest::LevelOptions options;
        options.goals = std::move(goals);
        std::string text, error;
        EXPECT_TRUE(boardtest::levelText({"r g b y"}, options, text, error)) << error;
        // The generated text must contain "mode":0, which is exactly the 8 characters replaced;
        // without it find() returns npos and replace() throws.
        text.replace(text.find("\"mode\":0"), 8, "\"mode\":" + std::to_string(mode));
        auto made = std::make_unique<Level>();
        EXPECT_TRUE(made->initWithText(4, text, "banner test"));
        made->reset();
        return made;
    }
    // Shows the banner on the running scene and counts its closes.
    void show(pro::Popup* banner)
    {
        // Registered before the banner is shown, so that even a close in its first frames is
        // counted. The callback holds the fixture's address, so the banner may not close after the
        // test is over.
        banner->closeCallbacks.push_back([this](int reason) {
            ++closes;
            lastReason = reason;
        });
        banner->show(scene, 6, nullptr);
    }

    int closes = 0;
    // Starts at -1 so that a recorded reason of 0 can only come from a real close.
    int lastReason = -1;
};

TEST_F(GoalsBannerTest, GoalsSitOnTheMiddleSlotOrTheOuterTwo)
{
    // The goal icons' sheet, whose frames are smaller than a missing picture's box.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/img_ui_level.plist");
    auto one = levelWith({{TargetId::Red, 12}}, 0);
    auto* start = LevelStartGoalsDialog::create();
    ASSERT_TRUE(start->initWithLevel(one.get()));
    EXPECT_TRUE(find(start, "target0")->isVisible());
    EXPECT_FALSE(find(start, "target1")->isVisible());
    EXPECT_EQ(textOf(find(find(start, "target0"), "count")), "12");

    // With two goals the middle slot is hidden and the goals keep their order: the first, 30, goes
    // to target1 and the second, 4, to target2.
    auto two = levelWith({{TargetId::Blue, 30}, {TargetId::Apple, 4}}, 0);
    start = LevelStartGoalsDialog::create();
    ASSERT_TRUE(start->initWithLevel(two.get()));
    EXPECT_FALSE(find(start, "target0")->isVisible());
    EXPECT_EQ(textOf(find(find(start, "target1"), "count")), "30");
    EXPECT_EQ(textOf(find(find(start, "target2"), "count")), "4");
    // Each icon keeps the slot's size.
    auto* icon = dynamic_cast<eng::Sprite*>(find(start, "target2"));
    ASSERT_NE(icon, nullptr);
    // The size after scaling is compared, since the frame's own size differs from the slot's.
    EXPECT_NEAR(pro::Util::getRealSize(icon).width, 80.f, 0.01f);
    // The frame cache is shared by the whole process: frames left in it would change which
    // pictures later tests find.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(GoalsBannerTest, HardLevelsShowTheHardBackgroundOnBoth)
{
    // Both banners are built from the same level, so they must agree on the background for each
    // mode.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto level = levelWith({{TargetId::Red, 12}}, mode);
        auto* start = LevelStartGoalsDialog::create();
        ASSERT_TRUE(start->initWithLevel(level.get()));
        auto* end = LevelEndGoalsDialog::create();
        ASSERT_TRUE(end->initWithLevel(level.get()));
        for (pro::Popup* banner : {static_cast<pro::Popup*>(start), static_cast<pro::Popup*>(end)}) {
            EXPECT_EQ(find(banner, "bg_hard")->isVisible(), mode == 1);
            EXPECT_EQ(find(banner, "bg_normal")->isVisible(), mode == 0);
            EXPECT_FALSE(banner->closeOnBackKey);
        }
        EXPECT_EQ(textOf(end->textLabel), "Every goal is reached!");
    }
}

TEST_F(GoalsBannerTest, EachBannerClosesOnceAfterItsFigurePlayedOnce)
{
    auto level = levelWith({{TargetId::Red, 12}}, 0);
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "start" : "end");
        closes = 0;
        pro::Popup* banner = nullptr;
        if (atStart) {
            auto* start = LevelStartGoalsDialog::create();
            start->initWithLevel(level.get());
            banner = start;
        } else {
            auto* end = LevelEndGoalsDialog::create();
            end->initWithLevel(level.get());
            banner = end;
        }
        // Closing takes the banner off its parent; this reference keeps it alive so that its state
        // can still be read afterwards.
        eng::RefPtr<pro::Popup> keep(banner);
        show(banner);
        run(1.f);
        // About 1.5 s have passed when the closes are checked, short of the 2 s of "idle", so a
        // close counted by then would come from the key or the tap.
        back(); // neither the back key nor a touch closes it
        tap({360.f, 640.f});
        run(0.5f);
        EXPECT_EQ(closes, 0);
        EXPECT_FALSE(banner->isClosing());
        run(1.5f); // "idle" ran its 2 s: it slides out
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(lastReason, 0);
        EXPECT_EQ(banner->getParent(), nullptr);
        // Time enough for a second close, should the figure's end be reported again.
        run(3.f);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(GoalsBannerTest, FigureThatCannotPlayIdleClosesTheBannerOnceShown)
{
    auto level = levelWith({{TargetId::Red, 12}}, 0);
    eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/tests/play/fixtures");
    // Layouts cached under the normal asset root would otherwise be reused, and the layout that
    // must be missing below could still be found.
    eng::LayoutLoader::purgeCache();
    for (const char* figure : {"no_figure", "no_idle"}) {
        SCOPED_TRACE(figure);
        closes = 0;
        auto* banner = LevelStartGoalsDialog::create();
        // initWithLevel is bypassed so that the test can pass its own layout and figure names; the
        // mask has to be set up here instead.
        ASSERT_TRUE(banner->initWithMask(true, eng::Color4B(0, 0, 0, 190)));
        // build still returns a result when the figure cannot play, and no "spine" node is left in
        // the banner.
        ASSERT_NE(GoalsBanner::build(banner, "scene/BrokenBanner.csb", figure, *level), nullptr);
        EXPECT_EQ(find(banner, "spine"), nullptr);
        show(banner);
        // The close waits for the scene to run: straight after show() nothing has been counted,
        // and a second later exactly one close has.
        EXPECT_EQ(closes, 0) << "not before it is shown";
        run(1.f);
        EXPECT_EQ(closes, 1);
    }
    // A layout that cannot be read at all ends the same way.
    auto* missing = LevelEndGoalsDialog::create();
    // Init succeeds even without a layout, so the caller can show the banner as usual and still
    // gets the close it waits for.
    EXPECT_TRUE(missing->initWithLevel(level.get()));
    closes = 0;
    show(missing);
    run(1.f);
    EXPECT_EQ(closes, 1);
    // Keeps the fixture layouts from being served to later tests.
    eng::LayoutLoader::purgeCache();
}

TEST_F(GoalsBannerTest, IntroShowsTheStartBannerOnceAndPlayStartsWhenItCloses)
{
    // The level opens in its intro with the game paused; the banner's close is what lets play
    // begin.
    open(1);
    EXPECT_EQ(layer()->phase, MatchPhase::Intro);
    EXPECT_TRUE(GameState::_isPaused);
    run(0.6f); // one section: 0.5 s, then the banner
    auto* banner = shownDialog<LevelStartGoalsDialog>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(soundCount(43), 1);
    // The banner came up about 0.5 s in; 3 s more cover its 2 s figure, the slide out and the step
    // from ready to playing.
    run(3.f);
    EXPECT_EQ(shownDialog<LevelStartGoalsDialog>(), nullptr);
    EXPECT_EQ(layer()->phase, MatchPhase::Playing) << "ready once it closed, then the first step and play";
    EXPECT_FALSE(GameState::_isPaused) << "play may start";
    run(5.f);
    EXPECT_EQ(soundCount(43), 1) << "once";
}

} // namespace
