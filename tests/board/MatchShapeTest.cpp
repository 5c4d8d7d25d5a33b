// Match shapes and swaps: what a piece forms at its cell (value, shape, members centre first, the
// match info), which swaps and taps are refused, what a committed move registers, and the swap
// animations.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/MatchInfo.h"

namespace {

using D = pro::Direction;

// A match fixture: the board, and over it the members in the order the group lists them: '0' is
// the centre asked, then '1' to '9' and 'a' onwards; '.' is no member.
struct ShapeCase {
    // Printed by SCOPED_TRACE, so a failed check inside the loop names the case it belongs to.
    const char* name;
    std::vector<const char*> board;
    // Must hold a '0' even when nothing matches, since that mark tells which cell to ask. In a
    // case of value 0 the other marks are not compared: "1 0 2" over three bombs serves just to
    // pick the middle one.
    std::vector<const char*> order;
    // What canBeBroken returns without a list; 0 is no match. It ranks the match and need not
    // equal the number of members: the column of seven with a side arm is worth 7 but lists nine,
    // and five carpet rolls are worth 3 but list five.
    int value;
    // Not compared when the value is 0, as the loop leaves such a case before it looks at the
    // shape.
    ConvertType shape;
};

// Turns the shape into a word so that a failed comparison prints "Bomb" rather than a bare number.
// The table is indexed by the enum's integer value, so its order must follow ConvertType; the
// argument must lie in 0 to 6.
std::string shapeName(ConvertType shape)
{
    static const char* const names[] = {"None",    "Horizontal", "Vertical", "Bomb",
                                        "Rainbow", "Plane",      "Bubble"};
    return names[static_cast<int>(shape)];
}

// The member positions of an order grid, by their mark.
std::vector<pro::IntVec2> membersOf(const std::vector<const char*>& order)
{
    // The rank is kept beside the cell because the grid is read row by row, while the group lists
    // its members from the centre outwards.
    std::vector<std::pair<int, pro::IntVec2>> marked;
    for (size_t r = 0; r < order.size(); ++r) {
        const auto tokens = boardtest::tokensOf(order[r]);
        for (size_t c = 0; c < tokens.size(); ++c) {
            const char m = tokens[c][0];
            if (m == '.')
                continue;
            // Digits give 0 to 9 and letters go on from there: '4' ranks 4, 'a' ranks 10. The cast
            // keeps isdigit defined for a char that is negative.
            const int rank = std::isdigit(static_cast<unsigned char>(m)) ? m - '0' : m - 'a' + 10;
            marked.push_back({rank, {static_cast<int>(r), static_cast<int>(c)}});
        }
    }
    // Compares ranks alone. The marks within one grid differ, so there are no ties whose order
    // std::sort could leave open.
    std::sort(marked.begin(), marked.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<pro::IntVec2> out;
    for (auto& m : marked)
        out.push_back(m.second);
    return out;
}

// Writes cells as "(0,1)(0,0)(0,2)". Comparing two such strings checks the count, the cells and
// their order in one step, and a failure shows both lists in full.
std::string positions(const std::vector<pro::IntVec2>& cells)
{
    std::string s;
    for (const pro::IntVec2& p : cells)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

} // namespace

// Asks about the same centre twice: first for the value and the match info, then with a list and
// reserve for the members. The expected info is not written in the table but worked out from the
// order grid.
TEST_F(BoardFixture, MatchShapesGiveTheirValueShapeAndMembersCentreFirst)
{
    const ConvertType None = ConvertType::None, Hor = ConvertType::Horizontal, Ver = ConvertType::Vertical,
                      Bomb = ConvertType::Bomb, Rainbow = ConvertType::Rainbow, Plane = ConvertType::Plane;
    // clang-format off
    const ShapeCase cases[] = {
        {"three in a row", {"r r r g"}, {"1 0 2 ."}, 3, None},
        {"three in a column, centre on top", {"r", "r", "r", "g"}, {"0", "1", "2", "."}, 3, None},
        // Crossed numbering: the special's line runs across the match.
        {"four in a row", {"r r r r"}, {"1 0 2 3"}, 4, Ver},
        {"four in a column", {"r", "r", "r", "r"}, {"1", "2", "0", "3"}, 4, Hor},
        {"five in a row", {"r r r r r"}, {"1 2 0 3 4"}, 5, Rainbow},
        {"five in a column", {"r", "r", "r", "r", "r"}, {"0", "1", "2", "3", "4"}, 5, Rainbow},
        {"six in a row", {"r r r r r r"}, {"0 1 2 3 4 5"}, 6, Rainbow},
        {"six in a column", {"r", "r", "r", "r", "r", "r"}, {"1", "2", "3", "0", "4", "5"}, 6, Rainbow},
        {"seven in a row", {"r r r r r r r"}, {"1 2 3 0 4 5 6"}, 7, Rainbow},
        // From seven on the arms beside the line are members but no longer counted.
        {"seven in a column with a side arm",
         {". . r", ". . r", ". . r", "r r r", ". . r", ". . r", ". . r"},
         {". . 1", ". . 2", ". . 3", "7 8 0", ". . 4", ". . 5", ". . 6"}, 7, Rainbow},
        // Below seven a side arm of two counts; an arm of one is neither counted nor a member.
        {"five in a column with arms of two and one",
         {". . r . .", ". . r . .", "r r r r .", ". . r . .", ". . r . ."},
         {". . 1 . .", ". . 2 . .", "5 6 0 . .", ". . 3 . .", ". . 4 . ."}, 7, Rainbow},
        {"five in a row with an arm of two up and one down",
         {". . r . .", ". . r . .", "r r r r r", ". . r . ."},
         {". . 5 . .", ". . 6 . .", "1 2 0 3 4", ". . . . ."}, 7, Rainbow},
        {"L of three and three", {"r . .", "r . .", "r r r"}, {"1 . .", "2 . .", "0 3 4"}, 5, Bomb},
        {"T of three and three", {"r r r", ". r .", ". r ."}, {"3 0 4", ". 1 .", ". 2 ."}, 5, Bomb},
        {"T of a line of four and a cross arm of two",
         {"r r r", ". r .", ". r .", ". r ."}, {"4 0 5", ". 1 .", ". 2 .", ". 3 ."}, 6, Bomb},
        {"cross of four and four", {". r . .", "r r r r", ". r . .", ". r . ."},
         {". 1 . .", "4 0 5 6", ". 2 . .", ". 3 . ."}, 7, Bomb},
        {"square, diagonal last", {"r r", "r r"}, {"0 2", "1 3"}, 4, Plane},
        {"two squares: the up-left one first", {"r r r", "r r r"}, {"4 1 .", "2 0 3"}, 4, Plane},
        {"square beside a line of three wins", {"r r .", "r r r"}, {"1 4 .", "0 2 3"}, 4, Plane},
        {"square down-right", {". . .", ". r r", ". r r"}, {". . .", ". 0 2", ". 1 3"}, 4, Plane},
        {"carpet rolls in a row", {"Kr Kr Kr"}, {"1 0 2"}, 3, None},
        {"five carpet rolls are still a line of three", {"Kr Kr Kr Kr Kr"}, {"1 2 0 3 4"}, 3, None},
        {"carpet rolls in an L", {"Kr . .", "Kr Kr Kr", "Kr . ."}, {". . .", "0 1 2", ". . ."}, 3, None},
        {"a plain centre takes a carpet roll of its colour", {"Kr r r"}, {"1 0 2"}, 3, None},
        {"a carpet roll takes no plain piece", {"Kr r r"}, {"0 . ."}, 0, None},
        {"any type of the colour counts", {"r Tr3 Kr"}, {"1 0 2"}, 3, None},
        {"two are no match", {"r r g"}, {"0 . ."}, 0, None},
        {"a piece under a sticky mass breaks the run", {"r r+s1 r r"}, {". . 0 ."}, 0, None},
        {"a piece under ice still matches", {"r r+i1 r"}, {"1 0 2"}, 3, None},
        {"a colourless centre matches nothing", {"X X X"}, {"1 0 2"}, 0, None},
    };
    // clang-format on
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        // An assert, because a board that could not be turned into level text leaves nothing to
        // ask about.
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, {}, text, error)) << error;
        buildFromText(text);
        const std::vector<pro::IntVec2> expected = membersOf(c.order);
        ASSERT_FALSE(expected.empty());
        // The mark '0' sorts to the front, so "1 0 2 ." yields (0,1), (0,0), (0,2) and the
        // question is put to (0,1). In a position x is the row and y the column.
        const pro::IntVec2 centre = expected[0];
        int info[MatchInfo::Size] = {};
        // This first question must not reserve anything: a claimed neighbour breaks a run, so
        // claims left here would make the second question find a smaller match.
        EXPECT_EQ(board->canBeBroken(centre, nullptr, false, info), c.value);
        CandyList list;
        // With a list the return is the number of members listed, not the value. For five carpet
        // rolls the call above gives 3 and this one gives 5.
        const int listed = board->canBeBroken(centre, &list, true, nullptr);
        if (c.value == 0) {
            // A failed match must leave the list empty too, so a caller is not handed a centre
            // without a group.
            EXPECT_EQ(listed, 0);
            EXPECT_EQ(list.members.count, 0);
            runUntilQuiet();
            continue;
        }
        std::vector<pro::IntVec2> got;
        for (CandySprite* m : list.members) {
            got.push_back(m->pos);
            // The claim is what keeps a piece out of another match until this group has been dealt
            // with.
            EXPECT_TRUE(m->reserved) << "members are claimed with reserve";
        }
        // Order matters here: the first member is the centre.
        EXPECT_EQ(positions(got), positions(expected));
        EXPECT_EQ(listed, list.members.count);
        EXPECT_EQ(shapeName(list.shape), shapeName(c.shape));
        // The info tells the arms the group took and, for a square, the diagonal's corner.
        int arms[4] = {}, corner = 0;
        // Arms are counted as up, left, down, right. A member off both axes is a square's
        // diagonal: up-left is 1, up-right 2, down-left 3, down-right 4, and 0 means none. In "two
        // squares" the centre is (1,1) and the diagonal (0,0), which gives 1.
        for (const pro::IntVec2& m : expected) {
            // A negative dr lies above the centre and a negative dc to its left. The centre has
            // both at zero, so it passes through the branches without being counted.
            const int dr = m.x - centre.x, dc = m.y - centre.y;
            if (dc == 0 && dr < 0)
                ++arms[0];
            else if (dr == 0 && dc < 0)
                ++arms[1];
            else if (dc == 0 && dr > 0)
                ++arms[2];
            else if (dr == 0 && dc > 0)
                ++arms[3];
            else if (dr != 0 && dc != 0)
                corner = (dr < 0 ? 1 : 3) + (dc < 0 ? 0 : 1);
        }
        EXPECT_EQ(info[MatchInfo::Row], centre.x);
        EXPECT_EQ(info[MatchInfo::Col], centre.y);
        EXPECT_EQ(info[MatchInfo::Up], arms[0]);
        EXPECT_EQ(info[MatchInfo::Left], arms[1]);
        // Counts what the group took, not what lies on the board: with an arm of two up and one
        // down this is 0, although a red piece sits right below the centre.
        EXPECT_EQ(info[MatchInfo::Down], arms[2]);
        EXPECT_EQ(info[MatchInfo::Right], arms[3]);
        EXPECT_EQ(info[MatchInfo::Corner], corner);
        // The list is never exploded here, so the claims it took are given back by hand before the
        // board runs on.
        for (CandySprite* m : list.members)
            m->reserved = false;
        runUntilQuiet();
    }
}

