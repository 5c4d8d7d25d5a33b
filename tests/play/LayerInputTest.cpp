// Touches on the board layer: the swipe threshold, the direction of a swipe, the cell under a
// touch at the board's edges, arming and firing a special by taps, booster mode, and what makes
// the layer ignore a touch.

#include "board/BoardFixture.h"
#include "board/BoardObserver.h"
#include "board/SoundLog.h"

namespace {

using Code = eng::EventTouch::EventCode;

// The moves the layer took, as "from>to result".
class MoveLog : public BoardObserver {
public:
    // In an IntVec2 x is the row and y the column, so "1,1>1,2 3" is a swipe to the right that
    // ended with result 3.
    void onMove(const pro::IntVec2& from, const pro::IntVec2& to, int result) override
    {
        moves.push_back(std::to_string(from.x) + "," + std::to_string(from.y) + ">" + std::to_string(to.x) + "," +
                        std::to_string(to.y) + " " + std::to_string(result));
    }
    std::vector<std::string> moves;
};

using Moves = std::vector<std::string>;

// A goal the boards never meet: the level goes on.
const boardtest::LevelOptions kOpenGoal = boardtest::withGoal(TargetId::Special, 99);

// Keeps a log of the moves the layer reports, so that tests can check what a touch led to without
// following the animations.
class LayerInput : public BoardFixture {
protected:
    void start(std::initializer_list<const char*> rows)
    {
        // The observer is attached after build and before play, and touches begin only once the
        // board waits for the player. Tests may call this again for a fresh board, but the log
        // keeps its old moves until it is cleared.
        build(rows, kOpenGoal);
        layer->observer = &log;
        play();
        untilWaiting();
    }
    void TearDown() override
    {
        // The log belongs to the fixture, so the layer must let go of it before the base class
        // takes the board down. The layer is null if no board was built.
        if (layer)
            layer->observer = nullptr;
        BoardFixture::TearDown();
    }
    MoveLog log;
};

} // namespace

TEST_F(LayerInput, HalfACellOfTravelSwipesWhileTheFingerIsDown)
{
    // Swapping (1,1) with (1,2) lines up three yellows in column 2.
    start({"r g y b", "g y r g", "b r y r"});
    CandySprite* mover = piece(1, 1);
    touch(Code::BEGAN, screenAt(1, 1));
    touch(Code::MOVED, screenAt(1, 1, 0.49f, 0.f));
    EXPECT_EQ(piece(1, 1), mover) << "not yet";
    // The finger lifts at 0.49 of a cell, just under the threshold, so this counts as a tap.
    touch(Code::ENDED, screenAt(1, 1, 0.49f, 0.f));
    EXPECT_TRUE(log.moves.empty()) << "a short travel is a tap on a plain piece: nothing";

    touch(Code::BEGAN, screenAt(1, 1));
    touch(Code::MOVED, screenAt(1, 1, 0.5f, 0.f));
    EXPECT_EQ(log.moves, (Moves{"1,1>1,2 3"})) << "the swap goes before the finger lifts";
    // The grid already holds the piece in its new cell, although no frame has run since the touch.
    EXPECT_EQ(piece(1, 2), mover);
    touch(Code::ENDED, screenAt(1, 1, 0.5f, 0.f));
    EXPECT_EQ(log.moves.size(), 1u) << "lifting the finger adds nothing";
    EXPECT_TRUE(layer->moveMade);
    runUntilQuiet();
}

