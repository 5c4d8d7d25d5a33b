// The board's containers and cells: window bounds, cover lists, source cells, walls, frame masks,
// the cell's own hits and the magic-hat choice.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/pieces/MagicHatCandySprite.h"

namespace {

using boardtest::LevelOptions;

std::vector<std::string> sourceRows(Board* board)
{
    std::vector<std::string> out;
    for (int r = 0; r < board->info.rows; ++r) {
        std::string line;
        for (int c = 0; c < board->info.cols; ++c)
            line += board->getCell(r, c) && board->getCell(r, c)->isSource ? 'S' : '-';
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST_F(BoardFixture, GlobalPositionsOutsideTheWindowReadAsNothing)
{
    build({"r g", "b y"}, boardtest::placedAt(3, 2));
    CandySprite* red = board->getCandyGlobal(3, 2);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->kind.color, CandyColor::Red);
    EXPECT_EQ(board->getCandyGlobal(2, 2), nullptr); // one row above
    EXPECT_EQ(board->getCellGlobal(3, 4), nullptr);  // one column right
    board->setCandyGlobal(2, 2, red);
    EXPECT_EQ(board->getCandyGlobal(2, 2), nullptr);

    // The list answered outside is empty at every call, whatever a caller put in it before.
    board->getTopCandiesGlobal(-1, 0).add(red);
    EXPECT_EQ(board->getTopCandiesGlobal(9, 9).count, 0);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 0), nullptr);
    runUntilQuiet();
}

TEST_F(BoardFixture, CoverListKeepsItsOrderWhenOneIsRemoved)
{
    build({"r+i1s1t1"}); // placed lowest first: ice, sticky, chain
    pro::List<CandySprite*>& list = covers(0, 0);
    ASSERT_EQ(list.count, 3);
    CandySprite* ice = list[0];
    CandySprite* sticky = list[1];
    CandySprite* chain = list[2];
    EXPECT_EQ(board->getTopCandyGlobal(0, 0, CandyType::Sticky), sticky);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 0), chain);

    board->removeTopCandyGlobal(0, 0, piece(0, 0)); // not a cover of the cell
    EXPECT_EQ(list.count, 3);
    board->removeTopCandyGlobal(0, 0, sticky);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list[0], ice);
    EXPECT_EQ(list[1], chain);
    board->addTopCandyGlobal(0, 0, sticky);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 0), sticky);
    runUntilQuiet();
}

TEST_F(BoardFixture, SourceCellsFollowTheFlowUpstream)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
        std::vector<std::string> sources;
        const char* generators = "[]";
    };
    const Case cases[] = {
        {"the top row is fed from outside", {". .", ". ."}, {"SS", "--"}},
        {"a pass-through hole on the edge leads outside", {": r", ". r"}, {"-S", "S-"}},
        {"a pass-through hole under a playable cell is a way in", {"r", ":", "."}, {"S", "-", "-"}},
        {"under a solid hole pieces slide in diagonally", {"r # r", "r . r"}, {"S-S", "---"}},
        {"under solid holes with nothing beside a cell is a source", {"# # #", ". . ."}, {"---", "SSS"}},
        {"a portal exit without generator is never a source", {".+q1 .", ". .+p1"}, {"-S", "--"}},
        {"a generator cell always is one", {"r", "."}, {"S", "S"}, "[1,0,7,1,257]"},
        {"pieces fed from the left come in at the left edge", {".+fl .+fl"}, {"S-"}},
        {"a hole is never a source", {"#"}, {"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOptions options;
        options.generators = c.generators;
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, options, text, error)) << error;
        buildFromText(text);
        EXPECT_EQ(sourceRows(board), c.sources);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, WallsBlockStraightNeighboursOnlyWhereTheOtherCellPlays)
{
    // (1,0) has a wall on its top side, (1,1) on its left side; the hole (2,1) has a top wall,
    // which counts for nothing since the hole does not play.
    build({"r r r", "r^ r< r", "r #^ r"});
    struct Case {
        int row, col;
        int dir;
        bool walled;
    };
    const Case cases[] = {
        {0, 0, pro::Direction8::DOWN, true}, {1, 0, pro::Direction8::UP, true},
        {1, 0, pro::Direction8::RIGHT, true}, {1, 1, pro::Direction8::LEFT, true},
        {1, 1, pro::Direction8::DOWN, false}, {0, 1, pro::Direction8::DOWN, false},
        {0, 0, pro::Direction8::DOWN_RIGHT, false}, {1, 0, pro::Direction8::UP_RIGHT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.row << "," << c.col << ") dir " << c.dir);
        const Cell* from = cell(c.row, c.col);
        const pro::IntVec2 step = pro::directionStep(c.dir);
        Cell* next = cell(c.row + step.x, c.col + step.y);
        EXPECT_EQ(board->getNeighborCell(from, c.dir, false), next);
        EXPECT_EQ(board->getNeighborCell(from, c.dir, true), c.walled ? nullptr : next);
    }
    EXPECT_FALSE(cell(1, 1)->hasBottomWall()); // the hole's top wall does not count
    EXPECT_EQ(board->getNeighborCell(cell(0, 2), pro::Direction8::UP, false), nullptr);
    EXPECT_EQ(board->getNeighborCell(nullptr, pro::Direction8::UP, false), nullptr);
    runUntilQuiet();
}

