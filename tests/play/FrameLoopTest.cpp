// The board layer's frame loop: the start of play, the order of the board's work in a frame,
// the end checks on a quiet board, the turn's end over two quiet frames, the loss, the start
// items and tutorial steps, the difficulty help of a start, and the move to the next section.

#include "PlayRecorder.h"
#include "board/BoardFixture.h"
#include "board/SoundLog.h"
#include "model/GameController.h"

namespace {

using boardtest::LevelOptions;
using playtest::PlayEvent;

// A goal the boards never meet: the level goes on.
LevelOptions openGoal(int moves = 20)
{
    LevelOptions o = boardtest::withGoal(TargetId::Special, 99);
    o.moves = moves;
    return o;
}

class FrameLoop : public BoardFixture {
protected:
    void TearDown() override
    {
        if (layer)
            layer->observer = nullptr;
        BoardFixture::TearDown();
    }
    void record() { layer->observer = &recorder; }
    // Frames until `done` holds (at most `seconds`); answers how many ran.
    template <class Done>
    int stepUntil(Done&& done, float seconds = 10.f)
    {
        const int most = static_cast<int>(seconds * 60.f);
        int n = 0;
        while (n < most && !done()) {
            step();
            ++n;
        }
        return n;
    }
    playtest::PlayRecorder recorder;
};

} // namespace

TEST_F(FrameLoop, StartPansShowsTheBannerThenPlays)
{
    LevelOptions o = openGoal();
    o.windows = {{0, 0, 3, 4}, {3, 0, 3, 4}};
    build({"r g b y", "g b y r", "b y r g", "y r g b", "r g b y", "g b y r"}, o);
    boardtest::SoundLog sounds;
    layer->startLevel(nullptr);
    EXPECT_EQ(layer->phase, MatchPhase::Intro);
    step();
    // Two sections: the pan starts on the last one, waits 1 s, goes up to the first and stops.
    EXPECT_EQ(layer->boardRoot->getPosition(), -layer->getBoardCenterPos(layer->boards[1]));
    EXPECT_TRUE(layer->getCandy(3, 0)->isVisible()) << "the other section is shown for the pan";
    const float pan = (layer->getBoardCenterPos(layer->boards[0]) - layer->getBoardCenterPos(layer->boards[1])).length() /
                      720.f;
    run(1.f + pan + 0.4f);
    EXPECT_EQ(host.startBanners, 0);
    run(0.2f);
    EXPECT_EQ(host.startBanners, 1);
    EXPECT_EQ(sounds.count(43), 1);
    EXPECT_EQ(layer->boardRoot->getPosition(), -layer->getBoardCenterPos(layer->boards[0]));
    EXPECT_FALSE(layer->getCandy(3, 0)->isVisible()) << "hidden once the pan is over";
    step(2);
    EXPECT_EQ(layer->phase, MatchPhase::Playing);
    runUntilQuiet();
}

TEST_F(FrameLoop, MatchesGoFirstThenFallsThenExits)
{
    build({"r g r b", "g r y g", "b y g y+d"}, openGoal());
    play();
    untilWaiting();
    // While the loop is held, three kinds of work are laid out at once: a line of three reds in
    // column 2, an empty cell at (1,0) and a drop on the exit at (2,3).
    GameState::_isPaused = true;
    piece(1, 2)->changeCandyColor(CandyColor::Red);
    piece(2, 2)->changeCandyColor(CandyColor::Red);
    piece(1, 0)->destroyImmediately(true, false);
    piece(2, 3)->destroyImmediately(true, false);
    CandySprite* drop = layer->addNewCandy(2, 3, {CandyType::Drop, 0, 0, 0}, board);
    record();
    GameState::_isPaused = false;

    step();
    ASSERT_EQ(recorder.of(PlayEvent::Kind::Hit).size(), 3u) << "the line goes in the first frame";
    EXPECT_EQ(piece(1, 0), nullptr) << "nothing falls while something explodes";
    long filled = -1, collected = -1;
    for (int i = 0; i < 240 && collected < 0; ++i) {
        step();
        if (filled < 0 && piece(1, 0))
            filled = playtest::PlayRecorder::now();
        if (piece(2, 3) != drop)
            collected = playtest::PlayRecorder::now();
    }
    EXPECT_GT(filled, 0);
    EXPECT_GT(collected, filled) << "the drop leaves on a frame where nothing new falls";
    runUntilQuiet();
}

