// The board layer's view side: scale, sections in and out of play, pools, level building, the
// placing calls, effects and score labels.

#include <algorithm>

#include "board/BoardFixture.h"
#include "board/CandySource.h"
#include "board/pieces/MagicHatCandySprite.h"
#include "engine/render/Label.h"

namespace {

using boardtest::LevelOptions;
using boardtest::Window;

} // namespace

TEST_F(BoardFixture, BoardScaleFollowsTheLargestSection)
{
    struct Case {
        int rows, cols;
        float scale;
    };
    // Smaller boards are drawn larger, up to 1.5 for three by three. Nine by six gets the same
    // 1.01 as ten by nine, so having fewer columns does not by itself enlarge a board.
    const Case cases[] = {{10, 9, 1.01f}, {3, 3, 1.5f}, {9, 6, 1.01f}, {6, 7, 1.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols);
        // Each row is filled with "?" codes parted by spaces, for example "? ? ?" for three
        // columns, so the size of the board is all that differs between cases.
        std::vector<std::string> lines(static_cast<size_t>(c.rows), "");
        for (std::string& line : lines)
            for (int i = 0; i < c.cols; ++i)
                line += i ? " ?" : "?";
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText(lines, {}, text, error)) << error;
        buildFromText(text);
        EXPECT_FLOAT_EQ(layer->boardScale, c.scale);
        // Pieces are drawn slightly larger than their cells: at a board scale of 1.01 a cell is
        // 75.75 wide and a piece has scale 1.03.
        EXPECT_FLOAT_EQ(layer->pieceScale, c.scale + 0.02f);
        EXPECT_FLOAT_EQ(layer->cellSize.width, 75.f * c.scale);
        EXPECT_FLOAT_EQ(piece(0, 0)->getScaleX(), c.scale + 0.02f);
        // The board comes to rest before the next case replaces it.
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, LevelWithoutSectionsIsRefused)
{
    Level empty;
    // The result is not checked, because all that is needed is a level object without a section.
    // Creation must answer null for it, as it does for no level at all.
    empty.initWithText(1, "{}", "empty level");
    EXPECT_EQ(MatchGameLayer::createWithLevel(&empty, &host), nullptr);
    EXPECT_EQ(MatchGameLayer::createWithLevel(nullptr, &host), nullptr);
}

