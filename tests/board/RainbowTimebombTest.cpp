// The rainbow (its colour choice, what it converts by function, two rainbows), the plain piece's
// own reaction and the timebomb's countdown; every scenario resolved to quiet.

#include <set>

#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/Blasts.h"
#include "board/pieces/RainbowCandySprite.h"
#include "board/pieces/TimebombCandySprite.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using R = ExplosionReason;
using boardtest::countOf;

} // namespace

TEST_F(BoardFixture, RainbowWithoutAColourTakesTheMostFrequentOne)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        std::vector<std::pair<int, int>> pickLocked;
        std::set<CandyColorValue> colours; // what the choice may answer
    };
    const Case cases[] = {
        {"six red, four yellow: red", {"r r r r r r", "y y y y b b"}, {}, {CandyColor::Red}},
        {"six red, five yellow: one of the two",
         {"r r r r r r", "y y y y y b"},
         {},
         {CandyColor::Red, CandyColor::Yellow}},
        {"red under shutters does not count",
         {"r r r r r r", "y y y y b b"},
         {{0, 0}, {0, 1}, {0, 2}},
         {CandyColor::Yellow}},
        {"pieces already going do not count", {"r r r r r r", "y y y y b b"}, {}, {CandyColor::Yellow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.rows.begin(), c.rows.end()}, {}, text, error)) << error;
        buildFromText(text);
        for (const auto& [row, col] : c.pickLocked)
            cell(row, col)->pickLock = 1;
        if (std::string(c.name).find("going") != std::string::npos)
            for (int col = 0; col < 3; ++col)
                piece(0, col)->destroying = true;
        std::set<CandyColorValue> seen;
        for (unsigned seed = 1; seed <= 16; ++seed) {
            std::srand(seed);
            seen.insert(RainbowCandySprite::chooseColor(board));
        }
        EXPECT_EQ(seen, c.colours);
        for (int col = 0; col < 3; ++col)
            piece(0, col)->destroying = false;
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, RainbowClearsItsColourOrConvertsItByFunction)
{
    struct Case {
        CandyFunction function;
        std::set<std::string> madeOf; // what the reds are when the rainbow's hit is scheduled on them
    };
    const Case cases[] = {
        {CandyFunction::Normal, {"r"}},
        {CandyFunction::Bomb, {"X"}},
        {CandyFunction::Plane, {"F"}},
        // each piece on its own
        {CandyFunction::Horizontal, {"H", "V"}},
        {CandyFunction::Vertical, {"H", "V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.function));
        // Eight reds: one under ice, one on a cell left out of picks (as under a shutter).
        build({"r y r b r y", "y b y W b r", "r y b y r+i1 b", "b r y b y r"});
        cell(3, 5)->pickLock = 1;
        std::vector<std::string> made;
        Blasts::setWatcher([&](const BlastHit& hit) {
            if (hit.target == BlastHit::Target::Piece && hit.reason == R::Rainbow && hit.delay > 0.f)
                made.push_back(boardtest::kindCode(board->getCandyGlobal(hit.pos)->kind));
        });
        auto* rainbow = static_cast<RainbowCandySprite*>(piece(1, 3));
        rainbow->targetColor = CandyColor::Red;
        rainbow->function = c.function;
        rainbow->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
        EXPECT_EQ(board->busyCount, 1); // until the last streak is home
        EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Rainbow)], 1);
        run(1.f); // every streak has arrived; no special has fired yet
        EXPECT_EQ(covers(2, 4).count, 0); // the ice took the hit and the piece under it stays red
        ASSERT_TRUE(piece(2, 4));
        EXPECT_EQ(piece(2, 4)->kind.color, CandyColor::Red);
        runUntilQuiet();
        Blasts::setWatcher(nullptr);
        EXPECT_EQ(made.size(), 6u);
        EXPECT_EQ(std::set<std::string>(made.begin(), made.end()), c.madeOf);
        if (c.function == CandyFunction::Normal) {
            EXPECT_EQ(countOf(mainRows(), "r"), 2); // the one that was iced and the one left out
            EXPECT_EQ(countOf(mainRows(), "y"), 8);
        }
    }
}

