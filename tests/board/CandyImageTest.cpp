// What pieces show: the picture tables, the body built from a layout or a sheet frame, and the
// border bodies that follow their like neighbours.

#include "board/BoardFixture.h"
#include "board/BorderSprite.h"
#include "board/CandyImages.h"
#include "board/CandyList.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"

namespace {

// Answers the edge mask of the piece's body, or -1 when the body is missing or is no BorderSprite.
// No mask built from 0xFF equals -1, so a piece with the wrong kind of body fails the comparisons
// below. The piece itself must not be null.
int borderOf(const CandySprite* piece)
{
    auto* border = dynamic_cast<BorderSprite*>(piece->body);
    return border ? border->border : -1;
}

} // namespace

// The two lookups are checked side by side because they fail independently: a kind may have a
// board picture and no still one. An empty name is the answer for a colour, layer count or type
// outside the tables.
TEST(CandyImages, PictureTablesAnswerOnlyInsideTheirRange)
{
    struct Case {
        CandyKind kind;
        const char* board;
        const char* still;
    };
    // Each kind lists type, colour, value and a last field left at 0. Timebomb with colour 9 keeps
    // its layout but has no still picture, since only the still name depends on the colour. Types
    // 5, Last + 1 and -3 probe a gap in the types and both ends of the range.
    const Case cases[] = {
        {{CandyType::Color, CandyColor::Cyan, 0, 0}, "elems/simple_cyan.csb", "images/game/candy/simple_cyan.png"},
        {{CandyType::Color, 0, 0, 0}, "", ""},
        {{CandyType::Color, 7, 0, 0}, "", ""},
        {{CandyType::Color, -1, 0, 0}, "", ""},
        {{CandyType::Timebomb, 9, 0, 0}, "elems/timebomb.csb", ""},
        {{CandyType::Timebomb, CandyColor::Green, 3, 0}, "elems/timebomb.csb", "images/game/candy/time_green.png"},
        {{CandyType::Bomb, 0, 0, 0}, "elems/crossbomb.csb", "images/game/candy/bomb.png"},
        {{CandyType::Sculpture, 0, 2, 0}, "images/game/candy/sculpture2.png", "images/game/candy/sculpture2.png"},
        {{CandyType::PearPlatter, 0, 1, 0}, "elems/pear_platter.csb", ""},
        {{CandyType::PearPlatter, 0, 0, 0}, "", ""},
        {{CandyType::Dropbaker, 0, 5, 0}, "elems/drop_baker.csb", ""},
        {{CandyType::Dropbaker, 0, 2, 0}, "", ""},
        {{CandyType::MagicHat, 0, 0, 0}, "", ""},
        {{CandyType::Telephone, 0, 0, 0}, "elems/telephone.csb", "images/game/icons/target_phone.png"},
        {{CandyType::Ground, 0, 4, 0}, "images/newitems/envelope1x1.png", "images/game/icons/target_envelop.png"},
        {{CandyType::Sticky, 0, 2, 0}, "elems/sticky.csb", "images/game/candy/honey.png"},
        {{CandyType::Tied, 0, 2, 0}, "images/game/candy/top_tied2.png", "images/game/candy/top_tied2.png"},
        {{CandyType::Shutter, 0, 1, 0}, "elems/shutter.csb", "images/game/board/shutter_back.png"},
        {{5, 0, 0, 0}, "", ""},
        {{CandyType::Last + 1, 0, 0, 0}, "", ""},
        {{-3, 0, 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind.type << "/" << c.kind.color << "/" << c.kind.value);
        EXPECT_EQ(getCandySpriteFrameName(c.kind), c.board);
        EXPECT_EQ(getDefaultCandySpriteFrameName(c.kind), c.still);
    }
    EXPECT_EQ(candyDisplayColor(CandyColor::Purple), (eng::Color3B{255, 0, 255}));
    // Colours outside the table, on either side, fall back to white.
    EXPECT_EQ(candyDisplayColor(7), eng::Color3B::WHITE);
    EXPECT_EQ(candyDisplayColor(-1), eng::Color3B::WHITE);
}

TEST_F(BoardFixture, PlainPieceOfNoColourTakesALevelColourAndKeepsIt)
{
    boardtest::LevelOptions options;
    // Green is the only colour the level may hand out, so the colour chosen for the colourless
    // piece below is certain.
    options.colors = "g";
    build({"r"}, options);
    CandySprite* p = SpawnManager::getInstance()->spawnCandySprite({CandyType::Color, 0, 0, 0}, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind.color, CandyColor::Green);
    EXPECT_EQ(p->frameName, "elems/simple_green.csb");
    // Building the picture again must not choose a colour again, as the kind now holds one.
    p->updateImage();
    EXPECT_EQ(p->kind.color, CandyColor::Green);
    // This piece was spawned by hand and never placed on the board, so the test gives it back
    // itself.
    SpawnManager::getInstance()->returnCandySprite(p);

    // Recolouring by the assist rebuilds the picture; other colours and kinds are left alone.
    piece(0, 0)->changeCandyColor(CandyColor::Blue);
    EXPECT_EQ(piece(0, 0)->frameName, "elems/simple_blue.csb");
    piece(0, 0)->changeCandyColor(CandyColor::None);
    EXPECT_EQ(piece(0, 0)->kind.color, CandyColor::Blue);
    runUntilQuiet();
}

TEST_F(BoardFixture, LayoutPictureIsItsBodyAndPlaysSpawnThenNormal)
{
    build({"r S2"});
    CandySprite* red = piece(0, 0);
    ASSERT_TRUE(red->body);
    EXPECT_EQ(red->body->getName(), "body");
    EXPECT_EQ(red->body->getParent(), red);
    EXPECT_FLOAT_EQ(red->body->getScaleX(), 75.f / 122.f);
    ASSERT_TRUE(red->timeline);
    run(0.5f); // past "spawn": the idle loop runs
    // The idle loop's exact frame depends on timing, so only its range is checked.
    const eng::AnimationInfo normal = red->timeline->getAnimationInfo("normal");
    EXPECT_TRUE(red->timeline->isPlaying());
    EXPECT_GE(red->timeline->getCurrentFrame(), normal.startIndex);
    EXPECT_LE(red->timeline->getCurrentFrame(), normal.endIndex);

    // A picture of a sheet follows the layer count each time it is built.
    CandySprite* sculpture = piece(0, 1);
    auto* sprite = dynamic_cast<eng::Sprite*>(sculpture->body);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getDisplayName(), "images/game/candy/sculpture2.png");
    // Changing the value alone leaves the old picture; updateImage then swaps the frame on the
    // same sprite, so pointers to the body stay valid.
    sculpture->kind.value = 1;
    sculpture->updateImage();
    EXPECT_EQ(sculpture->body, sprite);
    EXPECT_EQ(sprite->getDisplayName(), "images/game/candy/sculpture1.png");

    bool ended = false;
    // An unknown animation calls its end callback at once, before any frame runs, so code waiting
    // for the end cannot hang.
    red->playAnim("no such animation", false, [&ended] { ended = true; });
    EXPECT_TRUE(ended);
    runUntilQuiet();
}

