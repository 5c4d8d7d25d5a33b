// Gravity and refill: straight and diagonal falls, portals, spawners and generators, exits, every
// flow direction, loops in the flow, the drop-flow arrows, the difficulty help; and the movement
// scripts that play the falls.

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "board/BoardFixture.h"
#include "board/CandySource.h"
#include "engine/actions/Actions.h"

namespace {

using boardtest::LevelOptions;

// A level whose spawners bring red pieces only, so that a refill is known in advance.
LevelOptions redRefill()
{
    LevelOptions o;
    o.colors = "r";
    return o;
}

// Reads the whole level file into one string. Nothing here reports a file that fails to open: the
// result is then an empty string, and the caller finds out only when it builds the board from it.
std::string readFixture(const char* name)
{
    std::ifstream in(std::string(FW_TEST_DIR "/board/levels/") + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts direct children by name, so arrows nested deeper would be missed and other effects on the
// same layer are ignored.
int arrowsOn(eng::Node* layer)
{
    int n = 0;
    for (eng::Node* child : layer->getChildren())
        n += child->getName() == "drop_flow" ? 1 : 0;
    return n;
}

} // namespace

// ---- falls resolved to a quiet board ----------------------------------------------------------

TEST_F(BoardFixture, FallsFillTheBoardAndEveryPieceLandsOnItsCell)
{
    struct Case {
        const char* name;
        std::vector<const char*> start;
        std::vector<const char*> expected;
        // Cases that name no options get the red-only refill, so each new piece in their expected
        // rows is an "r".
        LevelOptions options = redRefill();
    };
    // With a goal set, the loop below also checks that the goal counts down from 1 to 0.
    LevelOptions dropGoal = redRefill();
    dropGoal.goals.push_back({TargetId::Drop, 1});
    LevelOptions nuts = redRefill();
    // The generator list reads row, column, ratio, number of kinds, then the kinds themselves, so
    // this one sits at the top of the first column.
    nuts.generators = "[0,0,0,1,65548]"; // nuts of one layer, no empty draws
    // Rows run from top to bottom. In the portal case the left column leaves by its foot and
    // enters the head of the right one: yellow goes first and ends lowest, blue and green follow,
    // and three reds refill the left. In the fed-from-left case blue slides two cells to the right
    // end, green stops beside it, and two reds enter behind them.
    const Case cases[] = {
        {"straight down, the spawners refill the top",
         {"g y", "b .", ". p", ". ."},
         {"r r", "r r", "g y", "b p"}},
        {"diagonally around a piece that cannot fall, from the up-left first",
         {"g y b", ". S .", ". . ."},
         {"r y r", "r S r", "g r b"}},
        {"from the up-right where the up-left is a hole; nothing reaches a cell under a hole and a solid piece",
         {"g y b", "# S .", ". . ."},
         {"g y r", "# S r", ". r b"}},
        {"a wall above an empty cell: the corner path beside it is free", {"g y", ".^ b"}, {"g r", "y b"}},
        {"a piece a sticky mass holds does not fall; the cell below it fills diagonally",
         {"g y b", ". y+s1 .", ". . ."},
         {"r y r", "r y r", "g r b"}},
        {"through a portal from the foot of one column to the head of the next",
         {"g .+q1", "b .", "y+p1 ."},
         {"r g", "r b", "r y"}},
        {"from a generator, its kind only", {".", ".", "."}, {"N1", "N1", "N1"}, nuts},
        {"a drop leaves through its exit and the column refills", {"D", ".", ".+d"}, {"r", "r", "r"}, dropGoal},
        {"fed from the left", {"g+fl b+fl .+fl .+fl"}, {"r r g b"}},
        {"fed from the right", {".+fr .+fr g+fr b+fr"}, {"g b r r"}},
        {"fed from below", {".+fd", ".+fd", "g+fd", "b+fd"}, {"g", "b", "r", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.start.begin(), c.start.end()}, c.options, text, error)) << error;
        buildFromText(text);
        settle();
        run(0.3f); // the last landing bounces
        EXPECT_EQ(mainRows(), boardtest::rows(c.expected));
        // The rows prove only the grid. This pass proves that each sprite agrees with it: a piece
        // could hold the right cell and still be drawn off centre, hidden before its entry, or
        // squashed by its landing bounce.
        forEachPiece([this](CandySprite* p) {
            if (!isMainLayerType(p->kind.type))
                return;
            SCOPED_TRACE(testing::Message() << boardtest::kindCode(p->kind) << " at (" << p->pos.x << "," << p->pos.y
                                            << ")");
            const eng::Vec2 centre = layer->getCellCenter(p->pos);
            EXPECT_NEAR(p->getPositionX(), centre.x, 0.01f);
            EXPECT_NEAR(p->getPositionY(), centre.y, 0.01f);
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(p->getOpacity(), 255);
            EXPECT_NEAR(p->getScaleX(), layer->pieceScale, 1e-4f);
            EXPECT_EQ(p->getRotation(), 0.f);
            EXPECT_EQ(p->state, CandyState::OnBoard);
        });
        // Only a case with goals has a first target to look at, so the index is guarded by the
        // options.
        if (!c.options.goals.empty()) {
            EXPECT_EQ(level->curTargets[0].remaining, 0) << "the drop reached its goal";
        }
    }
}

// Three empty cells above a resting green piece are filled by a single drop pass, which gives the
// pieces their cells at once and staggers only their appearance.
TEST_F(BoardFixture, SpawnersWaitNinetyMillisecondsPerPieceOfOneDrop)
{
    build({".", ".", ".", "g"}, redRefill());
    ASSERT_TRUE(board->dropCandies());
    // Three pieces at 0.09 s each make 0.27 s. It is read before any frame runs, since the
    // cooldown is a time still to wait.
    EXPECT_NEAR(cell(0, 0)->source->cooldown, 0.27f, 1e-5f);
    // The first new piece fell furthest; each shows 45 ms into its own entry.
    CandySprite* entered[3] = {piece(2, 0), piece(1, 0), piece(0, 0)};
    for (CandySprite* p : entered) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->state, CandyState::Moving);
        EXPECT_EQ(p->path.steps.count, 0) << "the script became one action sequence";
    }
    // Entries start at 0, 0.09 and 0.18 s, so the pieces show at 0.045, 0.135 and 0.225 s. The
    // checks at 0.1, 0.1667 and 0.25 s fall between those moments, away from the edges: one piece,
    // then two, then three.
    const bool shown[3][3] = {{true, false, false}, {true, true, false}, {true, true, true}};
    // Each count is added to the one before: 6, 10 and 15 frames at 60 per second.
    const int frames[3] = {6, 4, 5}; // at 0.1 s, 0.1667 s and 0.25 s
    for (int t = 0; t < 3; ++t) {
        step(frames[t]);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(entered[k]->isVisible(), shown[t][k]) << "piece " << k << " at step " << t;
    }
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({"r", "r", "r", "g"}));
}