TEST_F(BoardFixture, TwoRainbowsClearTheBoardNearestFirst)
{
    build({"r y b g r", "y W b D y", "g b r+i1 y g"});
    piece(1, 1)->function = CandyFunction::BigRainbow;
    piece(1, 1)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    EXPECT_EQ(board->busyCount, 1); // while its own effect plays
    EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::RainbowPair)], 1);
    run(2.45f);
    EXPECT_EQ(countOf(mainRows(), "."), 0); // nothing goes before 2.5 s
    run(0.3f);
    EXPECT_EQ(piece(0, 1), nullptr); // one cell away: hit at 2.56 s, gone 0.1 s later
    ASSERT_TRUE(piece(2, 4)); // sqrt(10) cells away: hit at 2.69 s
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({". . . . .", ". . . D .", ". . r . ."}));
}

TEST_F(BoardFixture, PlainPieceShrinksAwayUnlessItFliesToAGoal)
{
    build({"r b"}, boardtest::withGoal(TargetId::Red, 3));
    CandySprite* red = piece(0, 0);
    CandySprite* blue = piece(0, 1);
    const float scale = red->getScaleX();
    red->destroy(1, R::Rainbow, 0, false, R::Match);
    blue->destroy(2, R::Rainbow, 0, false, R::Match);
    EXPECT_EQ(layer->belowEffectLayer->getChildrenCount(), 2u); // a burst of its colour under each
    run(0.08f);
    EXPECT_FLOAT_EQ(red->getScaleX(), scale);
    EXPECT_LT(blue->getScaleX(), scale * 0.5f);
    runUntilQuiet();
    run(1.f);
    EXPECT_EQ(layer->belowEffectLayer->getChildrenCount(), 0u);
    EXPECT_EQ(level->curTargets[0].remaining, 2);
}

TEST_F(BoardFixture, TimebombCountsDownAndFailsTheLevelAtZero)
{
    struct Case {
        int count;
        int after;
        bool urgent;
        bool failed;
    };
    const Case cases[] = {
        {5, 4, false, false},
        {4, 3, true, false},
        {1, 0, true, true},
        {0, 0, false, false}, // already at 0: it neither counts nor bangs again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string code = "Tg" + std::to_string(c.count); // a green timebomb
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({code + " r"}, {}, text, error)) << error;
        buildFromText(text);
        auto* bomb = static_cast<TimebombCandySprite*>(piece(0, 0));
        auto* img = dynamic_cast<eng::Sprite*>(eng::findNodeByName(bomb->body, "img"));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->getDisplayName(), "images/game/candy/time_green.png");
        auto* text2 = dynamic_cast<eng::ui::Text*>(bomb->timeText);
        ASSERT_TRUE(text2);
        EXPECT_EQ(text2->getString(), std::to_string(c.count));

        board->onBeforeNewTurn(); // the turn's end ticks every timebomb
        EXPECT_EQ(bomb->kind.value, c.after);
        EXPECT_EQ(board->busyCount, c.failed ? 1 : 0); // the board waits for the bang
        run(0.4f); // the tick
        EXPECT_EQ(text2->getString(), std::to_string(c.after));
        const bool urgent =
            bomb->timeline->isLoop() &&
            bomb->timeline->getStartFrame() == bomb->timeline->getAnimationInfo("urgent").startIndex;
        EXPECT_EQ(urgent, c.urgent);
        EXPECT_FALSE(level->failed);
        runUntilQuiet();
        EXPECT_EQ(level->failed, c.failed); // what the frame loop's end check reads
        EXPECT_EQ(bomb->kind.value, c.after);
    }
}
