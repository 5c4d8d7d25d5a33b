// Tutorial steps over the level scene: holes, outline, hand and text box built from the step;
// which touches reach the board; skipping; the step on screen.

#include "LevelSceneFixture.h"
#include "play/TutorialDialog.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

#include <map>
#include <string>
#include <vector>

namespace {

using playtest::LevelSceneFixture;

// The level file of a 5 by 5 board with the given tutorial steps (the "tutorials" array).
std::string levelWithSteps(const std::string& steps)
{
    std::string text, error;
    // A goal the test never meets: the level goes on.
    EXPECT_TRUE(boardtest::levelText({"? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?"},
                                     boardtest::withGoal(TargetId::Special, 99), text, error))
        << error;
    const std::string empty = "\"tutorials\":[]";
    text.replace(text.find(empty), empty.size(), "\"tutorials\":[" + steps + "]");
    return text;
}

class TutorialDialogTest : public LevelSceneFixture {
protected:
    void TearDown() override
    {
        if (probe)
            eng::Director::getInstance()->getEventDispatcher()->removeEventListener(probe);
        LevelSceneFixture::TearDown();
    }

    // The step of turn `turn` as the board layer shows it, just appeared. The step the layer's
    // loop showed for its turn makes way for it.
    TutorialDialog* showStep(int turn = 0)
    {
        playScene->closeTutorialStep();
        step();
        layer()->turnIndex = turn;
        layer()->showTutorial();
        step();
        return TutorialManager::_curDlg;
    }
    // A listener below every dialog, where the board's touches go: it counts what reaches it.
    void listenBelow()
    {
        probe = eng::EventListenerTouchOneByOne::create();
        probe->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++reached;
            return false;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(probe, 1);
    }
    // The outline pieces shown, by the piece's name ("straight", "up", "down"), over every side.
    static std::map<std::string, int> outlinePieces(TutorialDialog* dialog)
    {
        std::map<std::string, int> count;
        for (const auto& child : dialog->getChildren()) {
            const std::string& name = child->getName();
            if (name != "tutorial_line" && name != "tutorial_line_v")
                continue;
            for (const auto& piece : child->getChildByName("root")->getChildren())
                if (piece->isVisible() && piece->getName() != "line")
                    ++count[piece->getName()];
        }
        return count;
    }

    eng::EventListenerTouchOneByOne* probe = nullptr;
    int reached = 0;
};

TEST_F(TutorialDialogTest, FirstStepOfLevelOneHighlightsRowOneWithTheSwipeLeft)
{
    open(1);
    passIntro();
    TutorialDialog* dialog = showStep();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->info->cells.count, 4);
    EXPECT_EQ(dialog->holes.count, 4) << "mode 1: the holes let touches through";
    // A row of four: top and bottom sides, the two ends; the corners of the ends are outer ones.
    EXPECT_EQ(outlinePieces(dialog), (std::map<std::string, int>{{"down", 4}, {"straight", 6}}));
    eng::Node* hand = find(dialog, "TutorialHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), layer()->getCellWorldPos({1, 4}));
    eng::Node* finger = hand->getChildByName("img_hand");
    const float startX = finger->getPositionX();
    run(0.6f);
    EXPECT_LT(finger->getPositionX(), startX - 40.f) << "the hand swipes left";
    eng::Node* box = find(dialog, "label_bg");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(textOf(dialog->label), "Swap two neighbouring pieces\r\nto line up three of a colour!");
    EXPECT_FALSE(find(dialog, "img_continue")->isVisible()) << "only a step any touch closes says so";

    // A touch off the holes reaches nothing; one on a hole reaches the board below.
    listenBelow();
    tap(layer()->getCellWorldPos({3, 3}));
    EXPECT_EQ(reached, 0);
    tap(layer()->getCellWorldPos({1, 2}));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(TutorialManager::_curDlg, dialog) << "the move closes it, not the touch";
}

TEST_F(TutorialDialogTest, OutlineOfAnLTurnsInwardOnceAndOutwardAtTheCorners)
{
    // (0,0), (1,0), (2,0) down the left and (2,1) beside the last.
    openText(levelWithSteps(R"({"num":[1,1,0,0,1,0,2,0,2,1],"key":"L","hand_cell":-1,"hand_dir":0})"));
    passIntro();
    const pro::List<pro::IntVec2>& cells = level()->getTutorialInfo(0)->cells;
    using D = pro::Direction8;
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(cells, {2, 0}), D::UP | D::RIGHT);
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(cells, {1, 0}), D::UP | D::DOWN | D::DOWN_RIGHT);
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(cells, {2, 1}), D::LEFT | D::UP_LEFT);

    TutorialDialog* dialog = showStep();
    ASSERT_NE(dialog, nullptr);
    // Ten sides: five outer corners, the one inner corner, four straight joins.
    EXPECT_EQ(outlinePieces(dialog), (std::map<std::string, int>{{"down", 5}, {"straight", 4}, {"up", 1}}));
    // The inner corner ends the right side of (1,0), where the outline turns into (2,1)'s top.
    int inner = 0;
    for (const auto& child : dialog->getChildren()) {
        eng::Node* up = child->getName() == "tutorial_line_v" ? child->getChildByName("root")->getChildByName("up")
                                                              : nullptr;
        if (up && up->isVisible()) {
            ++inner;
            EXPECT_EQ(child->getPosition(), layer()->getCellWorldPos({1, 0}));
            EXPECT_FLOAT_EQ(child->getRotation(), 0.f);
        }
    }
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(find(dialog, "TutorialHand"), nullptr) << "hand cell -1: no hand";
}

