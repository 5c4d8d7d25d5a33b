// Line and bomb blasts, and a plane's take-off: every hit they schedule (cell, delay, reason,
// grass, wall mask) on one board with a hole, a covered and an uncovered blocker, grass and walls,
// then what is left once the board is quiet.

#include "board/BlastRecorder.h"
#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/pieces/PlaneCandySprite.h"

#include <cmath>

namespace {

using R = ExplosionReason;
using Lines = std::vector<std::string>;

// The special stands at (3,3). Around it: an uncovered blocker above (1,3) and to the right
// (3,4), a blocker under ice below (6,3) past a hole (4,3) and a grass cell (5,3); grass at
// (3,1); walls above (2,3) and (1,4), left of (3,2) and (2,1); an apple and a sticky cover on two
// of its diagonals.
std::vector<std::string> boardAround(const char* special)
{
    return {"r g b y g b r",    "g b r B1 y^ r g",
            "b r< g g^ A r b",  std::string("r y+g b< ") + special + " B1 g r",
            "g b r+s1 # y b g", "y r g b+g r g y",
            "r g b B1+i1 g r b"};
}

} // namespace

class BlastFixture : public BoardFixture {
protected:
    // Builds the board with the special at (3,3) carrying `function`, fires it with a match and
    // answers what it scheduled at once.
    Lines fire(const char* special, CandyFunction function)
    {
        std::string text, error;
        EXPECT_TRUE(boardtest::levelText(boardAround(special), {}, text, error)) << error;
        buildFromText(text);
        piece(3, 3)->function = function;
        piece(3, 3)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
        return recorder.take();
    }

    int walls(int row, int col) const { return cell(row, col)->walls; }

    boardtest::BlastRecorder recorder;
};

TEST_F(BlastFixture, ColumnBlastStopsAboveAtABlockerAndCarriesGrassDown)
{
    const Lines expected = {
        "3,3 now walls 5",
        // up: the blocker is hit, its cell and everything beyond are not
        "2,3 0.393 line cell 5",
        "1,3 0.453 line",
        // down: past the hole; from the grass cell on the blast carries grass, and the blocker
        // under ice does not stop it
        "5,3 0.453 line cell 5",
        "6,3 0.513 line cell 5 g",
    };
    EXPECT_EQ(fire("V", CandyFunction::Normal), expected);
    EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Line)], 1);
    runUntilQuiet();
    EXPECT_EQ(walls(2, 3), 0); // its top wall went with the cell hit
    EXPECT_EQ(piece(1, 3), nullptr); // the blocker that stopped it
    EXPECT_EQ(piece(0, 3)->kind.type, CandyType::Color); // beyond it, untouched
    ASSERT_TRUE(piece(6, 3));
    EXPECT_EQ(piece(6, 3)->kind.type, CandyType::Blocker); // the ice took the hit
    EXPECT_EQ(covers(6, 3).count, 0);
}

TEST_F(BlastFixture, RowBlastGrowsGrassLeftAndHitsTheBlockersCellRight)
{
    const Lines expected = {
        "3,3 now walls 10",
        "3,2 0.260 line cell 10",
        "3,1 0.320 line cell 10",
        // past the grass cell
        "3,0 0.380 line cell 10 g",
        // the blocker, and its cell, then no further
        "3,4 0.260 line cell 10",
    };
    EXPECT_EQ(fire("H", CandyFunction::Normal), expected);
    runUntilQuiet();
    EXPECT_EQ(walls(3, 2), 0);
    ASSERT_TRUE(bottom(3, 0));
    EXPECT_EQ(bottom(3, 0)->kind.type, CandyType::Grass);
    EXPECT_EQ(piece(3, 4), nullptr);
    EXPECT_EQ(piece(3, 5)->kind.type, CandyType::Color);
}

TEST_F(BlastFixture, CrossedLinesRunOwnLineFirstAndStayTheirTime)
{
    struct Case {
        const char* special;
        const char* first; // the own cell's walls, in order
        const char* second;
        float removedAfter;
    };
    const Case cases[] = {{"V", "3,3 now walls 5", "3,3 now walls 10", 0.2f},
                          {"H", "3,3 now walls 10", "3,3 now walls 5", 1.f / 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special);
        Lines own;
        for (const std::string& line : fire(c.special, CandyFunction::Cross))
            if (line.find("now walls") != std::string::npos)
                own.push_back(line);
        EXPECT_EQ(own, (Lines{c.first, c.second}));
        CandySprite* special = piece(3, 3);
        run(c.removedAfter - 0.02f);
        EXPECT_EQ(piece(3, 3), special);
        run(0.04f);
        EXPECT_EQ(piece(3, 3), nullptr);
        runUntilQuiet();
    }
}