TEST_F(FrameLoop, WinIsCheckedOnlyOnAQuietBoardAndCountsTheWinningMove)
{
    LevelOptions o = boardtest::withGoal(TargetId::Red, 3);
    o.moves = 10;
    build({"r g r b", "g r y g", "b y g y"}, o);
    play();
    untilWaiting();
    swipe(1, 1, 0.f, 0.6f); // the red at (1,1) goes up: three reds in row 0
    ASSERT_TRUE(layer->moveMade);
    int checked = 0;
    stepUntil([&] {
        if (host.endBanners > 0)
            return true;
        // Until the banner, the goal pieces fly or something moves.
        checked += board->pendingCollect > 0 || !board->checkQuiet() ? 1 : 0;
        return false;
    });
    ASSERT_EQ(host.endBanners, 1);
    EXPECT_GT(checked, 30) << "the goal pieces take their time";
    EXPECT_EQ(board->pendingCollect, 0);
    EXPECT_TRUE(board->checkQuiet());
    EXPECT_EQ(level->remain, 9) << "the winning move is counted although its turn never ends";
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_EQ(layer->phase, MatchPhase::Bonus);
    runUntilQuiet();
}

TEST_F(FrameLoop, TurnEndsOverTwoQuietFrames)
{
    build({"Tr3 g b y", "g y g g", "b r y r"}, openGoal(10));
    play();
    untilWaiting();
    swipe(0, 2, 0.f, -0.6f); // (0,2) and (1,2) trade: no line, a bump
    EXPECT_FALSE(layer->moveMade) << "a bump is no move";
    untilWaiting();
    swipe(1, 1, 0.f, 0.6f); // the green of (0,1) comes down: four greens in row 1
    ASSERT_TRUE(layer->moveMade);
    CandySprite* bomb = piece(0, 0);
    long ticked = -1, turned = -1;
    stepUntil([&] {
        if (ticked < 0 && bomb->kind.value == 2) {
            ticked = playtest::PlayRecorder::now();
            EXPECT_EQ(level->remain, 10) << "the first quiet frame ticks, the move is not taken yet";
            EXPECT_TRUE(board->checkQuiet());
        }
        if (turned < 0 && level->remain == 9)
            turned = playtest::PlayRecorder::now();
        return turned >= 0;
    });
    EXPECT_EQ(turned, ticked + 1);
    EXPECT_EQ(layer->turnIndex, 1);
    EXPECT_FALSE(layer->moveMade);
    runUntilQuiet();
}

TEST_F(FrameLoop, LevelLostWhenTheMovesRunOut)
{
    build({"r g b y", "g y g g", "b r y r"}, openGoal(1));
    play();
    untilWaiting();
    swipe(1, 1, 0.f, 0.6f);
    ASSERT_TRUE(layer->moveMade);
    stepUntil([&] { return host.failures > 0; });
    EXPECT_EQ(host.failures, 1);
    EXPECT_EQ(level->remain, 0);
    run(2.f);
    EXPECT_EQ(host.failures, 1) << "asked once";
    runUntilQuiet();
}

TEST_F(FrameLoop, LostLevelWithMovesLeftRunsNoBonus)
{
    build({"r g b y", "g y g g", "b r y r"}, openGoal(10));
    play();
    untilWaiting();
    record();
    level->failed = true; // as a timebomb's bang leaves it
    step();
    ASSERT_EQ(host.failures, 1);
    EXPECT_TRUE(GameState::_isEnded) << "the stand-in scene gives the level up";
    run(3.f);
    EXPECT_EQ(level->remain, 10) << "no move turns into a special";
    EXPECT_EQ(host.bonusStarts, 0);
    EXPECT_TRUE(recorder.of(PlayEvent::Kind::Make).empty());
    EXPECT_FALSE(GameState::_isBonusTime);
    runUntilQuiet();
}