// Works on one row of four and changes a single flag at a time, putting it back before the next,
// so each expected number comes from one cause.
TEST_F(BoardFixture, LockedClaimedOrMovingNeighboursBreakARun)
{
    build({"r r r r"});
    EXPECT_EQ(board->canBeBroken({0, 1}, nullptr, false, nullptr), 4);
    // Column 2 drops out and splits the row into two pieces on the left and one on the right.
    // Neither side reaches three, so the answer falls from 4 to 0 rather than to 3.
    cell(0, 2)->matchLock = 1; // a sticky or shutter cover holds the piece
    EXPECT_EQ(board->canBeBroken({0, 1}, nullptr, false, nullptr), 0);
    EXPECT_EQ(board->canBeBroken({0, 0}, nullptr, false, nullptr), 0);
    cell(0, 2)->matchLock = 0;
    // At the end of the row a claim costs just that one piece: columns 0 to 2 still make three.
    piece(0, 3)->reserved = true; // claimed by a larger match
    EXPECT_EQ(board->canBeBroken({0, 1}, nullptr, false, nullptr), 3);
    piece(0, 3)->reserved = false;
    piece(0, 0)->state = CandyState::Moving;
    EXPECT_EQ(board->canBeBroken({0, 1}, nullptr, false, nullptr), 3);
    EXPECT_EQ(board->canBeBroken({0, 0}, nullptr, false, nullptr), 0); // nor may it be the centre
    // A piece that is still appearing counts as if it were at rest: it may be the centre and the
    // full four are found.
    piece(0, 0)->state = CandyState::Appearing;
    EXPECT_EQ(board->canBeBroken({0, 0}, nullptr, false, nullptr), 4);
    piece(0, 0)->state = CandyState::OnBoard;
    runUntilQuiet();
}

