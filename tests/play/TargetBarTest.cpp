// The goal bar: the score bar and its stars, the moves counted one by one, the goal panels, the
// friend's charge and its animations.

#include "play/TargetBar.h"

#include "board/BoardFixture.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "support/GameFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The goal bar over the level scene's own bars, on the running scene, for a level of one row.
class TargetBarTest : public fwtest::GameFixture {
protected:
    void bind(const boardtest::LevelOptions& options = {}, int friendIndex = 0)
    {
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({"r g b y"}, options, text, error)) << error;
        const std::string friendKey = "\"friend\":0";
        text.replace(text.find(friendKey), friendKey.size(), "\"friend\":" + std::to_string(friendIndex));
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithText(1, text, "goal bar test"));
        level->reset();
        root = eng::LayoutLoader::createNode("scene/GameScene.csb");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        top = root->getChildByName("top_bar");
        bottom = root->getChildByName("bottom_bar");
        ASSERT_TRUE(bar.initWithLevel(level.get(), top, bottom));
        step();
    }
    float percent() const { return bar.scoreBar->getPercent(); }
    std::vector<bool> starsShown() const
    {
        return {bar.stars[0]->isVisible(), bar.stars[1]->isVisible(), bar.stars[2]->isVisible()};
    }

    std::unique_ptr<Level> level;
    eng::Node* root = nullptr;
    eng::Node* top = nullptr;
    eng::Node* bottom = nullptr;
    TargetBar bar;
};

TEST_F(TargetBarTest, ScoreBarAndStarsFollowTheThresholds)
{
    bind(); // stars at 1000, 2000 and 3000
    struct Case {
        int score;
        float percent;
        std::vector<bool> stars;
        const char* label;
    };
    const Case cases[] = {
        {0, 0.f, {false, false, false}, "0"},
        {1000, 45.f, {false, false, false}, "1,000"},
        {1001, 45.022f, {true, false, false}, "1,001"},
        {1500, 56.f, {true, false, false}, "1,500"},
        {2000, 67.f, {true, false, false}, "2,000"},
        {3000, 85.f, {true, true, false}, "3,000"},
        {4500, 100.f, {true, true, true}, "4,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        bar.updateScore(c.score);
        EXPECT_NEAR(percent(), c.percent, 0.01f);
        EXPECT_EQ(starsShown(), c.stars);
        EXPECT_EQ(textOf(bar.scoreLabel), c.label);
    }
    // Past the third star the bar keeps the third stretch's rate; the widget shows it full.
    EXPECT_FLOAT_EQ(bar.getScorePercent(4500), 112.f);
    EXPECT_EQ(bar.starsShown, 3);

    // A star is shown once and only after the one before it: a score that jumps past all three
    // at once shows them in order.
    bind();
    bar.updateScore(9000);
    EXPECT_EQ(starsShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(TargetBarTest, StarScoresOfZeroDivideByOne)
{
    bind();
    bar.starScore1 = bar.starSpan2 = bar.starSpan3 = 0;
    bar.updateScore(0);
    EXPECT_FLOAT_EQ(percent(), 0.f);
    EXPECT_EQ(starsShown(), (std::vector<bool>{false, false, false}));
    bar.updateScore(1);
    EXPECT_FLOAT_EQ(bar.getScorePercent(1), 103.f);
    EXPECT_EQ(starsShown(), (std::vector<bool>{true, true, true}));
    // Falling scores (a broken file) neither crash nor go below zero at the start.
    bar.starScore1 = 500, bar.starSpan2 = -200, bar.starSpan3 = -100;
    EXPECT_FLOAT_EQ(bar.getScorePercent(0), 0.f);
    EXPECT_TRUE(std::isfinite(bar.getScorePercent(700)));
}

TEST_F(TargetBarTest, MovesCountOneByOneWithAPopEach)
{
    bind(); // 20 moves
    EXPECT_EQ(textOf(bar.movesLabel), "20");
    level->remain = 15;
    bar.updateMoveTime();
    bar.updateMoveTime(); // a second call while popping changes nothing
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        const std::string now = textOf(bar.movesLabel);
        if (now != (shown.empty() ? "20" : shown.back()))
            shown.push_back(now);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"19", "18", "17", "16", "15"}));
    EXPECT_EQ(bar.shownMoves, 15);
    EXPECT_NEAR(bar.movesLabel->getScaleX(), 1.f, 1e-4f);
    EXPECT_EQ(bar.movesLabel->getActionByTag(TargetBar::kMovePopTag), nullptr);

    level->remain = 17; // back up, and at once
    bar.updateMove();
    EXPECT_EQ(textOf(bar.movesLabel), "17");
}

