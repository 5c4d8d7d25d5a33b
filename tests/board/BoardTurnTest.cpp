// Turn hooks: the end of a turn and the start of the next over two quiet frames, the friend's
// shot, drops and lamps collected each frame, the section-end test, the sticky sweep and the
// continue after a timebomb.

#include "board/BoardFixture.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/OilCandySprite.h"
#include "board/pieces/TelephoneCandySprite.h"

namespace {

using boardtest::LevelOptions;
using boardtest::withGoal;

// Counts cells, not layers: a cell adds one however many layers its bottom piece has. The null
// test comes first in the condition, so cells with nothing below are skipped.
int countBottoms(Board* board, CandyTypeValue type)
{
    int n = 0;
    for (int r = 0; r < board->info.rows; ++r)
        for (int c = 0; c < board->info.cols; ++c)
            n += board->bottomCandies[r][c] && board->bottomCandies[r][c]->kind.type == type ? 1 : 0;
    return n;
}

// The cast gives null both for an empty cell and for a piece of another class, so neither is
// counted.
int activePhones(Board* board)
{
    int n = 0;
    for (int r = 0; r < board->info.rows; ++r)
        for (int c = 0; c < board->info.cols; ++c)
            if (auto* phone = dynamic_cast<TelephoneCandySprite*>(board->candies[r][c]))
                n += phone->active ? 1 : 0;
    return n;
}

} // namespace

TEST_F(BoardFixture, TurnEndsOverTwoQuietFramesInItsOrder)
{
    // The layout leaves little to chance. The bubble at (0, 1) stands between a timebomb and a
    // telephone, so its only plain neighbour is the green piece at (1, 1), and the only red piece
    // is at (2, 0).
    build({"Tb3 U E E", "y g+o p b", "r b y p"}, withGoal(TargetId::Blue, 10));
    level->setRealFriendIndex(1); // a plane for a red piece, shot along an arc
    level->friendCharge = level->friendChargeNeeded;
    // These counts are static and outlive a board. One left above zero by an earlier test would
    // hold back the spreading expected below.
    OilCandySprite::_explodedCount = 0;
    BubbleCandySprite::_explodedCount = 0;

    // First quiet frame: the timebomb ticks and the friend shoots; nothing spreads yet.
    board->onBeforeNewTurn();
    EXPECT_EQ(piece(0, 0)->kind.value, 2);
    EXPECT_EQ(board->busyCount, 1) << "the shot holds the board";
    ASSERT_EQ(host.friendAnimations.size(), 1u);
    EXPECT_EQ(host.friendAnimations[0], FriendAnimType::Shooting);
    // Flight and animation take 1.1 s together, so at 0.9 s the shot is still 0.2 s from landing
    // and the red piece must be unchanged.
    run(0.9f); // the friend's animation (0.5 s), then most of the 0.6 s flight
    EXPECT_EQ(piece(2, 0)->kind.type, CandyType::Color);
    runUntilQuiet();
    EXPECT_EQ(piece(2, 0)->kind.type, CandyType::Plane) << "the shot lands on the only red piece";
    EXPECT_EQ(level->friendCharge, 0);
    // Oil, bubble and telephones are still as built, which shows that the first hook does none of
    // their work.
    EXPECT_EQ(countBottoms(board, CandyType::Oil), 1);
    EXPECT_EQ(piece(1, 1)->kind.type, CandyType::Color);
    EXPECT_EQ(activePhones(board), 0);

    // Next quiet frame: oil and bubbles spread, telephones are chosen.
    board->onNewTurnStart();
    EXPECT_EQ(countBottoms(board, CandyType::Oil), 2);
    EXPECT_EQ(piece(1, 1)->kind.type, CandyType::Bubble) << "the bubble takes its plain neighbour";
    EXPECT_GE(activePhones(board), 1);
    // Still 2 after ticking down from 3: the second hook must not tick the timebomb again, or each
    // turn would cost it two.
    EXPECT_EQ(piece(0, 0)->kind.value, 2);
    runUntilQuiet();
    // The telephones go back to their pool idle.
    for (int c = 2; c < 4; ++c)
        static_cast<TelephoneCandySprite*>(piece(0, c))->setActive(false);
}

