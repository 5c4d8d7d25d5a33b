// The hit routine: what takes a hit (covers, the piece, nothing), what is removed and after how
// long, whether the cell's bottom and the neighbours are hit; the removal with its goal flight,
// the bonus coins and the special left behind.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/SpawnManager.h"

namespace {

using R = ExplosionReason;

// The piece under test stands at (1, 1) on a marble; an apple (hit by any neighbour hit) is its
// left neighbour, drops (never hit) are all around.
std::vector<const char*> aroundCentre(const std::string& centre, std::string& row)
{
    row = "A " + centre + " D";
    return {"D D D", row.c_str(), "D D D"};
}

} // namespace

TEST_F(BoardFixture, HitRoutineOrderTable)
{
    struct Case {
        const char* centre;   // cell code of the piece (its cell always has a marble below)
        CandyState state;     // the piece's state when hit
        R reason, cause;
        CandyFunction function;
        // What came of it:
        int coversLeft;       // covers on the cell afterwards
        float removedAfter;   // seconds until the piece left the board; below 0: it stays
        bool bottomHit;       // the marble below was hit
        bool neighbourHit;    // the apple on the left was hit
    };
    const CandyState on = CandyState::OnBoard;
    const CandyFunction normal = CandyFunction::Normal;
    const Case cases[] = {
        // Plain piece, by reason: matches, rainbows, boosters and sweeps hit the bottom; matches,
        // lines and rainbows hit the neighbours.
        {"r", on, R::Match, R::Match, normal, 0, 0.1f, true, true},
        {"r", on, R::Line, R::Match, normal, 0, 0.1f, false, true},
        {"r", on, R::Area, R::Match, normal, 0, 0.1f, false, false},
        {"r", on, R::Rainbow, R::Match, normal, 0, 0.1f, true, true},
        {"r", on, R::Booster, R::Match, normal, 0, 0.1f, true, false},
        {"r", on, R::HatBlast, R::Match, normal, 0, 0.1f, true, false},
        // Refused outright: a neighbour hit on a plain piece, a diagonal on anything but an apple,
        // any hit while moving.
        {"r", on, R::Neighbor, R::Match, normal, 0, -1.f, false, false},
        {"r", on, R::PlaneDiagonal, R::Area, normal, 0, -1.f, false, false},
        {"A", on, R::PlaneDiagonal, R::Area, normal, 0, 0.1f, false, false},
        {"r", CandyState::Moving, R::Match, R::Match, normal, 0, -1.f, false, false},
        // Covers take the hit and keep it from the bottom, a chain as well as ice; the piece
        // below is never hit.
        {"r+i1", on, R::Match, R::Match, normal, 0, -1.f, false, false},
        {"r+i1s1", on, R::Match, R::Match, normal, 1, -1.f, false, false}, // the top one goes
        {"r+t1", on, R::Match, R::Match, normal, 0, -1.f, false, false},
        {"r+s1", on, R::Neighbor, R::Match, normal, 0, -1.f, false, false}, // sticky takes neighbour hits
        {"r+i1", on, R::Neighbor, R::Match, normal, 1, -1.f, false, false}, // ice does not
        {"r+s1", on, R::Sweep, R::Match, normal, 0, -1.f, false, false},
        {"r+i1", on, R::Sweep, R::Match, normal, 1, -1.f, false, false},
        // Class answers: removal delays, survivors, pieces that are not explodable.
        {"S", on, R::Match, R::Match, normal, 0, 0.1f, true, false},
        {"V", on, R::Match, R::Match, normal, 0, 1.f / 3.f, true, false},
        {"H", on, R::Line, R::Match, normal, 0, 0.2f, false, true}, // its row blast reaches the apple
        {"X", on, R::Match, R::Match, CandyFunction::Consumed, 0, 0.f, true, false},
        {"F", on, R::Area, R::Match, CandyFunction::BigPlane, 0, 0.5f, false, true}, // so does the ring
        {"B", on, R::Line, R::Match, normal, 0, 0.f, false, false},
        {"L", on, R::Match, R::Match, normal, 0, -1.f, false, false},
        {"L", on, R::Sweep, R::Match, normal, 0, 0.45f, true, false},
        {"M", on, R::Match, R::Match, normal, 0, -1.f, false, false},
        {"E", on, R::Match, R::Match, normal, 0, -1.f, false, false}, // an idle telephone
        {"D", on, R::Match, R::Match, normal, 0, -1.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre << " reason " << static_cast<int>(c.reason) << " cause "
                                        << static_cast<int>(c.cause));
        std::string row;
        const std::string code = c.centre;
        const std::string centre = code + (code.find('+') == std::string::npos ? "+m1" : "m1");
        const auto lines = aroundCentre(centre, row);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({lines.begin(), lines.end()}, {}, text, error)) << error;
        buildFromText(text);
        CandySprite* target = piece(1, 1);
        ASSERT_TRUE(target);
        target->state = c.state;
        target->function = c.function;
        if (c.state == CandyState::Moving)
            target->pendingDestroys = 1;
        target->destroy(CandyList::generateUid(), c.reason, 0, false, c.cause);
        if (c.state == CandyState::Moving) {
            EXPECT_EQ(target->pendingDestroys, 0); // the scheduled hit is counted down
            target->state = CandyState::OnBoard;
        }
        if (c.removedAfter > 0.05f) {
            run(c.removedAfter - 0.05f);
            EXPECT_EQ(piece(1, 1), target) << "removed too early";
        }
        run(c.removedAfter > 0.f ? 0.1f : 0.02f);
        EXPECT_EQ(piece(1, 1) != target, c.removedAfter >= 0.f);
        EXPECT_EQ(covers(1, 1).count, c.coversLeft);
        EXPECT_EQ(bottom(1, 1) == nullptr, c.bottomHit);
        runUntilQuiet();
        EXPECT_EQ(piece(1, 0) == nullptr, c.neighbourHit);
    }
}