TEST_F(BoardFixture, RefusedSwapsAndTaps)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
        pro::IntVec2 at;
        // NONE stands for a tap: there is no partner, and the piece at `at` is asked to fire by
        // itself.
        pro::TDirection dir;
        // A result of -1 means the move is not allowed at all, 0 that it is allowed but forms
        // nothing and so bumps, and 1 that a tapped special fires.
        int result;
        // A lock raised on a cell before asking: 'w' swap, 'm' move, 'c' match; at `lockAt`.
        char lock = 0;
        pro::IntVec2 lockAt = {0, 0};
    };
    // Cases without a lock leave out the last two fields and get their defaults. A wall is stored
    // on one cell but holds from both sides, so it is asked both ways: the top wall of "g^" stops
    // the green going up and the red above it going down.
    const Case cases[] = {
        {"a swap that forms nothing bumps", {"r g"}, {0, 0}, D::RIGHT, 0},
        {"into an empty cell", {"r ."}, {0, 0}, D::RIGHT, 0},
        {"two obstacles", {"B B"}, {0, 0}, D::RIGHT, 0},
        {"a swap-locked mover", {"r g"}, {0, 0}, D::RIGHT, -1, 'w', {0, 0}},
        {"a move-locked mover", {"r g"}, {0, 0}, D::RIGHT, -1, 'm', {0, 0}},
        {"a swap-locked partner", {"r g"}, {0, 0}, D::RIGHT, -1, 'w', {0, 1}},
        {"a move-locked partner", {"r g"}, {0, 0}, D::RIGHT, -1, 'm', {0, 1}},
        {"a match lock does not hold a swap", {"r g"}, {0, 0}, D::RIGHT, 0, 'c', {0, 0}},
        // The covers that raise those locks.
        {"a mover under ice", {"r+i1 g"}, {0, 0}, D::RIGHT, -1},
        {"a partner under ice", {"r g+i1"}, {0, 0}, D::RIGHT, -1},
        {"a mover in a chain", {"r+t1 g"}, {0, 0}, D::RIGHT, -1},
        {"a partner under a sticky mass", {"r g+s1"}, {0, 0}, D::RIGHT, -1},
        {"a mover behind a shutter", {"r+x g"}, {0, 0}, D::RIGHT, -1},
        {"a bomb under ice is not tapped", {"X+i1"}, {0, 0}, D::NONE, -1},
        {"up across the mover's top wall", {"r", "g^"}, {1, 0}, D::UP, -1},
        {"left across the mover's left wall", {"r g<"}, {0, 1}, D::LEFT, -1},
        {"down across the lower cell's top wall", {"r", "g^"}, {0, 0}, D::DOWN, -1},
        {"right across the right cell's left wall", {"r g<"}, {0, 0}, D::RIGHT, -1},
        {"a wall elsewhere does not hold", {"r^ g"}, {0, 0}, D::RIGHT, 0},
        {"an immovable mover", {"S r"}, {0, 0}, D::RIGHT, -1},
        {"an immovable partner", {"r S"}, {0, 0}, D::RIGHT, -1},
        {"into a hole", {"r #"}, {0, 0}, D::RIGHT, -1},
        {"off the window", {"r g"}, {0, 1}, D::RIGHT, -1},
        {"from an empty cell", {". r"}, {0, 0}, D::RIGHT, -1},
        {"a direction that is not one of the four", {"r g", "b y"}, {0, 0}, D::DOWN | D::RIGHT, -1},
        {"a tap on a plain piece", {"r"}, {0, 0}, D::NONE, -1},
        {"a tap on a rainbow", {"W"}, {0, 0}, D::NONE, -1},
        {"a tap on a bomb", {"X"}, {0, 0}, D::NONE, 1},
        {"a tap on a line piece", {"V"}, {0, 0}, D::NONE, 1},
        {"a tap on a plane", {"F"}, {0, 0}, D::NONE, 1},
        {"a tap on a swap-locked bomb", {"X"}, {0, 0}, D::NONE, -1, 'w', {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, {}, text, error)) << error;
        buildFromText(text);
        // The lock is set straight on the cell after the build, which tests one kind by itself;
        // the covers in the table come with the level text instead.
        if (c.lock) {
            Cell* locked = cell(c.lockAt.x, c.lockAt.y);
            (c.lock == 'w' ? locked->swapLock : c.lock == 'm' ? locked->moveLock : locked->matchLock) = 1;
        }
        const auto before = mainRows();
        // Lies outside these small boards, so the check for MINUS_ONE below cannot pass on a value
        // the call left untouched.
        pro::IntVec2 other{7, 7};
        // The first flag asks for the groups to be registered in pendingLists, the second says
        // that the user makes the move.
        EXPECT_EQ(board->canSwapCandies(c.at, c.dir, &other, true, true, nullptr), c.result);
        // Among these results just the fired tap leaves a group behind; a bump registers as little
        // as a refusal.
        EXPECT_EQ(board->pendingLists.count, c.result == 1 ? 1 : 0);
        // A tap has no partner even when it is accepted. A bump is left out of this check because
        // its partner is a real cell.
        if (c.dir == D::NONE || c.result < 0) {
            EXPECT_EQ(other, pro::IntVec2::MINUS_ONE);
        }
        EXPECT_EQ(mainRows(), before) << "the board is left as it was";
        // Uses up the group an accepted tap registered, so nothing is pending when the next case
        // builds its board.
        board->explodeCandies();
        runUntilQuiet();
    }
}

