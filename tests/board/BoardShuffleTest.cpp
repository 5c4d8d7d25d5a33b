// The reshuffle, the items of a level's start, a start item during play and the in-level
// boosters aimed at a piece.

#include <algorithm>
#include <map>
#include <set>

#include "board/BoardFixture.h"
#include "board/SpawnManager.h"
#include "engine/core/Clock.h"
#include "engine/platform/Store.h"
#include "model/GameData.h"

namespace {

using boardtest::LevelOptions;
using boardtest::withGoal;

std::multiset<std::string> pieceKinds(const std::vector<std::string>& rows)
{
    // A multiset drops the positions but keeps the counts, so two boards compare equal when the
    // same tokens occur equally often: "r g" over "g r" gives two of each, as does "g g" over "r
    // r".
    std::multiset<std::string> kinds;
    for (const std::string& row : rows)
        for (const std::string& token : boardtest::tokensOf(row))
            kinds.insert(token);
    return kinds;
}

// Specials on the board by kind: line pieces, bombs, planes, rainbows.
std::map<std::string, int> specials(Board* board)
{
    // Only kinds that were found get an entry. Callers read the others with operator[], which adds
    // them as zero.
    std::map<std::string, int> n;
    for (int r = 0; r < board->info.rows; ++r) {
        for (int c = 0; c < board->info.cols; ++c) {
            const CandySprite* p = board->candies[r][c];
            if (!p)
                continue;
            // Both directions of a line piece share one key, so a test need not know which
            // direction was made.
            switch (p->kind.type) {
            case CandyType::Vertical:
            case CandyType::Horizontal: ++n["line"]; break;
            case CandyType::Bomb: ++n["bomb"]; break;
            case CandyType::Plane: ++n["plane"]; break;
            case CandyType::Rainbow: ++n["rainbow"]; break;
            default: break;
            }
        }
    }
    return n;
}

// A board fixture over a new install's saved game, its clock standing still.
class BoardItemsTest : public BoardFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes up first. The empty store has to be in place before GameData is
        // deleted, because the next getInstance() is relied on to make a new one over that store,
        // without counts left by an earlier test.
        BoardFixture::SetUp();
        eng::Clock::setFixedTime(1800000000);
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
    }
    void TearDown() override
    {
        // The board goes first, while GameData and the store still exist; then GameData, while the
        // in-memory store is still installed; the store and the clock are put back last.
        BoardFixture::TearDown();
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        eng::Clock::useSystemTime();
    }
    static void own(BoosterType type, int n) { GameData::getInstance()->storeBoosterCount(type, n); }
    static int owned(BoosterType type) { return GameData::getInstance()->getBoosterCount(type); }
};

} // namespace

// ---- the reshuffle ------------------------------------------------------------------------------