TEST_F(BoardFixture, SectionsMoveBetweenPoolsAndGrids)
{
    // Two sections side by side that share column 2; a third one apart.
    LevelOptions options;
    // A window is its first row, first column, number of rows and number of columns. The first
    // covers columns 0 to 2 and the second 2 to 4, so both contain column 2.
    options.windows = {{0, 0, 2, 3}, {0, 2, 2, 3}, {5, 0, 1, 1}};
    std::string text, error;
    ASSERT_TRUE(boardtest::levelText({"r g b y p", "y p c r g"}, options, text, error)) << error;
    // The rows handed to levelText stop at row 1, so the cell at row 5 is put into the text by
    // hand. The offsets 7 and 10 are the lengths of the keys searched for, quotes and bracket
    // included, which places each triple at the head of its list.
    std::string withApart = text;
    // The third section needs a playable cell of its own.
    withApart.replace(withApart.find("\"map\":[") + 7, 0, "5,0,1,");
    withApart.replace(withApart.find("\"layout\":[") + 10, 0, "5,0,257,");
    buildFromText(withApart);
    ASSERT_EQ(layer->boards.count, 3);
    Board* first = layer->boards[0];
    Board* second = layer->boards[1];
    EXPECT_EQ(first->nextBoard, second);
    EXPECT_EQ(second->prevBoard, first);
    EXPECT_EQ(second->nextBoard, nullptr); // the third does not touch it

    // The shared cells exist once: 5 + 5 columns of two rows, plus the one apart.
    EXPECT_EQ(layer->cellPool.count, 11 - 6); // the first section's six are in play
    // The global getters take level coordinates: (0, 2) is the last column of the first section
    // and the first column of the second. A shared cell is held by one section at a time.
    CandySprite* shared = first->getCandyGlobal(0, 2);
    ASSERT_TRUE(shared);
    EXPECT_EQ(second->getCandyGlobal(0, 2), nullptr); // not enabled

    layer->enableBoard(first, true); // already on: nothing changes
    EXPECT_EQ(first->getCandyGlobal(0, 2), shared);
    EXPECT_EQ(first->busyCount, 0);

    // Kept so that the second section can be shown to receive this very cell and not a copy.
    Cell* sharedCell = first->getCellGlobal(0, 2);
    // Leaving play hands the pieces and cells back to the layer: the shared piece is found through
    // the layer again, belongs to no board, and the section's sources are gone.
    layer->enableBoard(first, false);
    EXPECT_FALSE(first->active);
    EXPECT_GT(first->busyCount, 0); // a section out of play counts as busy
    EXPECT_EQ(layer->getCandy(0, 2), shared);
    EXPECT_EQ(shared->state, CandyState::OffBoard);
    EXPECT_EQ(shared->board, nullptr);
    EXPECT_EQ(layer->sources.count, 0);
    // A repeated call must not count twice. A busy count of 2 would not return to 0 when the
    // section is next enabled once.
    layer->enableBoard(first, false); // already off
    EXPECT_EQ(first->busyCount, 1);

    // The second section takes the shared piece and cell out of the layer's pools, so the layer's
    // own lookup finds nothing there afterwards.
    layer->enableBoard(second, true);
    EXPECT_EQ(second->getCandyGlobal(0, 2), shared);
    EXPECT_EQ(second->getCellGlobal(0, 2), sharedCell);
    EXPECT_EQ(shared->board, second);
    EXPECT_EQ(layer->sources.count, 3); // the top row of the section
    EXPECT_EQ(layer->getCandy(0, 2), nullptr);
    // The switch of section is finished by hand: layer and fixture both point at the second
    // section, and the root moves by the negative of its centre to bring it to the middle. The
    // first section stays busy while out of play, so waiting on it would not end.
    layer->board = second;
    board = second;
    layer->boardRoot->setPosition(-layer->getBoardCenterPos(second));
    runUntilQuiet();
}

TEST_F(BoardFixture, HiddenSectionShowsAgainWithItsPooledPieces)
{
    LevelOptions options;
    // The second window holds columns 2 and 3, so column 3 belongs to the section that is not in
    // play and its piece is still in the layer's pool.
    options.windows = {{0, 0, 1, 2}, {0, 2, 1, 2}};
    std::string text, error;
    ASSERT_TRUE(boardtest::levelText({"r g b y"}, options, text, error)) << error;
    buildFromText(text);
    Board* other = layer->boards[1];
    // Hiding changes visibility alone. The piece and the cell stay in the pool, where the same
    // lookup finds them before and after.
    layer->showBoard(other, false);
    EXPECT_FALSE(layer->getCandy(0, 3)->isVisible());
    EXPECT_FALSE(layer->getCell(0, 3)->isShown());
    layer->showBoard(other, true);
    EXPECT_TRUE(layer->getCandy(0, 3)->isVisible());
    EXPECT_TRUE(layer->getCell(0, 3)->isShown());
    runUntilQuiet();
}