// Asks for the same match from both of its sides without registering it, then commits it and plays
// it to the end in the order a move needs: register, slide, explode.
TEST_F(BoardFixture, CommittedSwapRegistersItsMatchAtTheMovedPiece)
{
    build({"r r g r", "b y b y"});
    const auto before = mainRows();
    pro::IntVec2 other;
    int info[MatchInfo::Size] = {};
    // The green moves right; the red from the right moves into the green's cell and matches.
    EXPECT_EQ(board->canSwapCandies({0, 2}, D::RIGHT, &other, false, false, info), 3);
    EXPECT_EQ(other, (pro::IntVec2{0, 3}));
    // Kind tells which of the two cells the match forms at. Here it is the cell the mover leaves,
    // (0,2), where the partner arrives.
    EXPECT_EQ(info[MatchInfo::Kind], MatchInfo::AtMover);
    EXPECT_EQ(info[MatchInfo::Row], 0);
    EXPECT_EQ(info[MatchInfo::Col], 2);
    EXPECT_EQ(info[MatchInfo::Left], 2);
    // Without the registering flag the call is a pure question, so it can be asked for any move
    // without leaving a group to explode.
    EXPECT_EQ(board->pendingLists.count, 0);
    // The red moves left: the same match, made by the moving piece at its partner's cell.
    EXPECT_EQ(board->canSwapCandies({0, 3}, D::LEFT, &other, false, false, info), 3);
    EXPECT_EQ(info[MatchInfo::Kind], MatchInfo::AtPartner);
    // The same cell as before, though it is now the partner's: the match lies where the red
    // arrives, whichever piece is called the mover.
    EXPECT_EQ(info[MatchInfo::Col], 2);

    CandySprite* red = piece(0, 3);
    EXPECT_EQ(board->canSwapCandies({0, 3}, D::LEFT, &other, true, true, nullptr), 3);
    // An assert, since the next line reads the first list.
    ASSERT_EQ(board->pendingLists.count, 1);
    const CandyList& match = *board->pendingLists[0];
    EXPECT_EQ(match.members.count, 3);
    EXPECT_EQ(match.members[0], red); // the moved piece is the centre
    EXPECT_TRUE(match.byUser); // so a special it makes goes to the moved piece
    EXPECT_EQ(mainRows(), before); // the exchange is undone
    EXPECT_EQ(red->pos, (pro::IntVec2{0, 3}));
    // The call above put the grid back, so it is the slide that exchanges the pieces for good. The
    // registered group is exploded after it, when the red stands between its fellows.
    board->playSwapAnimation(red, other, nullptr);
    runUntilQuiet();
    board->explodeCandies();
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({". . . g", "b y b y"}));
}