TEST_F(LayerInput, SwipeDirectionFavoursTheVerticalOnADiagonal)
{
    struct Case {
        float right, up;
        const char* move;
    };
    // Positive "up" leads to a smaller row. At 0.4 and 0.4 neither axis reaches half a cell, but
    // the distance is about 0.57, so it is a swipe, and the tie goes to the vertical. At 0.6 and
    // -0.59 the horizontal wins by 0.01.
    const Case cases[] = {
        {0.4f, 0.4f, "1,1>0,1"},   {0.4f, -0.4f, "1,1>2,1"}, {-0.6f, 0.1f, "1,1>1,0"},
        {0.6f, -0.59f, "1,1>1,2"}, {0.f, -0.5f, "1,1>2,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // Nothing lines up whichever way (1,1) goes: every swipe bumps.
        log.moves.clear();
        start({"r g b y y", "y p y r b", "b r g c c"});
        swipe(1, 1, c.right, c.up);
        EXPECT_EQ(log.moves, (Moves{std::string(c.move) + " 0"}));
        runUntilQuiet();
    }
}

TEST_F(LayerInput, CellUnderATouchAtTheEdges)
{
    struct Case {
        float right, up;
        int row, col; // -1: the touch is not taken
    };
    // A cell takes touches up to half a cell from its centre; past the board's top or left
    // edge the rounding toward zero keeps the first row or column one cell further.
    const Case cases[] = {
        {0.f, 0.f, 0, 0},     {0.49f, 0.f, 0, 0},  {0.5f, 0.f, 0, 1},    {0.f, -0.5f, 1, 0},
        {0.f, 0.99f, 0, 0},   {-0.99f, 0.f, 0, 0}, {0.f, 1.6f, -1, -1},  {-1.6f, 0.f, -1, -1},
        {2.49f, -2.49f, 2, 2}, {4.6f, 0.f, -1, -1}, {0.f, -2.6f, -1, -1},
    };
    start({"r g b y y", "y p y r b", "b r g c c"});
    // The expected cells fit adding 0.5 to the offset and cutting toward zero. 0.49 gives 0.99,
    // column 0; 0.5 gives 1, column 1; -0.99 gives -0.49, still column 0; -1.6 gives -1.1, which
    // is outside. To the right 4.6 gives 5, past the last column, 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << ", " << c.up);
        touch(Code::BEGAN, screenAt(0, 0, c.right, c.up));
        if (c.row < 0) {
            // Also shows that the touch of the case before was let go when it ended.
            EXPECT_EQ(layer->touchedCandy, nullptr);
        } else {
            EXPECT_EQ(layer->touchCell, (pro::IntVec2{c.row, c.col}));
            EXPECT_EQ(layer->touchedCandy, piece(c.row, c.col));
        }
        touch(Code::ENDED, screenAt(0, 0, c.right, c.up));
    }
    // Each touch ended where it began, on a plain piece or off the board, so none of them may
    // count as a move.
    EXPECT_TRUE(log.moves.empty());
    runUntilQuiet();
}

TEST_F(LayerInput, FirstTapArmsASpecialTheSecondFiresItAnotherPieceDisarms)
{
    start({"r g X y y", "y p y r b", "b r g c c"});
    CandySprite* bomb = piece(0, 2);
    tapCell(0, 2);
    EXPECT_EQ(layer->tappedCandy, bomb);
    EXPECT_TRUE(log.moves.empty());
    // Disarming means the next tap on the bomb only arms it again; it takes two taps in a row to
    // fire.
    tapCell(1, 1); // a plain piece disarms
    EXPECT_EQ(layer->tappedCandy, nullptr);
    tapCell(0, 2);
    EXPECT_TRUE(log.moves.empty()) << "armed again, not fired";
    // Created just before the firing tap, so the sounds of arming and of the board settling are
    // not in it.
    boardtest::SoundLog sounds;
    tapCell(0, 2);
    // Firing by tap is reported as a move from the cell to itself, with result 1, and it sets
    // moveMade as a swap does.
    EXPECT_EQ(log.moves, (Moves{"0,2>0,2 1"}));
    EXPECT_EQ(sounds.played(), (std::vector<int>{46}));
    EXPECT_TRUE(layer->moveMade);
    EXPECT_EQ(layer->tappedCandy, nullptr);
    runUntilQuiet();
    EXPECT_NE(piece(0, 2), bomb);
}

