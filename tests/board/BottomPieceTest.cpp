// Grass, oil and marble under the cells, hit only through their cell, and the ground piece that
// is collected when the last marble under it goes.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"
#include "board/pieces/GroundCandySprite.h"
#include "board/pieces/OilCandySprite.h"

namespace {

using R = ExplosionReason;

void hitCell(Cell* cell) { cell->destroyBottom(CandyList::generateUid(), false); }

} // namespace

TEST_F(BoardFixture, BottomPiecesTakeHitsThroughTheirCell)
{
    struct Case {
        const char* cell;
        int hits;
        bool left; // a bottom piece is still there
        int layers; // its layers when it is
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {"r+g", 3, true, 0, {}}, // grass is never removed
        {"r+o", 1, false, 0, {8}},       {"r+m2", 1, true, 1, {30}},
        {"r+m2", 2, false, 0, {30, 29}}, {"r+m1", 1, false, 0, {29}},
    };
    boardtest::SoundLog sounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " x" << c.hits);
        build({c.cell, "g"});
        sounds.clear();
        const int oil = OilCandySprite::_explodedCount;
        for (int i = 0; i < c.hits; ++i)
            hitCell(cell(0, 0));
        EXPECT_EQ(sounds.played(), c.sounds);
        ASSERT_EQ(bottom(0, 0) != nullptr, c.left);
        if (c.left) {
            EXPECT_EQ(bottom(0, 0)->kind.value, c.layers);
        }
        EXPECT_EQ(OilCandySprite::_explodedCount - oil, c.cell[2] == 'o' ? 1 : 0);
        EXPECT_TRUE(piece(0, 0)); // the piece above is not touched
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, OilAndMarbleCountForTheirGoalAtOnce)
{
    boardtest::LevelOptions options = boardtest::withGoal(TargetId::Oil, 3);
    options.goals.push_back({TargetId::Marble, 3});
    build({"r+o g+m1"}, options);
    piece(0, 0)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    piece(0, 1)->destroy(CandyList::generateUid(), R::Booster, 0, false, R::Match);
    EXPECT_EQ(level->curTargets[0].remaining, 2);
    EXPECT_EQ(level->curTargets[1].remaining, 2);
    EXPECT_EQ(board->pendingCollect, 0);
    runUntilQuiet();
}

// A two-by-three envelope over three marbles (one of two layers) is collected when the last
// marble goes: it pops for 0.87 s, then flies to its goal for 0.9 s.
TEST_F(BoardFixture, GroundIsCollectedWithItsLastMarble)
{
    boardtest::SoundLog sounds;
    build({"r+m1e7 g+m2 b", "y+m1 p c"}, boardtest::withGoal(TargetId::Ground, 2));
    auto* ground = static_cast<GroundCandySprite*>(board->groundCandies[0][0]);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->getCandySize(), (pro::IntVec2{2, 3}));
    EXPECT_EQ(ground->marbleCount, 3);
    hitCell(cell(0, 0));
    hitCell(cell(0, 1)); // one layer of two
    hitCell(cell(1, 0));
    EXPECT_EQ(ground->marbleCount, 1);
    EXPECT_EQ(board->pendingCollect, 0);
    sounds.clear();
    hitCell(cell(0, 1));
    EXPECT_EQ(sounds.played(), (std::vector<int>{88, 29})); // the ground is told first
    EXPECT_EQ(ground->getParent(), layer->effectLayer);
    EXPECT_EQ(board->pendingCollect, 1);
    run(0.85f);
    EXPECT_EQ(ground->getParent(), layer->effectLayer);
    EXPECT_GT(ground->getScaleX(), layer->pieceScale * 1.2f);
    run(0.05f);
    EXPECT_EQ(ground->getParent(), host.overlay); // on its way to the goal icon
    EXPECT_EQ(board->groundCandies[0][0], nullptr);
    EXPECT_EQ(level->curTargets[0].remaining, 2);
    run(0.9f);
    EXPECT_EQ(level->curTargets[0].remaining, 1);
    runUntilQuiet();
}

TEST_F(BoardFixture, GrassGrowsOnBareCellsAndNeverUnderShieldingPieces)
{
    build({"r . S2 r+i1"});
    for (int c = 0; c < 4; ++c)
        cell(0, c)->destroyBottom(CandyList::generateUid(), true);
    run(0.6f);
    EXPECT_TRUE(bottom(0, 0) && bottom(0, 0)->kind.type == CandyType::Grass);
    EXPECT_TRUE(bottom(0, 1) && bottom(0, 1)->kind.type == CandyType::Grass);
    EXPECT_EQ(bottom(0, 2), nullptr); // a sculpture shields the cell
    EXPECT_EQ(bottom(0, 3), nullptr); // so does ice
    runUntilQuiet();
}