TEST_F(BoardFixture, DelayedHitsAreCountedAndReservedPiecesOnlyLoseTheirClaim)
{
    build({"r g b", "y+i1 p c"});
    // A reserved piece loses the claim; the next delayed hit goes through.
    piece(0, 0)->reserved = true;
    piece(0, 0)->destroyDelay(0.2f, 1, R::Area, 0, false, R::Match);
    EXPECT_FALSE(piece(0, 0)->reserved);
    EXPECT_EQ(piece(0, 0)->state, CandyState::OnBoard);
    piece(0, 0)->destroyDelay(0.2f, 1, R::Area, 0, false, R::Match);
    EXPECT_EQ(piece(0, 0)->state, CandyState::Destroying);
    EXPECT_EQ(piece(0, 0)->pendingDestroys, 1);

    // A covered piece whose cover takes the hit is back on the board once its hits are spent.
    CandySprite* iced = piece(1, 0);
    iced->destroyDelay(0.1f, 2, R::Area, 0, false, R::Match);
    iced->destroyDelay(0.3f, 3, R::Area, 0, false, R::Match);
    EXPECT_EQ(iced->pendingDestroys, 2);
    run(0.2f);
    EXPECT_EQ(covers(1, 0).count, 0);
    EXPECT_EQ(iced->state, CandyState::Destroying); // one hit still to come
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(piece(1, 0), nullptr); // the second hit found it uncovered
}

TEST_F(BoardFixture, MatchMemberSlidesIntoItsSpecial)
{
    build({"r r r"});
    CandySprite* member = piece(0, 0);
    const eng::Vec2 start = member->getPosition();
    member->destroy(1, R::Match, 0, false, pro::IntVec2{0, 2});
    EXPECT_EQ(member->pendingDestroys, 1);
    run(0.25f);
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_NEAR(member->getPosition().x - start.x, 2.f * layer->cellSize.width, 0.5f);
    runUntilQuiet();
}

TEST_F(BoardFixture, PlainPiecesFlyToTheirGoalWhileSpecialsCountAtOnce)
{
    boardtest::LevelOptions options = boardtest::withGoal(TargetId::Red, 5);
    options.goals.push_back({TargetId::Line, 2});
    build({"r V g"}, options);
    CandySprite* red = piece(0, 0);
    red->destroy(1, R::Booster, 0, false, R::Match);
    piece(0, 1)->destroy(2, R::Booster, 0, false, R::Match);
    run(0.15f);
    EXPECT_EQ(red->getParent(), host.overlay); // on its way to the goal icon
    EXPECT_EQ(board->pendingCollect, 1);
    EXPECT_EQ(level->curTargets[0].remaining, 5);
    run(0.3f);
    EXPECT_EQ(level->curTargets[1].remaining, 1); // the line piece counted when it went
    run(0.9f);
    EXPECT_EQ(level->curTargets[0].remaining, 4);
    EXPECT_EQ(board->pendingCollect, 0);
    EXPECT_EQ(red->getParent(), nullptr);
    runUntilQuiet();
}