TEST_F(TargetBarTest, OneGoalUsesTheMiddlePanelTwoGoalsTheOuterOnes)
{
    boardtest::LevelOptions one = boardtest::withGoal(TargetId::Red, 12);
    bind(one);
    EXPECT_TRUE(find(top, "target0")->isVisible());
    EXPECT_FALSE(find(top, "target1")->isVisible());
    EXPECT_EQ(textOf(bar.targetCounts[0]), "12");
    EXPECT_EQ(bar.targetNodes[1], nullptr);

    boardtest::LevelOptions two = boardtest::withGoal(TargetId::Red, 12);
    two.goals.push_back({TargetId::Blue, 7});
    root->removeFromParent();
    bind(two);
    EXPECT_FALSE(find(top, "target0")->isVisible());
    EXPECT_TRUE(find(top, "target1")->isVisible());
    EXPECT_TRUE(find(top, "target2")->isVisible());
    EXPECT_EQ(textOf(bar.targetCounts[1]), "7");

    // A count that reaches zero shows the check instead.
    bar.updateTarget(1, 3);
    EXPECT_EQ(textOf(bar.targetCounts[1]), "3");
    EXPECT_FALSE(bar.targetChecks[1]->isVisible());
    bar.updateTarget(1, 0);
    EXPECT_FALSE(bar.targetCounts[1]->isVisible());
    EXPECT_TRUE(bar.targetChecks[1]->isVisible());
    bar.updateTarget(5, 0); // no such goal
    run(0.5f);
}

TEST_F(TargetBarTest, FriendChargesTowardItsShot)
{
    bind({}, 1); // the giraffe: 12 red pieces
    ASSERT_NE(bar.animal.anim, nullptr);
    ASSERT_EQ(level->friendChargeNeeded, 12);
    EXPECT_EQ(textOf(bar.friendLabel), "0/12");
    EXPECT_EQ(bar.animal.currentAnim, FriendAnimType::Standby) << "stands by once its bar has entered";

    struct Case {
        int charge;
        const char* label;
        float percent;
        FriendAnimType anim;
    };
    const Case cases[] = {
        {8, "8/12", 66.667f, FriendAnimType::Standby},
        {9, "9/12", 75.f, FriendAnimType::Charge1},
        {12, "12/12", 100.f, FriendAnimType::Charge1},
        {15, "12/12", 100.f, FriendAnimType::Charge1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        level->onFriendChargeChanged(c.charge);
        EXPECT_EQ(textOf(bar.friendLabel), c.label);
        EXPECT_NEAR(bar.friendBar->getPercent(), c.percent, 0.01f);
        EXPECT_EQ(bar.animal.currentAnim, c.anim);
    }
    run(1.f); // charge_1 played once, then charge_2 loops
    EXPECT_EQ(bar.animal.currentAnim, FriendAnimType::Charge2);

    // The shot: done at its end, then the standby loop again.
    int done = 0;
    bar.playFriendAnimation(FriendAnimType::Shooting, [&] { ++done; });
    EXPECT_EQ(bar.animal.currentAnim, FriendAnimType::Shooting);
    run(1.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bar.animal.currentAnim, FriendAnimType::Standby);
    run(3.f);
    EXPECT_EQ(done, 1);

    // A charge back to 0 shows the friend's colour again.
    level->onFriendChargeChanged(0);
    EXPECT_EQ(textOf(bar.friendLabel), "0/12");
}

TEST_F(TargetBarTest, FriendThatCannotPlayIsDoneAtOnce)
{
    bind();
    int done = 0;
    bar.playFriendAnimation(FriendAnimType::None, [&] { ++done; });
    EXPECT_EQ(done, 1) << "an animation the figure lacks";
    bar.animal.detach();
    bar.playFriendAnimation(FriendAnimType::Shooting, [&] { ++done; });
    EXPECT_EQ(done, 2) << "no figure at all";
    EXPECT_EQ(bar.getFriendRoot(), nullptr);
    level->onFriendChargeChanged(9); // no figure to play its charge: nothing breaks
}

} // namespace