TEST_F(TutorialDialogTest, HandOutsideTheCellsAndAnEmptyTextShowNothing)
{
    openText(levelWithSteps(R"({"num":[1,1,0,0,0,1],"key":"","hand_cell":2,"hand_dir":3})"));
    passIntro();
    TutorialDialog* dialog = showStep();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find(dialog, "TutorialHand"), nullptr);
    EXPECT_EQ(dialog->label, nullptr);
    EXPECT_FALSE(find(dialog, "label_bg")->isVisible()) << "no text box, no skip button";
    dialog->onLanguageChanged(); // nothing to fill
}

TEST_F(TutorialDialogTest, StepOfModeZeroClosesAtTheFirstTouchAndKeepsIt)
{
    open(1);
    passIntro();
    TutorialDialog* dialog = showStep(1); // "Collect the red pieces": any touch closes it
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(find(dialog, "img_continue")->isVisible());
    EXPECT_EQ(find(dialog, "TutorialHand"), nullptr) << "its hand cell lies outside its (empty) cells";
    int closes = 0;
    dialog->closeCallbacks.push_back([&](int reason) {
        ++closes;
        EXPECT_EQ(reason, 0);
    });
    listenBelow();
    tap(layer()->getCellWorldPos({2, 2}));
    EXPECT_EQ(reached, 0) << "the touch that closes the step does not reach the board";
    tap(layer()->getCellWorldPos({2, 2}));
    step(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
    EXPECT_EQ(level()->tutorials.size(), 2u) << "a closed step drops nothing";
}

TEST_F(TutorialDialogTest, BackOrSkipDropsEveryLaterStep)
{
    for (const bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "back key" : "skip button");
        auto* levels = pro::LevelManager::getInstance();
        delete levels->currentLevel; // a new level object: its steps come back
        levels->currentLevel = nullptr;
        open(1);
        passIntro();
        TutorialDialog* dialog = showStep();
        ASSERT_NE(dialog, nullptr);
        if (byBack)
            back();
        else
            tapNode(findWidget(dialog, "btn_skip"));
        EXPECT_TRUE(level()->tutorials.empty());
        EXPECT_EQ(dialog->info, nullptr) << "the step went with the list";
        dialog->onLanguageChanged();
        back(); // a second skip while it closes
        step(2);
        EXPECT_EQ(TutorialManager::_curDlg, nullptr);
        layer()->turnIndex = 1;
        layer()->showTutorial();
        step();
        EXPECT_EQ(TutorialManager::_curDlg, nullptr) << "no step left to show";
        scene->removeAllChildren();
    }
}

TEST_F(TutorialDialogTest, StepThatGoesWithItsSceneIsForgotten)
{
    open(1);
    passIntro();
    ASSERT_NE(showStep(), nullptr);
    scene->removeAllChildren();
    playScene = nullptr;
    step();
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
}

} // namespace