TEST_F(BoardFixture, SpreadingWaitsForATurnWithoutLosses)
{
    build({"r U g", "y b+o p"}, withGoal(TargetId::Blue, 10));
    // A count above zero means that oil or bubbles were lost this turn, which cancels their
    // spreading once. The same call then sets both counts back to 0, so the next turn can spread
    // again.
    OilCandySprite::_explodedCount = 1;
    BubbleCandySprite::_explodedCount = 2;
    board->onNewTurnStart();
    EXPECT_EQ(countBottoms(board, CandyType::Oil), 1);
    // The bubble had three plain neighbours to take, so unchanged rows mean that it really held
    // back. These rows list the main pieces only, hence no oil code in them.
    EXPECT_EQ(mainRows(), boardtest::rows({"r U g", "y b p"}));
    EXPECT_EQ(OilCandySprite::_explodedCount, 0);
    EXPECT_EQ(BubbleCandySprite::_explodedCount, 0);
    // A section change forgets the counts too.
    OilCandySprite::_explodedCount = BubbleCandySprite::_explodedCount = 3;
    board->onBeforeChange();
    EXPECT_EQ(OilCandySprite::_explodedCount + BubbleCandySprite::_explodedCount, 0);
    runUntilQuiet();
}

TEST_F(BoardFixture, FriendShotChoosesItsTarget)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
        int friendIndex;
        bool charged, won;
        // Here x is the row and y the column, so {0, 2} is the third piece of the top row.
        pro::IntVec2 target; // (-1, -1): no shot
        CandyTypeValue special;
    };
    // In the second case red stands at (0, 0) and (0, 2), and the special at (0, 3) decides for
    // the latter. In the third, ice rules out the green piece, leaving (0, 1). In the last, the
    // chain rules out the red piece and the other piece is already a special.
    const Case cases[] = {
        {"its own colour first", {"g r g", "b g b"}, 1, true, false, {0, 1}, CandyType::Plane},
        {"of its colour, the one beside a special", {"r g r X", "g b g b"}, 1, true, false, {0, 2}, CandyType::Plane},
        {"any plain piece when none has its colour", {"g+i1 b"}, 0, true, false, {0, 1}, CandyType::Horizontal},
        {"not charged", {"r r"}, 1, false, false, {-1, -1}, CandyType::None},
        {"the level already won", {"r r"}, 1, true, true, {-1, -1}, CandyType::None},
        {"no plain piece on a free cell", {"r+t1 X"}, 1, true, false, {-1, -1}, CandyType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, withGoal(TargetId::Cyan, 5),
                                         text, error))
            << error;
        buildFromText(text);
        level->setRealFriendIndex(c.friendIndex);
        // One below the needed charge is the closest value that must still not shoot.
        level->friendCharge = c.charged ? level->friendChargeNeeded : level->friendChargeNeeded - 1;
        if (c.won)
            level->curTargets[0].remaining = 0;
        const auto before = mainRows();
        // The return value tells whether a shot was fired; the piece itself changes only when the
        // shot lands, so it is checked after the frames have run.
        EXPECT_EQ(board->processFriendCandy(), c.target.x >= 0);
        runUntilQuiet(); // the index-0 friend's curved flight takes 1 to 2 s
        if (c.target.x < 0) {
            EXPECT_EQ(mainRows(), before);
            continue;
        }
        EXPECT_EQ(piece(c.target.x, c.target.y)->kind.type, c.special);
    }
}

TEST_F(BoardFixture, EachFrameCollectsDropsOnExitsAndSweepsLitLamps)
{
    build({"D+d D+dt1 D", "L L L"}, withGoal(TargetId::Drop, 3));
    for (int c = 0; c < 3; ++c)
        piece(1, c)->kind.value = c == 2 ? 0 : 1; // two lamps lit
    // Only the drop at (0, 0) is both unchained and on an exit. The result is true for the frame
    // that collects it and false for the next, when nothing new can go.
    EXPECT_TRUE(board->onUpdate()) << "the free drop on its exit";
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_NE(piece(0, 1), nullptr) << "a chained drop stays";
    EXPECT_NE(piece(0, 2), nullptr) << "a drop off the exit stays";
    EXPECT_EQ(board->pendingCollect, 1) << "it flies to its goal";
    EXPECT_FALSE(board->onUpdate());
    EXPECT_EQ(piece(1, 0)->state, CandyState::OnBoard) << "one lamp is still dark";
    piece(1, 2)->kind.value = 1;
    board->onUpdate();
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(piece(1, c)->destroying) << "every lamp goes once all are lit";
    runUntilQuiet();
    EXPECT_EQ(level->curTargets[0].remaining, 2);
    // The drop at (0, 2) stays above the cell its lamp left empty: running frames here does not
    // make pieces fall or refill the board.
    EXPECT_EQ(mainRows(), boardtest::rows({". D D", ". . ."}));
}