TEST_F(BoardFixture, GoalFlightShrinksColumnsAcrossAndRowsDown)
{
    struct Case {
        const char* cell;
        float scaleX, scaleY; // of the piece scale
    };
    const Case cases[] = {
        {"r+e4", 1.f, 0.5f},  // a ground piece two rows tall, one column wide
        {"r+e5", 0.5f, 1.f},  // one row, two columns
        {"r+e12", 1.f, 1.f},  // a variant without a footprint flies at its size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        build({c.cell, "r", "r"}, boardtest::withGoal(TargetId::Ground, 3));
        CandySprite* ground = board->groundCandies[0][0];
        ASSERT_TRUE(ground);
        const float s = ground->getScaleX();
        ground->destroyImmediately(false, false);
        runUntilQuiet();
        EXPECT_EQ(level->curTargets[0].remaining, 2);
        EXPECT_FLOAT_EQ(ground->getScaleX(), s * c.scaleX);
        EXPECT_FLOAT_EQ(ground->getScaleY(), s * c.scaleY);
    }
}

TEST_F(BoardFixture, BonusPhaseSpecialsAndBonusPiecesShowCoins)
{
    struct Case {
        const char* cell;
        int value;
        int coins, counted;
    };
    const Case cases[] = {
        {"X", 0, 2, 0}, {"W", 0, 3, 0}, {"V", 0, 1, 0}, {"r", 0, 0, 0}, {"r", kBonusPieceValue, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " " << c.value);
        build({c.cell});
        host.coins = host.countedCoins = 0;
        GameState::_isBonusTime = true;
        piece(0, 0)->kind.value = c.value;
        piece(0, 0)->destroy(1, R::Booster, 0, false, R::Match);
        runUntilQuiet();
        run(1.5f); // the coins fly on the overlay
        EXPECT_EQ(host.coins, c.coins);
        EXPECT_EQ(host.countedCoins, c.counted);
        GameState::_isBonusTime = false;
    }
}

TEST_F(BoardFixture, RemovedPieceLeavesItsSpecialBehind)
{
    build({"r g"});
    piece(0, 0)->convertType = ConvertType::Vertical;
    piece(0, 0)->destroy(1, R::Booster, 0, false, R::Match);
    run(0.15f);
    ASSERT_TRUE(piece(0, 0));
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Vertical);
    EXPECT_EQ(piece(0, 0)->state, CandyState::Appearing);
    run(0.25f);
    EXPECT_EQ(piece(0, 0)->state, CandyState::OnBoard);
    runUntilQuiet();
}

TEST_F(BoardFixture, ScoreOfAHitIsShownAndAddedToTheLevel)
{
    build({"r g"});
    piece(0, 0)->destroy(1, R::Booster, 800, false, R::Match);
    EXPECT_EQ(level->score, 800);
    EXPECT_EQ(layer->scoreLayer->getChildrenCount(), 1u);
    runUntilQuiet();
    run(1.1f);
    EXPECT_EQ(layer->scoreLayer->getChildrenCount(), 0u);
}

// A piece goes back to its pool only out of the scene, with its pending work stopped: a stale
// delayed hit never reaches a pooled piece, and a piece is never pooled twice.
TEST_F(BoardFixture, PooledPieceNeverResumesAStaleHit)
{
    build({"r g b"});
    SpawnManager* pools = SpawnManager::getInstance();
    CandySprite* red = piece(0, 0);
    red->destroyDelay(0.3f, 1, R::Area, 0, false, R::Match);
    const int pooledBefore = pools->pooledCandyCount(CandyType::Color);
    red->destroyImmediately(true, true);
    EXPECT_EQ(red->getParent(), nullptr);
    EXPECT_EQ(red->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(pools->pooledCandyCount(CandyType::Color), pooledBefore + 1);
    pools->returnCandySprite(red); // a second return is refused
    EXPECT_EQ(pools->pooledCandyCount(CandyType::Color), pooledBefore + 1);
    run(0.5f);
    EXPECT_EQ(pools->pooledCandyCount(CandyType::Color), pooledBefore + 1);
    EXPECT_EQ(red->getParent(), nullptr);
    runUntilQuiet();

    // The board's destructor does the same for every grid piece.
    CandySprite* green = piece(0, 1);
    green->destroyDelay(0.3f, 2, R::Area, 0, false, R::Match);
    discard();
    EXPECT_EQ(green->getParent(), nullptr);
    EXPECT_EQ(green->getNumberOfRunningActions(), 0u);
    run(0.5f);
    EXPECT_EQ(pools->pooledCandyCount(CandyType::Color), pooledBefore + 3);
}

// A delayed cell hit runs on a node the cell owns: when the cell goes, nothing of it is left
// waiting to run.
TEST_F(BoardFixture, DelayedCellHitDoesNotOutliveTheCell)
{
    build({"r+m1^", "g"});
    eng::RefPtr<eng::Node> frame(cell(0, 0)->nodes[0]);
    cell(0, 0)->destroyDelay(0.3f, 1, true, pro::Direction::UP);
    EXPECT_EQ(frame->getNumberOfRunningActions(), 1u);
    discard();
    EXPECT_EQ(frame->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(frame->getParent(), nullptr);
    run(0.5f);
}
