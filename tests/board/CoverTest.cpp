// Covers: chains, ice, sticky masses and shutters take the hits aimed at their cell, hold the
// cell's locks while they lie there and give them back layer by layer; the shutter rolls up one
// cell per hit id from its tail.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"
#include "board/pieces/FrozenCandySprite.h"
#include "board/pieces/ShutterCandySprite.h"
#include "engine/render/Sprite.h"

namespace {

using R = ExplosionReason;

// match, move, swap, pick
std::vector<int> locksOf(const Cell* cell)
{
    return {cell->matchLock, cell->moveLock, cell->swapLock, cell->pickLock};
}

void hit(CandySprite* piece, R reason = R::Match)
{
    piece->destroy(CandyList::generateUid(), reason, 0, false, R::Match);
}

} // namespace

TEST_F(BoardFixture, LayeredCoversGiveTheirLocksBackLayerByLayer)
{
    struct Case {
        const char* cell;
        std::vector<std::vector<int>> locks; // at the start, then after each hit until the cover is gone
        std::vector<std::vector<int>> sounds; // of each hit
        std::vector<std::string> effects; // of each hit
    };
    const Case cases[] = {
        {"r+t2",
         {{0, 2, 2, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}},
         {{24}, {24}},
         {"explode_tied2", "explode_tied1"}},
        {"r+i3",
         {{0, 0, 3, 0}, {0, 0, 2, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}},
         {{18}, {18}, {17}},
         {"explode_frozen3", "explode_frozen2", "explode_frozen1"}},
        {"r+s3",
         {{3, 3, 3, 0}, {2, 2, 2, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}},
         {{39}, {39}, {38}},
         {"explode_sticky2", "explode_sticky2", "explode_sticky1"}},
    };
    boardtest::SoundLog sounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        build({c.cell, "g"});
        CandySprite* red = piece(0, 0);
        EXPECT_EQ(locksOf(cell(0, 0)), c.locks[0]);
        for (size_t i = 0; i < c.sounds.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "hit " << i + 1);
            ASSERT_EQ(covers(0, 0).count, 1);
            const int layers = topmost(0, 0)->kind.value;
            sounds.clear();
            hit(red);
            EXPECT_EQ(sounds.played(), c.sounds[i]);
            ASSERT_GE(layer->effectLayer->getChildrenCount(), 1u);
            EXPECT_EQ(layer->effectLayer->getChildren().back()->getName(), c.effects[i]);
            EXPECT_EQ(locksOf(cell(0, 0)), c.locks[i + 1]);
            if (i + 1 < c.sounds.size()) {
                EXPECT_EQ(topmost(0, 0)->kind.value, layers - 1);
            }
            EXPECT_EQ(piece(0, 0), red); // the piece below is never hit
            runUntilQuiet();
        }
        EXPECT_EQ(covers(0, 0).count, 0);
        hit(red);
        runUntilQuiet();
        EXPECT_EQ(piece(0, 0), nullptr); // uncovered, the next hit takes it
    }
}

TEST_F(BoardFixture, IceTakesItsSwapLockAlongWhenItMoves)
{
    build({"r+i2", "."});
    auto* ice = static_cast<FrozenCandySprite*>(topmost(0, 0));
    ASSERT_TRUE(ice);
    ice->onDetach();
    EXPECT_EQ(locksOf(cell(0, 0)), (std::vector<int>{0, 0, 0, 0}));
    board->removeTopCandyGlobal(0, 0, ice);
    board->addTopCandyGlobal(1, 0, ice);
    ice->pos = {1, 0};
    ice->onAttach();
    EXPECT_EQ(locksOf(cell(1, 0)), (std::vector<int>{0, 0, 2, 0}));
    board->removeTopCandyGlobal(1, 0, ice);
    board->addTopCandyGlobal(0, 0, ice);
    ice->onDetach();
    ice->pos = {0, 0};
    ice->onAttach();
    runUntilQuiet();
}

TEST_F(BoardFixture, StickyShowsItsInnerLayersAndTheAppleBelowIt)
{
    build({"r+s3 A+s1 A+s2"});
    CandySprite* thick = topmost(0, 0);
    eng::Node* inner = thick->getChildByName("inner");
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(static_cast<eng::Sprite*>(inner)->getDisplayName(), "images/game/candy/sticky_inner_3.png");
    hit(piece(0, 0));
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(static_cast<eng::Sprite*>(inner)->getDisplayName(), "images/game/candy/sticky_inner_2.png");
    hit(piece(0, 0));
    EXPECT_FALSE(inner->isVisible()); // the last layer shows none
    EXPECT_FALSE(thick->getChildByName("apple")->isVisible()); // a plain piece below

    // An apple shows through a one-layer sticky only.
    EXPECT_TRUE(topmost(0, 1)->getChildByName("apple")->isVisible());
    CandySprite* overApple = topmost(0, 2);
    EXPECT_FALSE(overApple->getChildByName("apple")->isVisible());
    hit(piece(0, 2));
    EXPECT_TRUE(overApple->getChildByName("apple")->isVisible());
    runUntilQuiet();
}