TEST_F(BoardFixture, FrameMaskMarksMissingAndHoleNeighbours)
{
    build({"r r r", "r r #", "r r r"});
    using D = pro::Direction8;
    struct Case {
        int row, col, mask;
    };
    const Case cases[] = {
        {1, 1, D::RIGHT},                                                 // the hole beside it
        {0, 0, D::UP | D::LEFT | D::UP_LEFT | D::DOWN_LEFT | D::UP_RIGHT}, // the window's corner
        {0, 1, D::UP | D::UP_LEFT | D::UP_RIGHT | D::DOWN_RIGHT},
        {1, 2, 0},                                                        // a hole has no frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.row << "," << c.col << ")");
        EXPECT_EQ(cell(c.row, c.col)->calcBorder(), c.mask);
        EXPECT_EQ(cell(c.row, c.col)->borderMask, c.mask); // worked out when the level was built
    }
    runUntilQuiet();
}

TEST_F(BoardFixture, NeighbourVisitorsGoUpLeftDownRightAndSkipWhatTheyHave)
{
    build({"r g b", "y p c", "r^ . b"});
    pro::List<Cell*> cells(8);
    board->getNeighborCells(cell(1, 1), [](Cell*, CandySprite*) { return true; }, cells, false);
    ASSERT_EQ(cells.count, 4);
    EXPECT_EQ(cells[0], cell(0, 1));
    EXPECT_EQ(cells[1], cell(1, 0));
    EXPECT_EQ(cells[2], cell(2, 1));
    EXPECT_EQ(cells[3], cell(1, 2));

    // Pieces: the empty cell below gives none, and a list of two collects each neighbour once.
    pro::List<CandySprite*> pieces(8);
    board->getNeighborCandies(piece(1, 1), [](Cell*, CandySprite*) { return true; }, pieces, false);
    EXPECT_EQ(pieces.count, 3);
    pro::List<CandySprite*> pair(8);
    pair.add(piece(0, 0));
    pair.add(piece(0, 2));
    pro::List<CandySprite*> around(8);
    board->getNeighborCandies(pair, [](Cell*, CandySprite*) { return true; }, around, false);
    EXPECT_EQ(around.count, 3); // (1,0), (0,1) once, (1,2)
    pro::List<CandySprite*> walled(8);
    board->getNeighborCandies(piece(2, 0), [](Cell*, CandySprite*) { return true; }, walled, true);
    EXPECT_EQ(walled.count, 0); // its top wall, an empty cell to the right

    // Alive visitors skip a piece being destroyed before the filter is asked.
    piece(0, 0)->destroying = true;
    int asked = 0;
    pro::List<CandySprite*> alive(8);
    pro::List<Cell*> aliveCells(8);
    board->getAliveCellsAndCandies([&asked](Cell*, CandySprite*) { return ++asked > 0; }, &aliveCells, nullptr);
    EXPECT_EQ(asked, 7);
    EXPECT_EQ(aliveCells.count, 7);
    EXPECT_EQ(board->getAliveCandies([](Cell*, CandySprite* p) { return p->kind.color == CandyColor::Red; }, alive,
                                     true),
              1);
    piece(0, 0)->destroying = false;
    runUntilQuiet();
}