// A null answer has two meanings, told apart by the blocked flag: with the flag false, a piece is
// still arriving from upstream and the cell should wait for it; with it true, nothing can come
// straight.
TEST_F(BoardFixture, APieceOnItsWayIsWaitedForNotTakenAndNotABlock)
{
    build({"g", ".", "y"}, redRefill());
    piece(0, 0)->state = CandyState::Moving;
    // Starts as true so that the check below proves the query clears it.
    bool blocked = true;
    EXPECT_EQ(board->queryStraightDrop(1, 0, blocked), nullptr);
    EXPECT_FALSE(blocked);
    piece(0, 0)->state = CandyState::OnBoard;
    CandySprite* green = piece(0, 0);
    // The query is more than a question: when it finds a resting piece it moves that piece to the
    // new cell in the grid, so calling it twice is not harmless.
    EXPECT_EQ(board->queryStraightDrop(1, 0, blocked), green);
    EXPECT_EQ(piece(1, 0), green) << "already in its new cell";
    EXPECT_EQ(piece(0, 0), nullptr);
    // The query was called directly and not through the drop pass, so the test has to start the
    // piece's movement itself before waiting for quiet.
    piece(1, 0)->startMoving();
    runUntilQuiet();
}

// A generator cell takes its pieces from its own source and not from the cell above, so the green
// piece stays on top while nuts fill both cells below it.
TEST_F(BoardFixture, ASpawnLeavesThePieceUpstreamOfItsGeneratorInPlace)
{
    LevelOptions o = redRefill();
    o.generators = "[1,0,0,1,65548]"; // the middle cell makes nuts; the piece above it stays
    build({"g", ".", "."}, o);
    settle();
    EXPECT_EQ(mainRows(), boardtest::rows({"g", "N1", "N1"}));
    EXPECT_EQ(piece(0, 0)->getParent(), layer->candyLayer);
}