TEST_F(BoardFixture, BuildingRaisesCoverLocksAndErasesLonePortals)
{
    build({"r+i2 r+x r+s2 r+t1", "r+p1 r+q2 r r"});
    struct Case {
        int col;
        int match, move, swap, pick;
    };
    // Locks are counts, and a cover's number sets how far they rise: "i2" raises the move lock by
    // 2 and nothing else, "s2" raises match, move and swap by 2, while "t1" raises move and swap
    // by 1. The cover "x" raises all four by 1.
    const Case cases[] = {{0, 0, 0, 2, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 0}, {3, 0, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        const Cell* at = cell(0, c.col);
        EXPECT_EQ(at->matchLock, c.match);
        EXPECT_EQ(at->moveLock, c.move);
        EXPECT_EQ(at->swapLock, c.swap);
        EXPECT_EQ(at->pickLock, c.pick);
    }
    // Portal ids without a partner are erased before the hole pictures are made.
    EXPECT_EQ(cell(1, 0)->portalIn, 0);
    // The entrance has id 1 and the exit id 2, so neither finds its match.
    EXPECT_EQ(cell(1, 1)->portalOut, 0);
    EXPECT_EQ(cell(1, 0)->nodes.count, 1); // only its frame
    runUntilQuiet();
}

TEST_F(BoardFixture, BuildingDecoratesCellsAndLinksPortals)
{
    // Both portal codes carry the id 3, which pairs the entrance at (0, 0) with the exit at (1,
    // 0). The link is stored on both cells, so it can be followed from either end.
    build({"r+p3^ r<", "r+q3d r"});
    EXPECT_EQ(cell(0, 0)->portalOutCell, cell(1, 0));
    EXPECT_EQ(cell(1, 0)->portalInCell, cell(0, 0));
    // frame, entrance picture and ring, top wall
    EXPECT_EQ(cell(0, 0)->nodes.count, 4);
    EXPECT_TRUE(cell(0, 0)->findNode("top_wall"));
    EXPECT_TRUE(cell(0, 1)->findNode("left_wall"));
    EXPECT_EQ(cell(1, 0)->nodes.count, 4); // frame, drop-exit marker, exit picture and ring
    EXPECT_EQ(cell(1, 0)->nodes[0]->getParent(), layer->cellLayer);
    EXPECT_FALSE(cell(1, 0)->isSource); // a portal exit
    runUntilQuiet();
}

TEST_F(BoardFixture, StartingColoursAvoidLinesAndSquares)
{
    // The last cell of each board completes nothing whatever the colour drawn.
    struct Case {
        std::vector<const char*> board;
        std::vector<int> avoided;
    };
    // In turn: a row, a column, a row below other colours, and a square that the "?" could
    // complete. The last board has reds close by but no line or square within reach, so no colour
    // is barred.
    const Case cases[] = {
        {{"r r ?"}, {CandyColor::Red}},
        {{"b", "b", "?"}, {CandyColor::Blue}},
        {{"b b y", "r r ?"}, {CandyColor::Red}},
        {{"g g", "g ?"}, {CandyColor::Green}},
        {{"b r r", "b y r", "y ? r"}, {}},
    };
    for (const Case& c : cases) {
        // The colour is drawn at random, and one lucky draw would prove nothing. Twelve seeds are
        // tried on each board, and the seed in the message lets a failure be repeated.
        for (int seed = 1; seed <= 12; ++seed) {
            std::srand(static_cast<unsigned>(seed));
            std::string text, error;
            ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, {}, text, error)) << error;
            buildFromText(text);
            const int row = static_cast<int>(c.board.size()) - 1;
            const auto tokens = boardtest::tokensOf(c.board.back());
            // The column is the position of "?" among the codes of the last row: 1 in "y ? r".
            const int col = static_cast<int>(std::find(tokens.begin(), tokens.end(), "?") - tokens.begin());
            CandySprite* last = piece(row, col);
            ASSERT_TRUE(last);
            for (int avoided : c.avoided)
                EXPECT_NE(last->kind.color, avoided) << c.board.back() << " seed " << seed;
            // Marks a piece whose colour was drawn rather than written in the level.
            EXPECT_TRUE(last->freshRandom);
        }
    }
    runUntilQuiet();
}