TEST_F(BoardFixture, FiredSpecialExplodesAfterTheMatchItsSwapMade)
{
    // The user swaps the bomb down; the red it leaves on top completes the row of three.
    build({"r r X", "g b r"});
    CandySprite* bomb = piece(0, 2);
    CandySprite* red = piece(1, 2);
    pro::IntVec2 other;
    // The result is the value of the row of three; the bomb that fires as well does not add to it.
    EXPECT_EQ(board->canSwapCandies({0, 2}, D::DOWN, &other, true, true, nullptr), 3);
    // The order of the lists is the order in which they explode, so the match has to be registered
    // ahead of the bomb.
    ASSERT_EQ(board->pendingLists.count, 2);
    EXPECT_EQ(board->pendingLists[0]->members[0], red);
    EXPECT_EQ(board->pendingLists[0]->members.count, 3);
    ASSERT_EQ(board->pendingLists[1]->members.count, 1);
    EXPECT_EQ(board->pendingLists[1]->members[0], bomb);
    // Without the user, a partner that is a special does not fire: only the match counts.
    for (CandyList* l : board->pendingLists)
        delete l;
    // The array holds plain pointers. Once the lists are deleted it must be emptied, or the board
    // would later walk over freed groups.
    board->pendingLists.clear();
    EXPECT_EQ(board->canSwapCandies({1, 2}, D::UP, &other, false, false, nullptr), 3);
    // A special moved by the search fires at once and is worth 1.
    EXPECT_EQ(board->canSwapCandies({0, 2}, D::DOWN, &other, false, false, nullptr), 1);
    runUntilQuiet();
}