TEST_F(BoardFixture, QuietBoardAllowsAppearingPiecesOnly)
{
    build({"r g", "b y"});
    EXPECT_TRUE(board->checkQuiet());
    piece(0, 0)->state = CandyState::Appearing;
    EXPECT_TRUE(board->checkQuiet());
    piece(0, 0)->state = CandyState::Moving;
    EXPECT_FALSE(board->checkQuiet());
    piece(0, 0)->state = CandyState::OnBoard;
    runUntilQuiet();
}

TEST_F(BoardFixture, DelayedCellHitReachesBottomAndWallsOnlyOnAShownCell)
{
    build({"r+m1^< g+m1^"});
    cell(0, 0)->destroyDelay(0.2f, 5, false, pro::Direction::UP | pro::Direction::LEFT);
    cell(0, 1)->setVisible(false);
    cell(0, 1)->destroyDelay(0.2f, 5, false, pro::Direction::UP);
    run(0.1f);
    EXPECT_TRUE(bottom(0, 0));
    run(0.2f);
    EXPECT_EQ(bottom(0, 0), nullptr);
    EXPECT_EQ(cell(0, 0)->walls, 0);
    EXPECT_EQ(cell(0, 0)->findNode("top_wall"), nullptr);
    EXPECT_EQ(cell(0, 0)->findNode("left_wall"), nullptr);
    EXPECT_TRUE(bottom(0, 1)); // hidden: nothing happened
    EXPECT_TRUE(cell(0, 1)->hasTopWall());

    // uid -1 leaves the bottom alone, walls 0 the walls.
    cell(0, 1)->setVisible(true);
    cell(0, 1)->destroyDelay(0.f, -1, false, 0);
    run(0.1f);
    EXPECT_TRUE(bottom(0, 1));
    EXPECT_TRUE(cell(0, 1)->hasTopWall());
    runUntilQuiet();
}

TEST_F(BoardFixture, BottomHitRespectsShieldsAndGrowsGrass)
{
    struct Case {
        const char* cell;
        bool spreadGrass;
        const char* after; // bottom type code after the hit: "-" none, "m" marble, "g" grass
        int grassGoalLeft;
    };
    const Case cases[] = {
        {"r+m1", false, "-", 5}, // a marble is hit
        {"S+m1", false, "m", 5}, // a sculpture shields it
        {"r+i1m1", false, "m", 5}, // so does ice
        {"r+g", true, "g", 5},   // grass stays grass
        {"r", true, "g", 4},     // bare cell: grass grows and counts
        {"r", false, "-", 5},    // bare cell without spreading: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        build({c.cell}, boardtest::withGoal(TargetId::Grass, 5));
        CandySprite* before = bottom(0, 0);
        cell(0, 0)->destroyBottom(CandyList::generateUid(), c.spreadGrass);
        CandySprite* now = bottom(0, 0);
        const std::string kind = !now ? "-" : now->kind.type == CandyType::Marble ? "m" : "g";
        EXPECT_EQ(kind, c.after);
        if (before && before->kind.type == CandyType::Grass) {
            EXPECT_EQ(now, before);
        }
        EXPECT_EQ(level->curTargets[0].remaining, c.grassGoalLeft);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, MagicHatNeedingFewestPiecesOnAFreeCellIsChosen)
{
    build({"Or5 . Or2 . Or1 .", ". . . . . ."});
    auto hatAt = [this](int col) { return static_cast<MagicHatCandySprite*>(piece(0, col)); };
    const int needs[3] = {5, 2, 1};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hatAt(2 * i)->isMaster());
        hatAt(2 * i)->target = LevelTarget{TargetId::Red, needs[i], needs[i]};
    }
    cell(0, 4)->moveLock = 1; // the hat needing one piece is locked in
    const CandyKind red{CandyType::Color, CandyColor::Red, 0, 0};
    EXPECT_EQ(board->getAcceptableMagicHat(red), hatAt(2));
    EXPECT_EQ(board->getAcceptableMagicHat(CandyKind{CandyType::Color, CandyColor::Blue, 0, 0}), nullptr);
    hatAt(2)->target.unreserved = 0; // every piece it needs is already on its way
    EXPECT_EQ(board->getAcceptableMagicHat(red), hatAt(0));
    cell(0, 4)->moveLock = 0;
    runUntilQuiet();
}
