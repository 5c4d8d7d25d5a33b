// The two-by-two pieces: four instances pointing to the top-left master; the pear platter that
// releases a pear per hit, the drop baker that throws drops, the magic hat that collects pieces
// and blasts the board when full.

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/DropbakerCandySprite.h"
#include "board/pieces/MagicHatCandySprite.h"
#include "board/pieces/OilCandySprite.h"
#include "board/pieces/PearPlatterCandySprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using R = ExplosionReason;

void hit(CandySprite* piece, int uid = CandyList::generateUid(), R reason = R::Match)
{
    piece->destroy(uid, reason, 0, false, R::Match);
}

} // namespace

TEST_F(BoardFixture, TwoByTwoPiecesAreFourInstancesOfOneMaster)
{
    const struct {
        const char* top;
        const char* bottom;
        CandyTypeValue type;
    } cases[] = {
        {"Q1 Q r", "Q Q g", CandyType::PearPlatter},
        {"Z5 Z r", "Z Z g", CandyType::Dropbaker},
        {"Or4 . r", ". . g", CandyType::MagicHat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        build({c.top, c.bottom});
        auto* master = dynamic_cast<BigCandySprite*>(piece(0, 0));
        ASSERT_TRUE(master);
        EXPECT_TRUE(master->isMaster());
        EXPECT_TRUE(master->body) << "only the master has a picture";
        for (auto [r, c2] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
            auto* part = dynamic_cast<BigCandySprite*>(piece(r, c2));
            ASSERT_TRUE(part) << r << "," << c2;
            EXPECT_EQ(part->kind.type, c.type);
            EXPECT_EQ(part->getMaster(), master);
            EXPECT_FALSE(part->isMaster());
            EXPECT_EQ(part->body, nullptr);
            EXPECT_TRUE(part->isBottomCoverable());
        }
        EXPECT_EQ(master->getCandySize(), (pro::IntVec2{2, 2}));
        // Centred over its four cells.
        EXPECT_FLOAT_EQ(master->getPositionX(),
                        (layer->getCellCenter(0, 0).x + layer->getCellCenter(0, 1).x) / 2.f);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, PearPlatterReleasesAPearPerHitOnAnyCell)
{
    boardtest::SoundLog sounds;
    build({"Q1 Q r", "Q Q g"}, boardtest::withGoal(TargetId::Pear, 10));
    auto* platter = static_cast<PearPlatterCandySprite*>(piece(0, 0));
    hit(piece(1, 1));
    EXPECT_EQ(sounds.played(), (std::vector<int>{69}));
    EXPECT_EQ(platter->pears, 7);
    EXPECT_FALSE(platter->body->getChildByName("pear7")->isVisible());
    EXPECT_FALSE(platter->body->getChildByName("shadow7")->isVisible());
    EXPECT_TRUE(platter->body->getChildByName("pear6")->isVisible());
    EXPECT_EQ(board->pendingCollect, 1); // the pear flies to its goal
    runUntilQuiet();
    EXPECT_EQ(level->curTargets[0].remaining, 9);

    // A line through two of its cells: two hits with one id, two pears.
    const int line = CandyList::generateUid();
    hit(piece(0, 0), line, R::Line);
    hit(piece(0, 1), line, R::Line);
    EXPECT_EQ(platter->pears, 5);
    runUntilQuiet();
    EXPECT_EQ(level->curTargets[0].remaining, 7);

    sounds.clear();
    for (int i = 0; i < 5; ++i)
        hit(piece(0, 0));
    const std::vector<int> played = sounds.played();
    EXPECT_EQ(played, (std::vector<int>{42}));
    EXPECT_EQ(layer->effectLayer->getChildren().back()->getName(), "explode_pear_platter");
    EXPECT_EQ(mainRows(), boardtest::rows({". . r", ". . g"}));
    runUntilQuiet();
    EXPECT_EQ(level->curTargets[0].remaining, 2);
}

TEST_F(BoardFixture, PearPlatterWithoutAPearGoalReleasesNothing)
{
    build({"Q1 Q", "Q Q"});
    auto* platter = static_cast<PearPlatterCandySprite*>(piece(0, 0));
    hit(piece(1, 0));
    EXPECT_EQ(platter->pears, 7);
    EXPECT_EQ(board->pendingCollect, 0);
    EXPECT_EQ(layer->candyLayer->getChildrenCount(), 4u);
    runUntilQuiet();
}

TEST_F(BoardFixture, DropBakerThrowsADropEveryFourthHitThenShrinksAway)
{
    boardtest::SoundLog sounds;
    build({"r g b y", "Z1 Z p c", "Z Z y r"});
    auto* baker = static_cast<DropbakerCandySprite*>(piece(1, 0));
    for (int i = 0; i < 4; ++i)
        hit(piece(1 + i / 2, i % 2)); // one hit on each cell, each a blast of its own
    EXPECT_TRUE(baker->stepping);
    EXPECT_EQ(baker->queuedHits, 3);
    EXPECT_TRUE(baker->isDestroying()); // every remaining step is queued
    EXPECT_EQ(layer->pendingAnimations, 1);
    runUntilQuiet();
    EXPECT_EQ(sounds.played(), (std::vector<int>{80, 81, 82, 83, 84}));
    const auto rows = mainRows();
    EXPECT_EQ(boardtest::countOf({rows[0]}, "D"), 1) << rows[0]; // the drop took the place of a top-row piece
    EXPECT_EQ(rows[1], ". . p c");
    EXPECT_EQ(rows[2], ". . y r");
    EXPECT_EQ(DropbakerCandySprite::reservedDropTargets().count, 0);
}

TEST_F(BoardFixture, DropBakerOfFiveThrowsTwoDropsAndCountsOneBlastOnce)
{
    build({"r g b y", "Z5 Z p c", "Z Z y r"});
    auto* baker = static_cast<DropbakerCandySprite*>(piece(1, 0));
    EXPECT_EQ(baker->dropsLeft, 2);
    EXPECT_TRUE(baker->led2->isVisible());
    auto blast = [this] {
        // One combination whose blast covers all four cells: one hit id.
        const int uid = CandyList::generateUid();
        for (auto [r, c] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}})
            hit(piece(r, c), uid, R::Area);
    };
    for (int i = 0; i < 3; ++i) {
        blast();
        runUntilQuiet();
    }
    EXPECT_EQ(baker->steps, 3);
    blast();
    runUntilQuiet();
    EXPECT_EQ(baker->steps, 0);
    EXPECT_EQ(baker->dropsLeft, 1);
    EXPECT_EQ(baker->led2->getColor(), (eng::Color3B{70, 70, 70})); // the first drop's light is out
    EXPECT_EQ(baker->led1->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(piece(1, 0), baker);
    EXPECT_EQ(boardtest::countOf(mainRows(), "D"), 1);
    for (int i = 0; i < 4; ++i) {
        blast();
        runUntilQuiet();
    }
    EXPECT_EQ(piece(1, 0), nullptr);
    EXPECT_EQ(boardtest::countOf(mainRows(), "D"), 2);
}

TEST_F(BoardFixture, ThrownDropsReserveTheirCellAndLandLowerWhenTheTopIsTaken)
{
    build({"r g b y", "Z1 Z p c", "Z Z y r"});
    auto* baker = static_cast<DropbakerCandySprite*>(piece(1, 0));
    pro::List<pro::IntVec2>& reserved = DropbakerCandySprite::reservedDropTargets();
    for (int c = 0; c < 3; ++c)
        reserved.add({0, c}); // drops already on their way to three top cells
    baker->generateDrop();
    ASSERT_EQ(reserved.count, 4);
    EXPECT_EQ(reserved[3], (pro::IntVec2{0, 3}));
    baker->generateDrop();
    ASSERT_EQ(reserved.count, 5);
    EXPECT_EQ(reserved[4].x, 1); // every top cell taken: the next row
    EXPECT_GE(reserved[4].y, 2);
    for (int i = 0; i < 3; ++i)
        reserved.removeAt(0); // those drops never were
    runUntilQuiet();
    EXPECT_EQ(reserved.count, 0);
    const auto rows = mainRows();
    EXPECT_EQ(boardtest::tokensOf(rows[0])[3], "D");
    EXPECT_EQ(boardtest::countOf({rows[1]}, "D"), 1) << rows[1];
}

// A new level starts with no cell reserved, whatever the last one left in flight, and with no
// oil or bubble counted as destroyed in its first turn.
TEST_F(BoardFixture, LevelStartForgetsWhatTheLastLevelLeftBehind)
{
    build({"r g"});
    DropbakerCandySprite::reservedDropTargets().add({4, 4});
    OilCandySprite::_explodedCount = 2;
    BubbleCandySprite::_explodedCount = 1;
    build({"r g"});
    EXPECT_EQ(DropbakerCandySprite::reservedDropTargets().count, 0);
    EXPECT_EQ(OilCandySprite::_explodedCount, 0);
    EXPECT_EQ(BubbleCandySprite::_explodedCount, 0);
    runUntilQuiet();
}

// A piece that reaches the target cell while the drop flies is not crushed: the drop lands on
// another cell.
TEST_F(BoardFixture, ThrownDropSparesAPieceThatReachedItsCellInFlight)
{
    build({"r g b y", "Z1 Z p c", "Z Z y r"});
    auto* baker = static_cast<DropbakerCandySprite*>(piece(1, 0));
    baker->generateDrop();
    pro::List<pro::IntVec2>& reserved = DropbakerCandySprite::reservedDropTargets();
    ASSERT_EQ(reserved.count, 1);
    const pro::IntVec2 target = reserved[0];
    EXPECT_EQ(target.x, 0);
    run(0.3f);
    CandySprite* arrived = board->convertCandy(target, ConvertType::Bomb, 0, true);
    ASSERT_TRUE(arrived);
    run(0.6f); // the first flight has ended
    EXPECT_EQ(piece(target.x, target.y), arrived);
    EXPECT_EQ(layer->pendingAnimations, 1) << "the drop flies on";
    ASSERT_EQ(reserved.count, 1);
    EXPECT_NE(reserved[0], target);
    runUntilQuiet();
    EXPECT_EQ(piece(target.x, target.y), arrived);
    EXPECT_EQ(boardtest::countOf(mainRows(), "D"), 1);
    EXPECT_EQ(reserved.count, 0);
}

TEST_F(BoardFixture, MagicHatCollectsItsGoalThenBlastsTheBoard)
{
    boardtest::SoundLog sounds;
    build({"Or2 . r r", ". . g b", "y g b y"});
    auto* hat = static_cast<MagicHatCandySprite*>(piece(0, 0));
    EXPECT_EQ(hat->target.target, TargetId::Red);
    EXPECT_EQ(static_cast<eng::Sprite*>(hat->icon)->getDisplayName(),
              gszTargetSpriteFrameNames[TargetId::Red]);
    EXPECT_EQ(static_cast<eng::ui::Text*>(hat->countText)->getString(), "2");
    hit(piece(1, 1), CandyList::generateUid(), R::Area); // hits never remove a hat
    EXPECT_EQ(piece(1, 1)->kind.type, CandyType::MagicHat);

    hit(piece(0, 2));
    hit(piece(0, 3));
    run(0.2f);
    EXPECT_EQ(hat->target.unreserved, 0); // both reds are on their way into the hat
    EXPECT_EQ(board->pendingCollect, 2);
    // Step until the hat has gone: both landed, its accept and its blast played.
    int frames = 0;
    while (piece(0, 0) && frames < 600)
        step(), ++frames;
    ASSERT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(hat->target.remaining, 0);
    EXPECT_EQ(static_cast<eng::ui::Text*>(hat->countText)->getString(), "0");
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {1, 1}})
        EXPECT_EQ(piece(r, c), nullptr);
    // The hat has left, but the board waits for the end of its blast; the layer lets it go on.
    EXPECT_EQ(board->busyCount, 1);
    EXPECT_EQ(board->pendingCollect, 0);
    EXPECT_EQ(piece(1, 2)->state, CandyState::Destroying);
    sounds.clear();
    run(0.8f);
    EXPECT_EQ(board->busyCount, 1);
    run(0.05f);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_EQ(sounds.played(), (std::vector<int>{89}));
    // Outwards from the hat's cell, 0.06 s a cell: (1, 2) is 2.2 cells away, (2, 3) 3.6.
    run(0.25f);
    EXPECT_EQ(piece(1, 2), nullptr);
    EXPECT_TRUE(piece(2, 3));
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({". . . .", ". . . .", ". . . ."}));
    EXPECT_EQ(level->score, 800 * 6);
}

TEST_F(BoardFixture, MagicHatWithAGoalOutsideTheGoalTableCollectsNothing)
{
    build({"r"});
    for (int goal : {0, static_cast<int>(TargetId::Count), 255, -4}) {
        SCOPED_TRACE(goal);
        CandySprite* made =
            SpawnManager::getInstance()->spawnCandySprite({CandyType::MagicHat, 0, 3, goal}, nullptr);
        auto* hat = dynamic_cast<MagicHatCandySprite*>(made);
        ASSERT_TRUE(hat);
        EXPECT_EQ(hat->target.target, TargetId::None);
        EXPECT_EQ(hat->target.remaining, 0);
        EXPECT_FALSE(hat->isAcceptableTarget({CandyType::Color, CandyColor::Red, 0, 0}));
        EXPECT_EQ(static_cast<eng::ui::Text*>(hat->countText)->getString(), "0");
        SpawnManager::getInstance()->returnCandySprite(hat);
    }
    runUntilQuiet();
}