TEST_F(BoardFixture, PlacingCallsCentreAndStorePieces)
{
    build({". . . .", ". . . .", ". . . .", ". . . .", ". . . .", ". . . ."});
    // A two-by-two piece with its top-left cell at (4, 2) sits where its four cells meet.
    CandySprite* hat = layer->addNewCandy(4, 2, {CandyType::MagicHat, 0, 1, TargetId::Red}, board);
    ASSERT_TRUE(hat);
    const eng::Vec2 a = layer->getCellCenter(4, 2), b = layer->getCellCenter(5, 3);
    EXPECT_FLOAT_EQ(hat->getPositionX(), (a.x + b.x) / 2.f);
    EXPECT_FLOAT_EQ(hat->getPositionY(), (a.y + b.y) / 2.f);
    EXPECT_EQ(piece(4, 2), hat);
    EXPECT_EQ(hat->getParent(), layer->candyLayer);
    EXPECT_EQ(hat->state, CandyState::OnBoard);

    // Outside the window a piece is shown but stored nowhere.
    CandySprite* outside = layer->addNewCandy(9, 9, {CandyType::Color, CandyColor::Red, 0, 0}, board);
    ASSERT_TRUE(outside);
    EXPECT_EQ(layer->getCandy(9, 9), nullptr);
    // Neither the board nor the layer's pool holds this piece, so the test has to give it back
    // itself.
    SpawnManager::getInstance()->returnCandySprite(outside);

    // Grass grows from nothing to the piece scale, and covers go on top of the list.
    CandySprite* grass = layer->addNewBottomCandy(0, 0, {CandyType::Grass, 0, 0, 0}, board);
    // The scale is read before a frame has run, and again once the growth has had 0.55 s to end.
    EXPECT_FLOAT_EQ(grass->getScaleX(), 0.f);
    run(0.55f);
    EXPECT_FLOAT_EQ(grass->getScaleX(), layer->pieceScale);
    layer->addNewTopCandy(0, 0, {CandyType::Tied, 0, 1, 0}, board);
    CandySprite* ice = layer->addNewTopCandy(0, 0, {CandyType::Frozen, 0, 1, 0}, board);
    EXPECT_EQ(topmost(0, 0), ice);
    EXPECT_EQ(ice->getParent(), layer->topLayer);

    // A piece the caller keeps is shown at its cell without changing its own position.
    CandySprite* drop = SpawnManager::getInstance()->spawnCandySprite({CandyType::Drop, 0, 0, 0}, nullptr);
    // A position other than the target cell (0, 3), so that an overwrite would show.
    drop->pos = {2, 1};
    layer->addChildCandy(0, 3, drop, board);
    EXPECT_EQ(drop->pos, (pro::IntVec2{2, 1}));
    EXPECT_EQ(drop->getPosition(), layer->getCellCenter(0, 3));
    EXPECT_EQ(piece(0, 3), nullptr);
    SpawnManager::getInstance()->returnCandySprite(drop);
    runUntilQuiet();
}