TEST_F(BoardFixture, SweepStripsEveryStickyOnTopAndNothingElse)
{
    build({"r+i1s2 g+t1"});
    hit(piece(0, 0), R::Sweep);
    ASSERT_EQ(covers(0, 0).count, 1);
    EXPECT_EQ(topmost(0, 0)->kind.type, CandyType::Frozen);
    EXPECT_EQ(locksOf(cell(0, 0)), (std::vector<int>{0, 0, 1, 0}));
    hit(piece(0, 1), R::Sweep);
    EXPECT_EQ(covers(0, 1).count, 1);
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({"r g"}));
}

// A column of three segments: hits anywhere go to the tail; each hit id rolls the shutter up one
// cell, the bottom cell opening at the end of each roll.
TEST_F(BoardFixture, ShutterRollsUpOneCellPerHitFromItsTail)
{
    boardtest::SoundLog sounds;
    build({"r+x g", "b+x y", "p+x r", "g b"});
    auto* top = static_cast<ShutterCandySprite*>(topmost(0, 0));
    auto* middle = static_cast<ShutterCandySprite*>(topmost(1, 0));
    auto* tail = static_cast<ShutterCandySprite*>(topmost(2, 0));
    ASSERT_TRUE(top && middle && tail);
    EXPECT_EQ(top->tail, tail);
    EXPECT_EQ(middle->tail, tail);
    EXPECT_EQ(tail->segments.count, 3);
    EXPECT_TRUE(tail->body->getChildByName("bottom")->isVisible());
    EXPECT_FALSE(top->body->getChildByName("bottom")->isVisible());
    ASSERT_TRUE(cell(0, 0)->findNode("shutter_box"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(locksOf(cell(r, 0)), (std::vector<int>{1, 1, 1, 1})) << r;
    // Neighbouring segments continue the pattern.
    auto* mask = static_cast<eng::Sprite*>(middle->body->getChildByName("mask"));
    EXPECT_EQ(mask->getTextureRect().origin, eng::Vec2(0.f, 64.f));

    // One blast over all three segments rolls up one cell.
    const int blast = CandyList::generateUid();
    for (int r = 0; r < 3; ++r)
        piece(r, 0)->destroy(blast, R::Area, 0, false, R::Match);
    EXPECT_TRUE(tail->rolling);
    EXPECT_EQ(sounds.played(), (std::vector<int>{73}));
    EXPECT_EQ(layer->pendingAnimations, 1);
    const float tailY = tail->getPositionY(), middleY = middle->getPositionY(), topY = top->getPositionY();
    run(0.25f);
    EXPECT_NEAR(tail->getPositionY() - tailY, layer->cellSize.height / 2.f, 2.f);
    EXPECT_NEAR(middle->getPositionY() - middleY, layer->cellSize.height / 2.f, 2.f);
    EXPECT_EQ(top->getPositionY(), topY); // it rolls up where it is
    runUntilQuiet();
    EXPECT_EQ(top->getParent(), nullptr); // the top segment rolled away
    EXPECT_EQ(topmost(0, 0), middle);
    EXPECT_EQ(topmost(1, 0), tail);
    EXPECT_EQ(tail->pos, (pro::IntVec2{1, 0}));
    EXPECT_EQ(covers(2, 0).count, 0);
    EXPECT_EQ(locksOf(cell(2, 0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(locksOf(cell(1, 0)), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(piece(0, 0)->kind.color, CandyColor::Red); // the pieces below are never hit
    EXPECT_EQ(piece(2, 0)->kind.color, CandyColor::Purple);

    // Two more hit ids during the next roll are queued and roll it up twice more, one after the
    // other; the last segment rolls into the box.
    sounds.clear();
    hit(piece(0, 0));
    hit(piece(1, 0));
    hit(piece(0, 0));
    EXPECT_EQ(tail->queuedHits, 2);
    run(0.6f);
    EXPECT_EQ(topmost(0, 0), tail);
    EXPECT_TRUE(tail->rolling); // the queued hit came on the next frame
    EXPECT_EQ(tail->segments.count, 1);
    eng::RefPtr<eng::Node> box(cell(0, 0)->findNode("shutter_box"));
    EXPECT_FALSE(box); // taken out of the cell's nodes when the last segment rolls into it
    runUntilQuiet();
    EXPECT_EQ(sounds.played(), (std::vector<int>{73, 74}));
    EXPECT_EQ(covers(0, 0).count, 0);
    EXPECT_EQ(tail->getParent(), nullptr);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(locksOf(cell(r, 0)), (std::vector<int>{0, 0, 0, 0})) << r;
    EXPECT_EQ(tail->queuedHits, 1); // the third hit found the shutter gone
    EXPECT_EQ(mainRows(), boardtest::rows({"r g", "b y", "p r", "g b"}));
}

TEST_F(BoardFixture, ShutterSegmentShieldsTheBottomAndRefusesAreaNeighbours)
{
    build({"r+xm1 g"});
    EXPECT_FALSE(piece(0, 0)->queryExplodableByNeighbor(R::Area));
    EXPECT_TRUE(piece(0, 0)->queryExplodableByNeighbor(R::Match));
    hit(piece(0, 0));
    ASSERT_TRUE(bottom(0, 0));
    EXPECT_EQ(bottom(0, 0)->kind.type, CandyType::Marble);
    runUntilQuiet();
    EXPECT_EQ(covers(0, 0).count, 0);
    EXPECT_EQ(locksOf(cell(0, 0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(layer->topLayer->getChildrenCount(), 0u); // the box left with the segment
}