TEST_F(BoardFixture, ShuffleMovesOnlyThePlainPiecesAndKeepsThemAll)
{
    // Twelve of the sixteen pieces are plain and free to move. The other four are the bomb, the
    // chained piece, the sculpture and the piece at (2,3).
    build({"r g b y", "g X b+t1 r", "y r S Tg5", "b y g r"});
    const auto before = mainRows();
    int done = 0;
    board->shakeCandies(false, [&done] { ++done; });
    EXPECT_EQ(board->busyCount, 1);
    // The two runs bracket the end of the shuffle: at 1.4 s the board must still be held, at 1.6 s
    // it must be released and the callback called once.
    run(1.4f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(board->busyCount, 1);
    run(0.2f);
    EXPECT_EQ(done, 1) << "1.5 s after it began";
    runUntilQuiet();
    const auto after = mainRows();
    // The same kinds in equal numbers show that pieces were moved, not replaced; the next check
    // shows that the arrangement did change.
    EXPECT_EQ(pieceKinds(after), pieceKinds(before));
    EXPECT_NE(after, before);
    // The bomb, the chained piece and the sculpture kept their cells.
    EXPECT_EQ(boardtest::kindCode(piece(1, 1)->kind), "X");
    EXPECT_EQ(boardtest::kindCode(piece(1, 2)->kind), "b");
    EXPECT_EQ(boardtest::kindCode(piece(2, 2)->kind), "S");
    EXPECT_FALSE(level->failed);
    run(0.3f);
    // The extra 0.3 s lets movements end. Covers and bottoms are skipped, since only main layer
    // pieces are expected at the cell centre with the layer's piece scale.
    forEachPiece([this](CandySprite* p) {
        if (!isMainLayerType(p->kind.type))
            return;
        EXPECT_EQ(p->getPosition(), layer->getCellCenter(p->pos));
        EXPECT_NEAR(p->getScaleX(), layer->pieceScale, 1e-5f);
    });
}

TEST_F(BoardFixture, ShuffleWithTooFewPiecesEndsAtOnceAndLosesUnlessABoosterRuns)
{
    struct Case {
        const char* name;
        bool boosterRunning;
        bool withCallback;
        bool failed;
    };
    const Case cases[] = {
        {"no moves left", false, true, true},
        {"the shuffle booster", true, true, false},
        {"no callback given", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the r can move here: the bomb and the sculpture are not plain and the b is chained,
        // so there is no second piece to swap it with.
        build({"r X", "b+t1 S"});
        layer->boosterRunning = c.boosterRunning;
        int done = 0;
        std::function<void()> callback;
        if (c.withCallback)
            callback = [&done] { ++done; };
        board->shakeCandies(c.boosterRunning, callback);
        // No time has been run since the call, so the callback must have come from within
        // shakeCandies itself, and the board must not be left busy. An empty callback has to be
        // tolerated on this path too.
        EXPECT_EQ(done, c.withCallback ? 1 : 0);
        EXPECT_EQ(board->busyCount, 0);
        EXPECT_EQ(level->failed, c.failed);
        // Cleared by hand, because the test set it and the next case builds on the same fixture.
        layer->boosterRunning = false;
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, ShuffleWithoutACallbackRunsToItsEnd)
{
    build({"r g", "b y"});
    board->shakeCandies(false, nullptr);
    // 1.6 s is just past the 1.5 s a shuffle takes. The busy count has to drop even when there is
    // nobody to tell.
    run(1.6f);
    EXPECT_EQ(board->busyCount, 0);
    runUntilQuiet();
}

// ---- start items --------------------------------------------------------------------------------

TEST_F(BoardItemsTest, StartItemsApplyInOrderAndAreSpentOnlyWhenApplied)
{
    // The three-element arrays share one index order, that of the starts array below. A freeItem
    // of 0 means none, and made lists only the specials added to those the board began with.
    struct Case {
        const char* name;
        std::vector<const char*> board;
        bool slots[3];
        int owned[3];  // of StartLineOrBomb, StartRainbow, StartDoublePlanes
        int freeItem;  // BoosterType
        int streak;
        bool applies;
        std::map<std::string, int> made;
        int ownedAfter[3];
        int extraMoves;
        bool doublePlanes;
    };
    // In the first case the single plain piece goes to the line or bomb item, whose count falls
    // from 1 to 0. The rainbow finds no piece left, so its count stays 1.
    const Case cases[] = {
        {"two items and one plain piece: the last gives way and stays owned",
         {"r B", "B X"}, {true, true, false}, {1, 1, 0}, 0, 0, true, {{"line+bomb", 1}}, {0, 1, 0}, 0, false},
        {"double planes need no plain piece", {"B X"}, {false, false, true}, {0, 0, 2}, 0, 0, true, {}, {0, 0, 1}, 0, true},
        {"a free item leaves the owned ones alone",
         {"r g", "b y"}, {false, true, false}, {0, 1, 0}, 2, 0, true, {{"rainbow", 1}}, {0, 1, 0}, 0, false},
        {"a free item needs none owned", {"r g"}, {false, true, false}, {0, 0, 0}, 2, 0, true, {{"rainbow", 1}}, {0, 0, 0}, 0, false},
        {"no plain piece: nothing applied, nothing spent",
         {"B X"}, {true, false, false}, {1, 0, 0}, 0, 0, false, {}, {1, 0, 0}, 0, false},
        {"an item not owned is not used", {"r g"}, {true, false, false}, {0, 0, 0}, 0, 0, false, {}, {0, 0, 0}, 0, false},
        {"a win streak of six: plane, line, bomb and three moves",
         {"r g b", "y r g"}, {false, false, false}, {0, 0, 0}, 0, 6, true, {{"plane", 1}, {"line", 1}, {"bomb", 1}},
         {0, 0, 0}, 3, false},
        {"moves are given without a plain piece", {"B X"}, {false, false, false}, {0, 0, 0}, 0, 6, true, {}, {0, 0, 0}, 3, false},
    };
    const BoosterType starts[3] = {BoosterType::StartLineOrBomb, BoosterType::StartRainbow,
                                   BoosterType::StartDoublePlanes};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, withGoal(TargetId::Cyan, 5), text, error))
            << error;
        buildFromText(text);
        // Specials already in the layout must not count as made: in "B X" the bomb is there before
        // and after, so 1 - 1 leaves 0.
        const auto existing = specials(board);
        for (int i = 0; i < 3; ++i) {
            own(starts[i], c.owned[i]);
            level->startItemSelected[i] = c.slots[i];
        }
        level->freeStartItem = c.freeItem;
        level->winStreakStep = c.streak;
        const int moves = level->remain;
        int done = 0;
        // The result tells whether anything was applied, but the callback is owed either way: the
        // cases that return false also expect done to be 1.
        EXPECT_EQ(board->applyStartItems(0.f, [&done] { ++done; }), c.applies);
        run(3.f);
        EXPECT_EQ(done, 1);
        auto made = specials(board);
        for (const auto& [kind, n] : existing)
            made[kind] -= n;
        std::map<std::string, int> expected = c.made;
        // This item may turn into a line piece or a bomb, so only the sum of the two is fixed.
        if (expected.count("line+bomb")) {
            EXPECT_EQ(made["line"] + made["bomb"], expected["line+bomb"]);
        } else {
            // A kind missing from the expected map reads as 0, so an unexpected special of another
            // kind fails here as well.
            for (const char* kind : {"line", "bomb", "plane", "rainbow"})
                EXPECT_EQ(made[kind], expected[kind]) << kind;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(owned(starts[i]), c.ownedAfter[i]) << "start item " << i + 1;
        EXPECT_EQ(level->remain, moves + c.extraMoves);
        EXPECT_EQ(level->doublePlanes, c.doublePlanes);
        // The streak and the selection are used up even when nothing could be applied; otherwise
        // they would count again at the next start.
        EXPECT_EQ(level->winStreakStep, 0);
        for (bool selected : level->startItemSelected)
            EXPECT_FALSE(selected);
        runUntilQuiet();
    }
}

TEST_F(BoardItemsTest, StartItemsFollowEachOtherFourTenthsOfASecondApart)
{
    build({"r g b", "y r g"}, withGoal(TargetId::Cyan, 5));
    level->winStreakStep = 6;
    const int moves = level->remain;
    int done = 0;
    ASSERT_TRUE(board->applyStartItems(0.3f, [&done] { ++done; }));
    // The board starts without specials, so the plain total needs no correction for existing ones.
    auto total = [this] {
        int n = 0;
        for (const auto& [kind, count] : specials(board))
            n += count;
        return n;
    };
    const int specialsAt[] = {0, 1, 2, 3, 3};
    // These are intervals, not absolute times. With a first delay of 0.3 s the items come at 0.3,
    // 0.7 and 1.1 s, and the samples fall 0.05 s before the next step is due. The last interval
    // adds no special, as the streak's remaining gift is moves.
    const float times[] = {0.25f, 0.4f, 0.4f, 0.4f, 0.4f}; // 0.25, 0.65, 1.05, 1.45, 1.85 s
    for (int i = 0; i < 5; ++i) {
        run(times[i]);
        EXPECT_EQ(total(), specialsAt[i]) << "at step " << i;
    }
    EXPECT_EQ(level->remain, moves + 3);
    EXPECT_EQ(done, 1);
    runUntilQuiet();
}

TEST_F(BoardFixture, StartItemDuringPlayHoldsTheBoardUntilItsEffectEnds)
{
    // With a single plain piece on the board the choice of piece is forced, so the rainbow must
    // appear at (0,0).
    build({"r B", "B B"});
    board->applyStartItem(BoosterType::StartRainbow);
    EXPECT_EQ(board->busyCount, 1);
    run(0.45f);
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Rainbow);
    EXPECT_EQ(board->busyCount, 1) << "until the effect has played";
    // Drawn for 122-unit cells, it is fitted to the layer's cell (a small board's cells are larger).
    eng::Node* spawn = layer->effectLayer->getChildByName("spawn_start_item");
    ASSERT_TRUE(spawn);
    EXPECT_FLOAT_EQ(spawn->getScale(), layer->pieceScale * layer->cellSize.width / kArtCellSize);
    runUntilQuiet();
    // A type that is not handled must return without holding the board, or nothing would ever
    // release it.
    board->applyStartItem(BoosterType::FreePlane); // only lines, bombs and rainbows come this way
    EXPECT_EQ(board->busyCount, 0);
    runUntilQuiet();
}