TEST_F(LayerInput, SwapSoundsByResult)
{
    struct Case {
        std::vector<std::string> board;
        int row, col;
        float right, up;
        int result, sound;
    };
    // In order: three yellows in column 2, four yellows in column 1, a swap that lines up nothing,
    // and a swap with the piece marked +t1, which is refused with -1.
    const Case cases[] = {
        {{"r g y b", "g y r g", "b r y r"}, 1, 1, 0.6f, 0.f, 3, 45},
        {{"r y g b", "g b y r", "c y p c", "b y r g"}, 1, 1, 0.6f, 0.f, 4, 46},
        {{"r g b y y", "y p y r b", "b r g c c"}, 1, 1, 0.6f, 0.f, 0, 48},
        {{"r g b y y", "y p+t1 y r b", "b r g c c"}, 1, 0, 0.6f, 0.f, -1, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        log.moves.clear();
        build(c.board, kOpenGoal);
        layer->observer = &log;
        play();
        untilWaiting();
        // Starts recording once the board waits, so the swipe's own sound is the only one
        // expected.
        boardtest::SoundLog sounds;
        swipe(c.row, c.col, c.right, c.up);
        ASSERT_EQ(log.moves.size(), 1u);
        // The result is the part of the log entry after its only space.
        EXPECT_EQ(log.moves[0].substr(log.moves[0].find(' ') + 1), std::to_string(c.result));
        EXPECT_EQ(sounds.played(), (std::vector<int>{c.sound}));
        // Only results above zero use the turn; a bump (0) and a refusal (-1) leave the player
        // free to swipe again.
        EXPECT_EQ(layer->moveMade, c.result > 0);
        runUntilQuiet();
    }
}

TEST_F(LayerInput, BoosterModeHandsTheTappedPieceToTheScene)
{
    start({"r g X y y", "y p+i1 y r b", "b B g c c"});
    layer->boosterSelectMode = true;
    // In this mode each tap goes to the host in the order made, whatever stands on the cell: an
    // iced piece, a blocker, a special.
    tapCell(1, 1); // under ice: still explodable
    tapCell(2, 1); // a blocker can be hit too
    tapCell(0, 2);
    ASSERT_EQ(host.selected.size(), 3u);
    EXPECT_EQ(host.selected[0], piece(1, 1));
    EXPECT_EQ(host.selected[2], piece(0, 2));
    EXPECT_EQ(layer->touchedCandy, nullptr);
    EXPECT_EQ(layer->tappedCandy, nullptr) << "booster taps arm nothing";
    // The number of selected pieces is checked before this swipe; here only the absence of a swap
    // matters.
    swipe(1, 0, 0.6f, 0.f);
    EXPECT_TRUE(log.moves.empty()) << "no swap while a booster is armed";
    layer->boosterSelectMode = false;
    runUntilQuiet();
}

TEST_F(LayerInput, TouchesWaitForTheTurnGoalFlightsAndMovesLeft)
{
    struct Case {
        const char* what;
        std::function<void(bool)> hold;
    };
    // Each hold must undo itself completely, or the next case would pass because of the previous
    // one. The counters go up and down by one; the move count returns to 20 and the phase to
    // Playing. The lambdas read the board, level and layer through the fixture when called, so
    // they can be written before start() builds them.
    const Case cases[] = {
        {"paused", [](bool on) { GameState::_isPaused = on; }},
        {"board busy", [this](bool on) { board->busyCount += on ? 1 : -1; }},
        {"goal pieces in flight", [this](bool on) { board->pendingCollect += on ? 1 : -1; }},
        {"turn not over", [this](bool on) { layer->moveMade = on; }},
        {"no move left", [this](bool on) { level->remain = on ? 0 : 20; }},
        {"not playing", [this](bool on) { layer->phase = on ? MatchPhase::Ready : MatchPhase::Playing; }},
    };
    start({"r g y b", "g y r g", "b r y r"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold(true);
        touch(Code::BEGAN, screenAt(1, 1));
        // The touch is dropped at its beginning, so nothing is left over to act on once the hold
        // ends.
        EXPECT_EQ(layer->touchedCandy, nullptr);
        touch(Code::ENDED, screenAt(1, 1));
        c.hold(false);
    }
    // The same board takes a swipe at once, which shows that the holds, and not the board or the
    // position, kept the touches out.
    swipe(1, 1, 0.6f, 0.f);
    EXPECT_EQ(log.moves, (Moves{"1,1>1,2 3"}));
    runUntilQuiet();
}