TEST_F(BlastFixture, BombRingsRemoveOnlyTheWallsInsideTheBlast)
{
    const Lines expected = {
        "3,3 now walls 15",
        // ring 1 (the hole below is skipped)
        "2,3 0.222 area cell 15",
        "2,2 0.222 area cell 15",
        "3,2 0.222 area cell 15",
        "4,2 0.222 area cell 15",
        "4,4 0.222 area cell 15",
        "3,4 0.222 area cell 15",
        "2,4 0.222 area cell 15",
        // ring 2: only the sides that face the blast
        "1,3 0.282 area cell 14",
        "1,2 0.282 area cell 12",
        "2,1 0.282 area cell 12",
        "3,1 0.282 area cell 13",
        "4,1 0.282 area cell 9",
        "5,2 0.282 area cell 9",
        "5,3 0.282 area cell 11",
        "5,4 0.282 area cell 3",
        "4,5 0.282 area cell 3",
        "3,5 0.282 area cell 7",
        "2,5 0.282 area cell 6",
        "1,4 0.282 area cell 6",
    };
    EXPECT_EQ(fire("X", CandyFunction::Normal), expected);
    EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Bomb)], 1);
    runUntilQuiet();
    EXPECT_EQ(walls(2, 3), 0);
    EXPECT_EQ(walls(3, 2), 0);
    EXPECT_EQ(walls(1, 4), pro::Direction::UP); // its top side faces (0,4), outside the blast
    EXPECT_EQ(walls(2, 1), pro::Direction::LEFT); // faces (2,0), outside
    EXPECT_EQ(piece(1, 3), nullptr);
    EXPECT_EQ(piece(0, 3)->kind.type, CandyType::Color);
    EXPECT_EQ(covers(4, 2).count, 0); // the sticky cover took the hit, the piece under it stays
    EXPECT_EQ(piece(4, 2)->kind.type, CandyType::Color);
}

TEST_F(BlastFixture, BigBombThreeRingsRemoveTheWallsInsideTheBlast)
{
    const Lines expected = {
        "3,3 now walls 15",
        // ring 1
        "2,3 0.500 area cell 15",
        "2,2 0.500 area cell 15",
        "3,2 0.500 area cell 15",
        "4,2 0.500 area cell 15",
        "4,4 0.500 area cell 15",
        "3,4 0.500 area cell 15",
        "2,4 0.500 area cell 15",
        // ring 2: the 5 by 5 square's edge
        "1,3 0.560 area cell 15",
        "1,2 0.560 area cell 15",
        "1,1 0.560 area cell 12",
        "2,1 0.560 area cell 15",
        "3,1 0.560 area cell 15",
        "4,1 0.560 area cell 15",
        "5,1 0.560 area cell 9",
        "5,2 0.560 area cell 15",
        "5,3 0.560 area cell 15",
        "5,4 0.560 area cell 15",
        "5,5 0.560 area cell 3",
        "4,5 0.560 area cell 15",
        "3,5 0.560 area cell 15",
        "2,5 0.560 area cell 15",
        "1,5 0.560 area cell 6",
        "1,4 0.560 area cell 15",
        // ring 3: three cells beyond each side
        "0,3 0.620 area cell 14",
        "0,2 0.620 area cell 12",
        "2,0 0.620 area cell 12",
        "3,0 0.620 area cell 13",
        "4,0 0.620 area cell 9",
        "6,2 0.620 area cell 9",
        "6,3 0.620 area cell 11",
        "6,4 0.620 area cell 3",
        "4,6 0.620 area cell 3",
        "3,6 0.620 area cell 7",
        "2,6 0.620 area cell 6",
        "0,4 0.620 area cell 6",
    };
    EXPECT_EQ(fire("X", CandyFunction::BigBomb), expected);
    EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Bomb)], 1);
    runUntilQuiet();
    for (const auto& [row, col] : {std::pair{2, 3}, {3, 2}, {1, 4}, {2, 1}})
        EXPECT_EQ(walls(row, col), 0) << row << "," << col;
    EXPECT_EQ(piece(0, 1)->kind.type, CandyType::Color); // a corner beyond the square
    EXPECT_EQ(piece(6, 3)->kind.type, CandyType::Blocker);
}