TEST_F(BoardFixture, ColouredPieceSwappedIntoARainbowLeavesItsSpecialBehind)
{
    // The red, moved up into the rainbow's cell, would have made a line of four there.
    build({"r r W r", "b g r g"});
    CandySprite* red = piece(1, 2);
    CandySprite* rainbow = piece(0, 2);
    pro::IntVec2 other;
    int info[MatchInfo::Size] = {};
    // Every combination is worth 10, which puts it above the 4 of the line the red would otherwise
    // have made.
    EXPECT_EQ(board->canSwapCandies({1, 2}, D::UP, &other, false, true, info), 10);
    EXPECT_EQ(info[MatchInfo::Kind], MatchInfo::Combination);
    // For a combination the entry points from the mover to its partner: the rainbow lies one cell
    // above the red.
    EXPECT_EQ(info[MatchInfo::Up], 1);
    EXPECT_EQ(board->pendingLists.count, 0);
    // A question without registering must not mark the piece either, or the red would carry a
    // special from a move nobody made.
    EXPECT_EQ(red->convertType, ConvertType::None);
    EXPECT_GE(board->canSwapCandies({1, 2}, D::UP, &other, true, true, nullptr), 10);
    ASSERT_EQ(board->pendingLists.count, 1); // only the combination stays registered
    EXPECT_EQ(board->pendingLists[0]->members.count, 2);
    // The mover comes first and the partner second, so a reader of the list can tell who was moved
    // onto whom.
    EXPECT_EQ(board->pendingLists[0]->members[0], red);
    EXPECT_EQ(board->pendingLists[0]->members[1], rainbow);
    // The direction is kept because some combinations depend on it, such as a line piece with a
    // bomb, which fires differently when swapped sideways or downwards.
    EXPECT_EQ(board->pendingLists[0]->dir, D::UP);
    // The red would have completed "r r r r" in the top row, and four in a row make a vertical
    // piece. The combination replaces that match, so the special it earned is remembered on the
    // red.
    EXPECT_EQ(red->convertType, ConvertType::Vertical);
    EXPECT_EQ(red->pos, (pro::IntVec2{1, 2}));
    for (CandyList* l : board->pendingLists)
        delete l;
    board->pendingLists.clear();
    runUntilQuiet();
}