// ---- boosters -----------------------------------------------------------------------------------

TEST_F(BoardFixture, BoostersHitTheirPieceAndEndWithTheirCallback)
{
    struct Case {
        const char* name;
        BoosterType type;
        const char* target; // the piece at (1, 1)
        // An upper limit, not the exact duration: the shuffle's 1.6 leaves a margin over its 1.5
        // s.
        float doneBefore;   // seconds by which the booster has ended
        bool targetGone;
    };
    const Case cases[] = {
        {"hammer", BoosterType::Hammer, "r", 0.6f, true},
        {"shuffle", BoosterType::Shuffle, "r", 1.6f, false},
        {"cross", BoosterType::Cross, "r", 0.15f, true},
        {"bomb", BoosterType::Bomb, "r", 0.15f, true},
        {"rainbow on a plain piece", BoosterType::Rainbow, "r", 0.15f, true},
        {"rainbow on a bomb, which it consumes", BoosterType::Rainbow, "X", 0.15f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string centre = std::string("B ") + c.target + " B";
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({"y g b", centre, "g b y"}, {}, text, error)) << error;
        buildFromText(text);
        CandySprite* target = piece(1, 1);
        // Set here before the booster starts; useBooster has to clear it by the time the callback
        // has run, which is checked below.
        layer->boosterRunning = true;
        int done = 0;
        EXPECT_TRUE(board->useBooster(c.type, target, nullptr, [&done] { ++done; }));
        // Checked before any time runs: the bomb must be marked as consumed within the call
        // itself.
        if (c.type == BoosterType::Rainbow && std::string(c.target) == "X") {
            EXPECT_EQ(target->function, CandyFunction::Consumed);
        }
        run(c.doneBefore);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(layer->boosterRunning);
        runUntilQuiet();
        // The whole board is searched because a shuffled piece may have left (1,1) and still be in
        // play. The pointer is only compared, never followed, as the piece may be gone by now.
        bool onBoard = false;
        forEachPiece([&onBoard, target](CandySprite* p) { onBoard = onBoard || p == target; });
        EXPECT_EQ(!onBoard, c.targetGone);
        EXPECT_FALSE(level->failed);
        run(0.6f); // the booster's own special leaves after its removal delay
        int carriers = 0;
        // The effect layer can hold other nodes too, so the cast picks out the pieces among them.
        for (eng::Node* child : layer->effectLayer->getChildren())
            carriers += dynamic_cast<CandySprite*>(child) ? 1 : 0;
        EXPECT_EQ(carriers, 0) << "the booster's own special went back to its pool";
    }
}