TEST_F(BoardFixture, SectionEndsWhenItsBoardGoalsAreDone)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
        std::vector<std::pair<int, int>> goals;
        bool done;
    };
    // A board goal is done when its count left is 0 or when the board holds nothing more for it:
    // apples pass with 3 still needed once none is left. Grass works the other way round and needs
    // every cell covered except the harp's. All board goals must be done, and with none to check
    // the answer is false.
    const Case cases[] = {
        {"colour goals are not the board's", {"r g"}, {{TargetId::Red, 5}}, false},
        {"no apple left", {"r g"}, {{TargetId::Apple, 3}}, true},
        {"an apple left", {"A g"}, {{TargetId::Apple, 3}}, false},
        {"an apple left but none needed", {"A g"}, {{TargetId::Apple, 0}}, true},
        {"ice left under a piece", {"r+i1 g"}, {{TargetId::Frozen, 1}}, false},
        {"grass on every cell but the harp's", {"r+g M g+g"}, {{TargetId::Grass, 9}}, true},
        {"a cell without grass", {"r+g g"}, {{TargetId::Grass, 9}}, false},
        {"oil below", {"r+o g"}, {{TargetId::Oil, 2}}, false},
        {"one goal done, the other not", {"A g"}, {{TargetId::Nut, 2}, {TargetId::Apple, 1}}, false},
        {"no goals at all", {"r g"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOptions o;
        for (const auto& goal : c.goals)
            o.goals.push_back({goal.first, 9}); // the count left is set below
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, o, text, error)) << error;
        buildFromText(text);
        // The goals keep the order in which they were added, so index i is the same goal in both
        // lists.
        for (size_t i = 0; i < c.goals.size(); ++i)
            level->curTargets[i].remaining = c.goals[i].second;
        EXPECT_EQ(board->hasNoTarget(), c.done);
        // A single piece in flight must turn even the finished cases to false. The count is set by
        // hand, so it is put back to 0 before the frames run.
        board->pendingCollect = 1;
        EXPECT_FALSE(board->hasNoTarget()) << "not while a goal piece is in flight";
        board->pendingCollect = 0;
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, StickyCoveredPiecesGoBeforeTheSectionChanges)
{
    build({"r+s1 g+s2", "b y"});
    EXPECT_TRUE(board->explodeRemainingCandies(0.4f));
    // The covered piece is marked at once, though its cover goes only after the 0.4 s delay: at
    // 0.3 s the layer is still there. The uncovered piece below it is not marked.
    EXPECT_EQ(piece(0, 0)->state, CandyState::Destroying);
    EXPECT_EQ(piece(1, 0)->state, CandyState::OnBoard);
    run(0.3f);
    EXPECT_EQ(covers(0, 0).count, 1);
    runUntilQuiet();
    EXPECT_EQ(covers(0, 0).count, 0) << "the sweep strips the sticky cover";
    EXPECT_EQ(covers(0, 1).count, 0) << "every sticky layer on top";
    EXPECT_EQ(mainRows(), boardtest::rows({"r g", "b y"})) << "the pieces below stay";
    // With no sticky cover left, the second call finds nothing to do and returns false.
    EXPECT_FALSE(board->explodeRemainingCandies(0.4f));
    runUntilQuiet();
}

TEST_F(BoardFixture, ContinueRemovesTimebombsThatRanOutAndAMoveClearsClaims)
{
    build({"Tr0 Tg2 b"});
    piece(0, 2)->reserved = true;
    board->onAfterUserAction();
    EXPECT_FALSE(piece(0, 2)->reserved);
    board->onFailedContinue();
    runUntilQuiet();
    // Only the timebomb at 0 is removed. The other keeps its 2, so neither call ticks it.
    EXPECT_EQ(mainRows(), boardtest::rows({". Tg2 b"}));
}
