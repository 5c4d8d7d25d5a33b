// Move search and hints: the ranking order, the five slots of every cell, the hinted pieces of
// the best move (also when it is a move to the left or upwards), the dead board, the pulse and
// the tutorial's hint and check.

#include <random>

#include "board/BoardFixture.h"
#include "board/BoardRanking.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"

namespace {

using D = pro::Direction;

// The ranking as the board defines it, done literally.
std::vector<int> exchangeRanks(const std::vector<int>& values)
{
    std::vector<int> ranks(values.size());
    for (size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = static_cast<int>(i);
    for (size_t j = 0; j < ranks.size(); ++j)
        for (size_t k = j + 1; k < ranks.size(); ++k)
            if (values[ranks[j]] < values[ranks[k]])
                std::swap(ranks[j], ranks[k]);
    return ranks;
}

std::string positions(const pro::List<CandySprite*>& pieces)
{
    std::string s;
    for (const CandySprite* p : pieces)
        s += "(" + std::to_string(p->pos.x) + "," + std::to_string(p->pos.y) + ")";
    return s;
}

// A level text with one tutorial step at turn 0: its mode and cells (row, column pairs).
std::string withTutorial(const std::vector<const char*>& rows, int mode, const std::vector<int>& cells)
{
    std::string text, error;
    EXPECT_TRUE(boardtest::levelText({rows.begin(), rows.end()}, {}, text, error)) << error;
    std::string num = std::to_string(mode) + ",1";
    for (int v : cells)
        num += "," + std::to_string(v);
    const std::string empty = "\"tutorials\":[]";
    text.replace(text.find(empty), empty.size(), "\"tutorials\":[{\"num\":[" + num + "],\"key\":\"try\"}]");
    return text;
}

} // namespace

TEST(BoardRanking, OrdersLikeTheExchangeItIsDefinedBy)
{
    std::mt19937 random(7);
    const int sizes[] = {0, 1, 2, 5, 90, 180, 449, 450};
    for (int n : sizes) {
        for (int spread : {2, 4, 12, 70, 100000}) { // few levels, many levels, beyond the fast walk
            SCOPED_TRACE(testing::Message() << n << " values, spread " << spread);
            std::vector<int> values(static_cast<size_t>(n));
            std::uniform_int_distribution<int> pick(-1, spread - 2);
            for (int& v : values)
                v = pick(random);
            std::vector<int> ranks(values.size() + 1, -7);
            rankByExchange(values.data(), ranks.data(), n);
            ranks.pop_back();
            EXPECT_EQ(ranks, exchangeRanks(values));
        }
    }
}

TEST_F(BoardFixture, SearchFillsFiveSlotsForEveryCell)
{
    build({"r r X r", "g b # b"});
    const int n = board->getSwapPossibilities(g_scoreList, g_rankList);
    ASSERT_EQ(n, 5 * 2 * 4);
    auto slot = [](int row, int col, int s) { return g_scoreList[5 * (row * 4 + col) + s]; };
    // Slots: right, down, tap, left, up.
    EXPECT_EQ(slot(0, 2, 0), 1); // the bomb moved fires
    EXPECT_EQ(slot(0, 2, 2), 1); // and may be tapped
    EXPECT_EQ(slot(0, 3, 3), 3); // the red moved onto it makes the row
    EXPECT_EQ(slot(0, 2, 1), -1); // into the hole
    EXPECT_EQ(slot(0, 0, 3), -1); // off the board
    EXPECT_EQ(slot(0, 0, 2), -1); // a plain piece cannot be tapped
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(slot(1, 2, s), -1) << "a hole has no move";
    EXPECT_EQ(g_rankList[0], 5 * 3 + 3); // the left move ranks first
    runUntilQuiet();
}

// The search asks every slot against one capture of the board and takes a swap over from its
// other cell where it is sure to be worth the same; both must answer what each swap asked alone
// on the board answers.
TEST_F(BoardFixture, SearchAgreesWithEverySwapAskedAlone)
{
    const char* const codes[] = {"r", "g", "b", "y", "r",  "g",  "b",   "r", ".",  "#",  "X",   "V", "H",
                                 "F", "W", "S", "B", "Kr", "Kr", "Tr3", "D", "r^", "g<", "b^<", "y", "r"};
    const int directions[5] = {D::RIGHT, D::DOWN, D::NONE, D::LEFT, D::UP};
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> rows;
        for (int r = 0; r < 6; ++r) {
            std::string line;
            for (int c = 0; c < 7; ++c)
                line += std::string(c ? " " : "") + codes[random() % std::size(codes)];
            rows.push_back(line);
        }
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText(rows, {}, text, error)) << error;
        buildFromText(text);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 7; ++c) {
                Cell* at = cell(r, c);
                const unsigned roll = random() % 16;
                if (at && roll == 0)
                    at->swapLock = 1;
                else if (at && roll == 1)
                    at->moveLock = 1;
                else if (at && roll == 2)
                    at->matchLock = 1;
                else if (piece(r, c) && roll == 3)
                    piece(r, c)->reserved = true;
            }
        }
        ASSERT_EQ(board->getSwapPossibilities(g_scoreList, g_rankList), 5 * 6 * 7);
        const std::vector<int> searched(g_scoreList, g_scoreList + 5 * 6 * 7);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                for (int s = 0; s < 5; ++s)
                    EXPECT_EQ(searched[5 * (r * 7 + c) + s],
                              board->canSwapCandies({r, c}, directions[s], nullptr, false, false, nullptr))
                        << "cell (" << r << "," << c << ") slot " << s << "\n"
                        << rows[r];
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (piece(r, c))
                    piece(r, c)->reserved = false;
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, HintShowsThePiecesOfTheBestMove)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
        const char* hint; // positions in hint order
    };
    const Case cases[] = {
        // The partner moves into the match at the moving piece's cell; then the match's arms.
        {"the partner makes the row", {"r r g r", "b y b y"}, "(0,3)(0,0)(0,1)"},
        // The best move is to the left: a plain piece moved onto a special outranks the special
        // moved onto it, which only fires.
        {"a piece moved left onto a bomb", {"r r X r", "g b g b"}, "(0,3)(0,0)(0,1)"},
        {"a piece moved up into an empty cell", {". r r", "r g b"}, "(1,0)(0,1)(0,2)"},
        {"a piece moved up onto a plane", {"b r F r", "g y r y"}, "(1,2)(0,1)(0,3)"},
        // A square: the arms, then the diagonal of its corner.
        {"a square", {"r r", "r g", "y r"}, "(2,1)(1,0)(0,1)(0,0)"},
        // Of two moves worth the same, the first slot: right before down at one cell.
        {"right before down", {"g r r", "r b y", "r y b"}, "(0,1)(1,0)(2,0)"},
        {"a combination", {"g X V", "b r y"}, "(0,1)(0,2)"},
        {"a lone bomb", {"X r", "g b"}, "(0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, {}, text, error)) << error;
        buildFromText(text);
        const auto before = mainRows();
        EXPECT_TRUE(board->checkAndGetHints());
        EXPECT_EQ(positions(board->hintCandies), c.hint);
        EXPECT_EQ(mainRows(), before);
        EXPECT_EQ(board->pendingLists.count, 0);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, DeadBoardHasNoMoveAndAFallingBoardIsAskedLater)
{
    build({"r g b", "b y r", "r g b"});
    EXPECT_FALSE(board->checkAndGetHints());
    EXPECT_EQ(board->hintCandies.count, 0);
    // A board whose only moves are refused by locks is dead too.
    build({"r g r", "b r b"});
    EXPECT_TRUE(board->checkAndGetHints());
    cell(1, 1)->swapLock = 1;
    EXPECT_FALSE(board->checkAndGetHints());
    cell(1, 1)->swapLock = 0;
    board->hintCandies.add(piece(0, 0));
    piece(1, 0)->state = CandyState::Moving;
    EXPECT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(board->hintCandies.count, 1); // left as it was
    piece(1, 0)->state = CandyState::OnBoard;
    runUntilQuiet();
}

TEST_F(BoardFixture, HintPulsesOnceAtATime)
{
    boardtest::SoundLog sounds;
    build({"r r g r", "b y b y"});
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->hintCandies.count, 3);
    CandySprite* first = board->hintCandies[0];
    const float scale = first->getScaleX();
    board->showHints();
    EXPECT_TRUE(board->hintsShown);
    run(0.3f);
    EXPECT_NEAR(first->getScaleX(), scale * 1.3f, 0.01f);
    board->showHints(); // within the pulse: nothing more
    EXPECT_EQ(sounds.count(34), 1);
    run(1.55f);
    EXPECT_FALSE(board->hintsShown);
    EXPECT_NEAR(first->getScaleX(), scale, 0.001f);
    board->showHints();
    EXPECT_EQ(sounds.count(34), 2);
    runUntilQuiet();
    run(1.8f);
    EXPECT_FALSE(board->hintsShown);
}