TEST_F(BlastFixture, LinearBombFiresRowsAfterAFifthOfASecondThenColumns)
{
    for (CandyFunction function : {CandyFunction::BombLinearH, CandyFunction::BombLinearV}) {
        SCOPED_TRACE(static_cast<int>(function));
        const bool rowsFirst = function == CandyFunction::BombLinearH;
        const Lines rows = {"3,3 now walls 10", "2,3 now walls 10"}; // the hole gives none
        const Lines columns = {"3,3 now walls 5", "3,2 now walls 5", "3,4 now walls 5"};
        EXPECT_TRUE(fire("X", function).empty());
        auto ownWalls = [this] {
            Lines own;
            for (const std::string& line : recorder.take())
                if (line.find("now walls") != std::string::npos)
                    own.push_back(line);
            return own;
        };
        run(0.55f);
        EXPECT_TRUE(ownWalls().empty());
        run(0.1f);
        EXPECT_EQ(ownWalls(), rowsFirst ? rows : columns);
        run(0.3f);
        EXPECT_TRUE(ownWalls().empty());
        run(0.1f);
        EXPECT_EQ(ownWalls(), rowsFirst ? columns : rows);
        EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Bomb)], 1);
        runUntilQuiet();
    }
}

TEST_F(BlastFixture, PlaneTakeOffHitsItsCrossAndReachesDiagonalsThatTakeAreaHits)
{
    const Lines expected = {
        "3,3 now walls 15",
        // each cell of the cross only on its side towards the plane's cell
        "2,3 1.000 area cell 4",
        "3,2 1.000 area cell 8",
        "3,4 1.000 area cell 2",
        // the sticky cover, then the apple
        "4,2 1.000 diagonal",
        "2,4 1.000 diagonal",
    };
    EXPECT_EQ(fire("F", CandyFunction::Normal), expected);
    EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Plane)], 1);
    run(1.1f); // the plane is in the air, not yet at its target
    EXPECT_EQ(walls(2, 3), pro::Direction::UP); // both face away from the plane's cell
    EXPECT_EQ(walls(3, 2), pro::Direction::LEFT);
    EXPECT_EQ(piece(2, 4), nullptr);
    EXPECT_EQ(covers(4, 2).count, 0);
    EXPECT_EQ(piece(2, 2)->kind.type, CandyType::Color); // a plain diagonal is not reached
    EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 1);
    runUntilQuiet();
    EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 0);
}

TEST_F(BlastFixture, BlastsSwayThePiecesBesideThemOutAndBack)
{
    struct Case {
        const char* special;
        int row, col; // the piece watched
        float dx, dy; // its sway at the peak, in cells
        float peak; // seconds after the blast
    };
    const Case cases[] = {
        // beside the first cell above a column blast: 0.33 cells after (0 - 1) x 0.06 + 1/3 + 0.24
        {"V", 2, 2, -0.33f, 0.f, -0.06f + 1.f / 3.f + 0.24f},
        // three cells right of a bomb: L² / 2.8 / D = 0.238 cells after (3 / √2 - 2) x 0.06 + 2/9 + 0.24
        {"X", 3, 6, 2.f / 2.8f / 3.f, 0.f, (3.f / std::sqrt(2.f) - 2.f) * 0.06f + 2.f / 9.f + 0.24f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special);
        fire(c.special, CandyFunction::Normal);
        CandySprite* watched = piece(c.row, c.col);
        const eng::Vec2 start = watched->getPosition();
        auto sway = [watched] {
            return watched->convertToWorldSpace(watched->body->getPosition()) -
                   watched->convertToWorldSpace(eng::Vec2::ZERO);
        };
        const eng::Size size = layer->cellSize;
        run(c.peak);
        // The picture sways; the piece keeps its place.
        EXPECT_EQ(watched->getPosition(), start);
        EXPECT_NEAR(sway().x, c.dx * size.width, 0.05f * size.width);
        EXPECT_NEAR(sway().y, c.dy * size.height, 0.05f * size.height);
        runUntilQuiet();
        run(0.5f);
        EXPECT_NEAR(watched->body->getPosition().length(), 0.f, 0.01f);
    }
}