TEST_F(BoardFixture, EffectsPlayOnceAndScoreLabelsFloatAway)
{
    build({"r g"});
    eng::Node* seen = nullptr;
    // The factor of 2 multiplies the piece scale instead of replacing it, and the last argument
    // becomes the z-order within the effect layer.
    eng::Node* wall = layer->showEffect("effects/explode_wall_top.csb", nullptr, {10.f, 20.f}, 2.f,
                                        [&seen](eng::Node* n) { seen = n; }, 3);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->getParent(), layer->effectLayer);
    EXPECT_EQ(wall->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(wall->getScaleX(), layer->pieceScale * 2.f);
    EXPECT_EQ(layer->showEffect("effects/no_such_effect.csb", nullptr, {}, 1.f, nullptr, 0), nullptr);
    run(0.5f);
    // The effect has left its layer by now, so the two pointers are compared by address and not
    // followed.
    EXPECT_EQ(seen, wall);
    EXPECT_EQ(layer->effectLayer->getChildrenCount(), 0u);

    bool done = false;
    // Static effects have a layer of their own and report their end through a callback without
    // arguments.
    layer->showStaticEffect("effects/convert_special.csb", "play", [&done] { done = true; });
    EXPECT_EQ(layer->staticEffectLayer->getChildrenCount(), 1u);
    run(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(layer->staticEffectLayer->getChildrenCount(), 0u);

    // A score of 0 must leave no trace: no label and no change to the level's score. The call
    // below does both, adding 1600 to the level and showing it with a thousands separator.
    layer->showScoreLabel(0, {}, CandyColor::Red);
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(layer->scoreLayer->getChildrenCount(), 0u);
    layer->showScoreLabel(1600, {5.f, 5.f}, CandyColor::Yellow);
    EXPECT_EQ(level->score, 1600);
    ASSERT_EQ(layer->scoreLayer->getChildrenCount(), 1u);
    auto* label = dynamic_cast<eng::Label*>(layer->scoreLayer->getChildren()[0].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "1,600");
    EXPECT_EQ(label->getColor(), gCandyColors[CandyColor::Yellow]);
    run(0.5f);
    // The label starts at height 5. After 0.5 s it has risen by more than half a cell but less
    // than a whole one, and after 1.1 s in all it is gone.
    EXPECT_GT(label->getPositionY(), 5.f + layer->cellSize.height / 2.f);
    EXPECT_LT(label->getPositionY(), 5.f + layer->cellSize.height);
    run(0.6f);
    EXPECT_EQ(layer->scoreLayer->getChildrenCount(), 0u);
    runUntilQuiet();
}

TEST_F(BoardFixture, ConversionPutsAnAppearingSpecialOnTheCell)
{
    build({"r g"});
    CandySprite* old = piece(0, 0);
    // Conversion puts a new piece on the cell instead of changing the old one, so `old` serves for
    // comparison by address alone.
    CandySprite* bomb = board->convertCandy({0, 0}, ConvertType::Bomb, 32000, false);
    ASSERT_TRUE(bomb);
    EXPECT_NE(bomb, old);
    EXPECT_EQ(piece(0, 0), bomb);
    EXPECT_EQ(bomb->kind.value, kBonusPieceValue);
    EXPECT_EQ(level->score, 3200);
    EXPECT_EQ(bomb->state, CandyState::Appearing);
    // With no conversion type the call makes no piece and returns null.
    EXPECT_EQ(board->convertCandy({0, 1}, ConvertType::None, 0, false), nullptr);
    // A quarter of a second is enough for the appearing state to end and the bomb to become an
    // ordinary piece on the board.
    run(0.25f);
    EXPECT_EQ(bomb->state, CandyState::OnBoard);
    runUntilQuiet();
}

TEST_F(BoardFixture, RealLevelFileBuildsItsFirstSection)
{
    // A level file from the game can hold far more than the small boards above, so beyond the
    // section's size the checks ask just that pieces and sources exist.
    buildFromLevelFile(35);
    EXPECT_EQ(board->info.rows, 10);
    EXPECT_EQ(board->info.cols, 9);
    EXPECT_TRUE(board->active);
    int pieces = 0;
    forEachPiece([&pieces](CandySprite*) { ++pieces; });
    EXPECT_GT(pieces, 0);
    EXPECT_GT(layer->sources.count, 0);
    runUntilQuiet();
}

TEST_F(BoardFixture, LabelsStillFloatingGoBackToTheirPoolWithTheLayer)
{
    build({"r"});
    // No time is run after this call, so the label is still in the air when the layer goes.
    layer->showScoreLabel(900, {}, CandyColor::Green);
    auto* label = dynamic_cast<eng::Label*>(layer->scoreLayer->getChildren()[0].get());
    ASSERT_TRUE(label);
    // The label must be detached and handed back, not destroyed with its parent. That is why the
    // pointer may still be used on the next line.
    discard();
    EXPECT_EQ(label->getParent(), nullptr);
    // Getting the same address again shows that the label really reached the pool. It is returned
    // once more so that the pool is left as it was.
    eng::Label* again = SpawnManager::getInstance()->spawnScoreLabel(5, CandyColor::Red);
    EXPECT_EQ(again, label);
    SpawnManager::getInstance()->returnScoreLabel(again);
}