TEST_F(FrameLoop, StartItemsWaitForTheTutorialSteps)
{
    struct Case {
        const char* tutorials;
        bool planeAtStart;
    };
    const Case cases[] = {
        {"[]", true},
        {"[{\"num\":[0,1],\"key\":\"Hello\",\"hand_cell\":0,\"hand_dir\":-1}]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorials);
        LevelOptions o = openGoal();
        o.tutorials = c.tutorials;
        build({"r g b y", "g r y g", "b y r y", "y b g r"}, o);
        level->winStreakStep = 1; // a free plane at the start
        host.tutorialSteps.clear();
        play();
        untilWaiting();
        run(1.f);
        auto planes = [this] { return boardtest::countOf(mainRows(), "F"); };
        EXPECT_EQ(planes(), c.planeAtStart ? 1 : 0);
        EXPECT_EQ(host.tutorialSteps.size(), c.planeAtStart ? 0u : 1u);
        if (!c.planeAtStart) {
            // Once the steps are over (the next turn), the items come.
            swipe(1, 2, 0.f, -0.6f);
            untilWaiting();
            run(1.f);
            EXPECT_EQ(planes(), 1);
            EXPECT_EQ(host.closedSteps, 1) << "the move closes the step on screen";
        }
        runUntilQuiet();
    }
}

TEST_F(FrameLoop, InitialHelpRearrangesTheFirstSectionOnceItIsInPlay)
{
    GameController* help = GameController::getInstance();
    const int saved = help->initialHelp;
    std::vector<std::string> rows(9, "? ? ? ? ? ? ? ? ?");
    build(rows, openGoal());
    help->initialHelp = 2;
    play();
    EXPECT_EQ(help->initialHelp, 0) << "the help was laid out and spent";
    bool fresh = false;
    forEachPiece([&fresh](CandySprite* p) { fresh = fresh || p->freshRandom; });
    EXPECT_FALSE(fresh);
    help->initialHelp = saved;
    runUntilQuiet();
}

TEST_F(FrameLoop, SectionWithNothingLeftHandsOverToTheNext)
{
    LevelOptions o = boardtest::withGoal(TargetId::Blocker, 2);
    o.windows = {{0, 0, 3, 4}, {0, 4, 3, 4}};
    build({"r g b y r B g b", "g b y r y g b g", "b y r g b y r y"}, o);
    play();
    // The first section holds no blocker: at its first quiet frame the change begins.
    step(2);
    Board* first = layer->boards[0];
    Board* second = layer->boards[1];
    EXPECT_GT(first->busyCount, 0);
    const float pan = (layer->getBoardCenterPos(second) - layer->getBoardCenterPos(first)).length() / 1080.f;
    run(1.f + pan + 0.9f);
    EXPECT_EQ(layer->board, first) << "the old section stays current until the pan has settled";
    run(0.2f);
    ASSERT_EQ(layer->board, second);
    EXPECT_EQ(layer->boardIndex, 1);
    EXPECT_TRUE(second->active);
    EXPECT_FALSE(first->active);
    EXPECT_EQ(layer->boardRoot->getPosition(), -layer->getBoardCenterPos(second));
    board = second;
    untilWaiting();
    runUntilQuiet();
}

TEST_F(FrameLoop, IdleBoardHintsAfterThreeSecondsAndShufflesWhenNoMoveIsLeft)
{
    build({"r g r b", "g r y g", "b y g y"}, openGoal());
    play();
    untilWaiting();
    run(2.9f);
    EXPECT_FALSE(board->hintsShown);
    run(0.2f);
    EXPECT_TRUE(board->hintsShown);
    runUntilQuiet();

    // Nothing can be moved into a line: the board shuffles.
    build({"r g b", "y r g", "b y r"}, openGoal());
    play();
    const int busy = stepUntil([this] { return board->busyCount > 0; }, 1.f);
    EXPECT_LT(busy, 60) << "the shuffle holds the board";
    EXPECT_EQ(layer->staticEffectLayer->getChildrenCount(), 1u) << "the no-moves notice";
    runUntilQuiet();
}