TEST_F(BoardFixture, SpecialSwappedOntoASpecialSlidesOverIt)
{
    struct Case {
        const char* mover;
        const char* partner;
        bool exchanged; // the grid swaps the two
    };
    // The grid stays as it was where the partner is the piece that fires. Either way the firing
    // piece ends in the partner's cell: for "V" onto "F" the plane is already there, for "F" onto
    // "V" the plane moves in.
    const Case cases[] = {
        {"V", "F", false}, {"X", "F", false}, {"V", "W", false}, {"F", "W", false},
        {"F", "V", true},  {"W", "V", true},  {"X", "X", true},  {"F", "F", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mover) + " onto " + c.partner);
        const std::string row = std::string(c.mover) + " " + c.partner;
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({row}, {}, text, error)) << error;
        buildFromText(text);
        CandySprite* mover = piece(0, 0);
        CandySprite* partner = piece(0, 1);
        // Taken before the slide, because both pieces are expected to end at this point.
        const eng::Vec2 partnerAt = partner->getPosition();
        board->playSwapAnimation(mover, {0, 1}, nullptr);
        EXPECT_EQ(board->busyCount, 1);
        run(0.2f);
        EXPECT_EQ(board->busyCount, 0);
        // Without an exchange the grid and the picture part ways: the mover still belongs to (0,0)
        // while its sprite lies over the partner.
        EXPECT_EQ(piece(0, 0), c.exchanged ? partner : mover);
        EXPECT_EQ(piece(0, 1), c.exchanged ? mover : partner);
        EXPECT_NEAR(mover->getPosition().x, partnerAt.x, 0.01f);
        EXPECT_NEAR(partner->getPosition().x, partnerAt.x, 0.01f); // only the mover slides
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, SwapAnimationExchangesAndRefusedSwapBumps)
{
    build({"r g", "b y"});
    CandySprite* red = piece(0, 0);
    CandySprite* green = piece(0, 1);
    const eng::Vec2 redAt = red->getPosition(), greenAt = green->getPosition();
    // A hint is faked so that the start of the swap can be seen to clear it.
    board->hintCandies.add(red);
    board->hintsShown = true;
    // Shared by both animations below, so it reads 1 after the swap and 2 after the bump.
    int calls = 0;
    board->playSwapAnimation(red, {0, 1}, [&] {
        ++calls;
        EXPECT_EQ(board->busyCount, 1); // lowered after the callback
    });
    EXPECT_EQ(board->hintCandies.count, 0);
    EXPECT_FALSE(board->hintsShown);
    // The grid changes as soon as the animation starts, before a frame has run; the sprites catch
    // up during the slide.
    EXPECT_EQ(piece(0, 0), green);
    EXPECT_EQ(green->pos, (pro::IntVec2{0, 0}));
    run(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_NEAR(red->getPosition().x, greenAt.x, 0.01f);
    EXPECT_NEAR(green->getPosition().x, redAt.x, 0.01f);

    // The refused bump: the mover leans towards the partner and back, the partner squashes.
    CandySprite* blue = piece(1, 0);
    CandySprite* yellow = piece(1, 1);
    // The squash is measured against the piece's own scale, which need not be 1.
    const float sx = yellow->getScaleX(), sy = yellow->getScaleY();
    const eng::Vec2 blueAt = blue->getPosition();
    board->hintsShown = true;
    board->playNoSwapAnimation(blue, {1, 1}, [&] { ++calls; });
    EXPECT_FALSE(board->hintsShown);
    EXPECT_EQ(board->busyCount, 1);
    step(7); // the far end of the lean, within a frame
    // The tolerance is a whole unit because a frame seldom falls exactly on the turning point.
    EXPECT_NEAR(blue->getPosition().x - blueAt.x, 0.3f * layer->cellSize.width, 1.f);
    // The width shrinks by the factor the height grows by, so the area stays the same: 0.82 times
    // 1 / 0.82 is 1.
    EXPECT_NEAR(yellow->getScaleX(), sx * 0.82f, 0.02f);
    EXPECT_NEAR(yellow->getScaleY(), sy / 0.82f, 0.02f);
    run(0.15f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_NEAR(blue->getPosition().x, blueAt.x, 0.01f);
    EXPECT_NEAR(yellow->getScaleX(), sx, 0.001f);
    EXPECT_NEAR(yellow->getScaleY(), sy, 0.001f);
    // A bump moves sprites only; the grid keeps both pieces in their cells throughout.
    EXPECT_EQ(piece(1, 0), blue);
    runUntilQuiet();
}

TEST_F(BoardFixture, TappedSpecialIsRegisteredAloneByTheUser)
{
    build({"X r", "g+g b"});
    board->hintCandies.add(piece(0, 1));
    bool done = false;
    // A tap has nothing to slide, so the callback has run by the time the call returns and no
    // frame is needed in between.
    board->registerSingleSelection(piece(0, 0), [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(board->hintCandies.count, 0);
    ASSERT_EQ(board->pendingLists.count, 1);
    const CandyList& list = *board->pendingLists[0];
    EXPECT_EQ(list.members.count, 1);
    EXPECT_TRUE(list.byUser);
    // Zero says that no swap led here, unlike a combination, which stores the direction of its
    // move.
    EXPECT_EQ(list.dir, 0);
    EXPECT_FALSE(list.grass);
    EXPECT_GT(list.uid, 0);
    // Registering drew a fresh uid for this group. Hits that share a uid can be taken as one, so
    // two groups must not have the same.
    EXPECT_EQ(list.uid, CandyList::getLastUid());
    board->explodeCandies();
    // The list is taken out at once, while the bomb itself leaves its cell during the run that
    // follows.
    EXPECT_EQ(board->pendingLists.count, 0);
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), nullptr);
}