TEST_F(BoardFixture, IceRidesOnItsPieceAtThePiecesScaleAndStaysOnTheNewCell)
{
    build({"y+i1", "."}, redRefill());
    // Kept as a pointer so that the later checks prove the same ice travelled, not that a new one
    // was put on the target cell.
    CandySprite* ice = topmost(0, 0);
    ASSERT_TRUE(ice);
    ASSERT_TRUE(board->dropCandies());
    CandySprite* yellow = piece(1, 0);
    ASSERT_TRUE(yellow && yellow->kind.color == CandyColor::Yellow);
    EXPECT_EQ(topmost(1, 0), ice);
    EXPECT_EQ(covers(0, 0).count, 0);
    EXPECT_EQ(ice->getParent(), yellow) << "drawn over its piece while it falls";
    // As a child of the piece it inherits the piece's scale, so its own must be 1 or the scale
    // would apply twice. Back on the top layer, it has to carry the piece scale itself.
    EXPECT_EQ(ice->getScaleX(), 1.f);
    runUntilQuiet();
    EXPECT_EQ(ice->getParent(), layer->topLayer);
    EXPECT_EQ(ice->pos, pro::IntVec2(1, 0));
    EXPECT_NEAR(ice->getScaleX(), layer->pieceScale, 1e-5f);
    EXPECT_EQ(ice->getPosition(), layer->getCellCenter(1, 0));
}

TEST_F(BoardFixture, GeneratorDrawsItsKindsAtItsRatioAndBoundsAHugeOne)
{
    struct Case {
        const char* name;
        const char* generators;
        double nutShare; // expected share of nuts among the draws
        int listCount;
    };
    // The list holds (ratio + 1) entries per kind, and one of them is the kind itself: ratio 7
    // gives 8 entries and a share of 1/8, while two kinds at ratio 1 give 4 entries, half of them
    // nuts. A negative ratio counts as 0, and the list stops at 1024 entries.
    const Case cases[] = {
        {"one kind, ratio 7", "[0,0,7,1,65548]", 1.0 / 8.0, 8},
        {"one kind, ratio 0", "[0,0,0,1,65548]", 1.0, 1},
        {"two kinds, ratio 1", "[0,0,1,2,65548,65548]", 0.5, 4},
        {"a huge ratio", "[0,0,2000000000,1,65548]", 1.0 / 1024.0, 1024},
        {"a negative ratio", "[0,0,-5,1,65548]", 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOptions o;
        o.generators = c.generators;
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({"r", "g"}, o, text, error)) << error;
        buildFromText(text);
        CandySource* source = cell(0, 0)->source;
        ASSERT_TRUE(source && source->generatorNode);
        EXPECT_EQ(source->genKinds.count, c.listCount);
        // At a share of one half, the spread over 16000 draws is about 0.004, so the tolerance of
        // 0.015 leaves room for chance without hiding a wrong ratio.
        const int draws = 16000;
        int nuts = 0;
        for (int i = 0; i < draws; ++i) {
            // Starts as true so that the check proves the draw sets it to false.
            bool fresh = true;
            const CandyKind kind = source->getNextKind(fresh);
            EXPECT_FALSE(fresh) << "a generator's pieces are never recoloured";
            nuts += kind.type == CandyType::Nut ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(nuts) / draws, c.nutShare, 0.015);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, GeneratorLineKindComesOutAsEitherLine)
{
    LevelOptions o;
    o.generators = "[0,0,0,1,3]"; // a vertical line piece
    build({"r"}, o);
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) {
        bool fresh = true;
        ++seen[cell(0, 0)->source->getNextKind(fresh).type];
    }
    // About 100 of each are expected in 200 draws, with a spread near 7, so falling to 60 by
    // chance is very unlikely. The sum then shows that no other kind was drawn.
    EXPECT_GT(seen[CandyType::Vertical], 60);
    EXPECT_GT(seen[CandyType::Horizontal], 60);
    EXPECT_EQ(seen[CandyType::Vertical] + seen[CandyType::Horizontal], 200);
    runUntilQuiet();
}

// A broken level file may give a generator cell a gravity that names no side: it has nowhere to
// bring a piece in from, so it stays empty and the drop pass ends.
TEST_F(BoardFixture, GeneratorWithoutASideToFeedFromBringsNothing)
{
    LevelOptions o = redRefill();
    o.generators = "[0,1,0,1,65548]";
    build({"g .+f3", "b y"}, o);
    // The cell still counts as a source, so it stays empty because of its gravity and not because
    // its generator entry was ignored.
    ASSERT_TRUE(cell(0, 1)->isSource);
    const int pooled = SpawnManager::getInstance()->pooledCandyCount(CandyType::Nut);
    EXPECT_FALSE(board->dropCandies());
    EXPECT_EQ(piece(0, 1), nullptr);
    EXPECT_EQ(SpawnManager::getInstance()->pooledCandyCount(CandyType::Nut), pooled) << "no piece was made";
    settle();
    EXPECT_EQ(mainRows(), boardtest::rows({"g .", "b y"}));
}

// ---- loops in the flow --------------------------------------------------------------------------