TEST_F(BoardFixture, TutorialStepHintsItsCellsAndVoidsOtherMoves)
{
    // Two cells: the swap of exactly those two pieces, in either direction.
    const std::vector<const char*> rows = {"r r g b", "b y r y", "y b y b"};
    buildFromText(withTutorial(rows, 1, {0, 2, 1, 2}));
    EXPECT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(positions(board->hintCandies), "(0,2)(1,2)");
    pro::IntVec2 other;
    int result = board->canSwapCandies({1, 2}, D::DOWN, &other, true, true, nullptr);
    EXPECT_EQ(result, 3);
    board->checkTutorial(result, piece(1, 2), board->getCandyGlobal(other));
    EXPECT_EQ(result, 0) << "another move that matches is refused";
    EXPECT_EQ(board->pendingLists.count, 0);
    result = board->canSwapCandies({1, 2}, D::UP, &other, true, true, nullptr);
    board->checkTutorial(result, piece(1, 2), board->getCandyGlobal(other));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(board->pendingLists.count, 1);
    board->explodeCandies();
    runUntilQuiet();

    // More cells: the pieces of the colour most of them hold; the move must make that group.
    buildFromText(withTutorial(rows, 1, {0, 0, 0, 1, 0, 2, 1, 2}));
    EXPECT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(positions(board->hintCandies), "(0,0)(0,1)(1,2)");
    result = board->canSwapCandies({1, 2}, D::UP, &other, true, true, nullptr);
    board->checkTutorial(result, piece(1, 2), board->getCandyGlobal(other));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(board->pendingLists.count, 1);
    for (CandyList* l : board->pendingLists)
        delete l;
    board->pendingLists.clear();
    result = board->canSwapCandies({1, 2}, D::DOWN, &other, true, true, nullptr);
    EXPECT_EQ(result, 3);
    board->checkTutorial(result, piece(1, 2), board->getCandyGlobal(other));
    EXPECT_EQ(result, 0) << "its group reaches cells off the step";
    EXPECT_EQ(board->pendingLists.count, 0);
    runUntilQuiet();

    // One cell: a tap on that piece; a step of another mode steers nothing.
    buildFromText(withTutorial({"X r", "g b"}, 1, {0, 0}));
    result = 1;
    board->registerSingleSelection(piece(0, 0), nullptr);
    board->checkTutorial(result, piece(0, 0), nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(board->pendingLists.count, 1);
    board->explodeCandies();
    runUntilQuiet();
    buildFromText(withTutorial(rows, 0, {0, 0}));
    EXPECT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(positions(board->hintCandies), "(1,2)(0,0)(0,1)");
    runUntilQuiet();
}