TEST_F(BoardFixture, BorderPiecesFollowTheirLikeNeighbours)
{
    using D = pro::Direction8;
    // One bit for each of the eight directions. A like neighbour clears its bit, so a piece
    // standing alone keeps 0xFF.
    constexpr int all = 0xFF;
    build({"r+g r+g r+g", "r r r"});
    // The middle grass of a row of three shows no edge towards the other two.
    EXPECT_EQ(borderOf(bottom(0, 1)), all & ~D::LEFT & ~D::RIGHT);
    EXPECT_EQ(borderOf(bottom(0, 0)), all & ~D::RIGHT);

    // Grass growing below the first one: both pictures update.
    cell(1, 0)->destroyBottom(CandyList::generateUid(), true);
    run(0.6f);
    ASSERT_TRUE(bottom(1, 0));
    // The new grass at (1,0) has (0,0) above it and (0,1) to its upper right, so those two bits
    // are cleared.
    EXPECT_EQ(borderOf(bottom(1, 0)), all & ~D::UP & ~D::UP_RIGHT);
    EXPECT_EQ(borderOf(bottom(0, 0)), all & ~D::RIGHT & ~D::DOWN);
    EXPECT_EQ(borderOf(bottom(0, 1)), all & ~D::LEFT & ~D::RIGHT & ~D::DOWN_LEFT);
    runUntilQuiet();

    // A bubble that pops makes the bubbles around it redraw their edges.
    build({"U U", "U r"});
    // The bubble at (0,1) touches (0,0) on its left and (1,0) diagonally; the red piece below it
    // is of another kind and leaves the DOWN bit set.
    EXPECT_EQ(borderOf(piece(0, 1)), all & ~D::LEFT & ~D::DOWN_LEFT);
    piece(0, 0)->destroy(1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), nullptr);
    // With (0,0) gone, the two bubbles left touch only each other across the diagonal, and the
    // LEFT bit is back.
    EXPECT_EQ(borderOf(piece(0, 1)), all & ~D::DOWN_LEFT);
    EXPECT_EQ(borderOf(piece(1, 0)), all & ~D::UP_RIGHT);
}