TEST_F(BoardFixture, LevelFilesWithLoopsInTheFlowPlayWithoutHanging)
{
    for (const char* file : {"facing_gravities.txt", "portal_loop.txt"}) {
        SCOPED_TRACE(file);
        buildFromText(readFixture(file));
        board->showGravityMap();
        run(2.f);
        settle();
        // Clear a cross through the board, three times over, and let it refill.
        for (int round = 0; round < 3; ++round) {
            // The cross moves each round: row 2 with column 1, then row 3 with column 3, then row
            // 4 with column 5, so the refill starts from different places in the loops.
            for (int r = 0; r < board->info.rows; ++r)
                for (int c = 0; c < board->info.cols; ++c)
                    if ((r == 2 + round || c == 1 + 2 * round) && piece(r, c))
                        piece(r, c)->destroyImmediately(true, true);
            settle();
        }
        // Every cell of a loop emptied at once: the walks come round and stop.
        for (int r = 0; r < board->info.rows; ++r)
            for (int c = 0; c < board->info.cols; ++c)
                if (piece(r, c))
                    piece(r, c)->destroyImmediately(true, true);
        // With no pieces left, every walk upstream must end empty-handed, even one that returns to
        // its start. Sources are skipped because they can make a piece out of nothing.
        for (int r = 0; r < board->info.rows; ++r)
            for (int c = 0; c < board->info.cols; ++c) {
                bool blocked = false;
                if (cell(r, c) && cell(r, c)->playable && !cell(r, c)->isSource) {
                    EXPECT_EQ(board->queryStraightDrop(r, c, blocked), nullptr);
                }
            }
        settle();
    }
}

TEST_F(BoardFixture, FacingCellsDoNotTradeAPieceBackAndForth)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
    };
    const Case cases[] = {
        // (0,1) is fed from its right, (0,2) from its left.
        {"side by side", {"# g+fr .+fl #"}},
        // (0,0) is fed from below, (1,1) from above; each can only slide from the other.
        {"diagonally", {"y+fd #", "# ."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, redRefill(), text, error)) << error;
        buildFromText(text);
        const auto before = mainRows();
        // The first pass must already find no move. If each cell could take the piece from the
        // other, every pass would report a change and the board would never settle.
        EXPECT_FALSE(board->dropCandies());
        settle(3.f);
        EXPECT_EQ(mainRows(), before);
    }
}

// ---- drop-flow arrows -----------------------------------------------------------------------------

TEST_F(BoardFixture, GravityMapShowsNothingWhereEverythingFallsDown)
{
    // The layout includes a hole and an empty cell, so neither of them is enough to bring up an
    // arrow when the flow is downwards.
    build({"r g", ": b", ". y"});
    board->showGravityMap();
    EXPECT_EQ(arrowsOn(layer->effectLayer), 0);
    runUntilQuiet();
}

TEST_F(BoardFixture, GravityMapLendsHolesTheFlowThatFeedsThem)
{
    build({"y+fl : .+fl"}, redRefill());
    // As the level file has it, the hole turns the flow upwards, out of the board.
    EXPECT_EQ(cell(0, 1)->gravity, pro::Direction::UP);
    bool blocked = false;
    EXPECT_EQ(board->queryStraightDrop(0, 2, blocked), nullptr);
    EXPECT_TRUE(blocked);

    // This call does more than draw: it rewrites the gravity of the hole, and that changes which
    // pieces can fall. The yellow piece, blocked a moment ago, can now cross to the far cell.
    board->showGravityMap();
    EXPECT_EQ(cell(0, 1)->gravity, pro::Direction::LEFT);
    // One arrow per playable cell of the flow, the second two steps later, each removed at its end.
    ASSERT_EQ(arrowsOn(layer->effectLayer), 2);
    // Collected while both arrows exist. They are not used after the last run, because by then the
    // layer has dropped them.
    std::vector<eng::Node*> arrows;
    for (eng::Node* child : layer->effectLayer->getChildren())
        if (child->getName() == "drop_flow")
            arrows.push_back(child);
    EXPECT_EQ(arrows[0]->getRotation(), 0.f);
    EXPECT_EQ(arrows[0]->getOpacity(), 140);
    step(1);
    EXPECT_TRUE(arrows[0]->isVisible());
    EXPECT_FALSE(arrows[1]->isVisible());
    run(0.25f);
    EXPECT_TRUE(arrows[1]->isVisible());
    run(0.2f);
    EXPECT_EQ(arrowsOn(layer->effectLayer), 0);

    settle();
    // Yellow has crossed the hole to the right end and a red has entered behind it on the left.
    // The hole itself is printed as "#".
    EXPECT_EQ(mainRows(), boardtest::rows({"r # y"}));
}
