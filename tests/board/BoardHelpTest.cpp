// The difficulty help: fresh plain pieces are recoloured into a line, only fresh ones, and only
// within the grids, also at the board's edges and corners.

#include <algorithm>
#include <cstdlib>

#include "board/BoardFixture.h"

namespace {

// A full 10 by 9 board in four colours with no line of three anywhere.
std::vector<std::string> checkerRows()
{
    std::vector<std::string> rows;
    // Neighbours in a row differ by 2 in the colour index and neighbours in a column by 1, both
    // modulo 4, so no adjacent pair matches: row 0 runs 0, 2, 0, 2 and column 0 runs 0, 1, 2, 3.
    for (int r = 0; r < kBoardMaxRows; ++r) {
        std::string line;
        for (int c = 0; c < kBoardMaxCols; ++c)
            line += std::string(c ? " " : "") + boardtest::kColorLetters[(r + 2 * c) % 4];
        rows.push_back(line);
    }
    return rows;
}

} // namespace

TEST_F(BoardFixture, DifficultyHelpLinesUpFreshPiecesOnlyAndStaysInTheGrid)
{
    struct Case {
        const char* name;
        // Here x is the row and y the column.
        std::vector<pro::IntVec2> fresh; // a line of three fresh pieces
    };
    const Case cases[] = {
        {"a row in the middle", {{4, 3}, {4, 4}, {4, 5}}},
        {"the top-left corner", {{0, 0}, {0, 1}, {0, 2}}},
        {"the top-right corner, downwards", {{0, 8}, {1, 8}, {2, 8}}},
        {"the bottom-left corner, upwards", {{7, 0}, {8, 0}, {9, 0}}},
        {"the bottom-right corner, leftwards", {{9, 6}, {9, 7}, {9, 8}}},
    };
    std::string text, error;
    ASSERT_TRUE(boardtest::levelText(checkerRows(), {}, text, error)) << error;
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            buildFromText(text);
            // Seeded after the board is built, so that numbers drawn while building cannot shift
            // the sequence that std::rand gives from here on.
            std::srand(seed);
            for (const pro::IntVec2& at : c.fresh)
                piece(at.x, at.y)->freshRandom = true;
            // Taken before the help runs, as the reference for the pieces that must keep their
            // kind. In the first case the fresh three start with indices 2, 0, 2, so a common
            // colour afterwards has to come from the help.
            const auto before = mainRows();
            ASSERT_TRUE(board->adjustLayout(false, 1));
            const CandyColorValue color = piece(c.fresh[0].x, c.fresh[0].y)->kind.color;
            for (const pro::IntVec2& at : c.fresh)
                EXPECT_EQ(piece(at.x, at.y)->kind.color, color) << "(" << at.x << "," << at.y << ")";
            for (int r = 0; r < kBoardMaxRows; ++r) {
                for (int col = 0; col < kBoardMaxCols; ++col) {
                    const bool isFresh = std::find(c.fresh.begin(), c.fresh.end(), pro::IntVec2(r, col)) != c.fresh.end();
                    if (!isFresh) {
                        EXPECT_EQ(boardtest::kindCode(piece(r, col)->kind), boardtest::tokensOf(before[r])[col])
                            << "(" << r << "," << col << ") was not fresh";
                    }
                    // The mark is used up by one call: it is gone from the recoloured pieces too,
                    // so a second call would find nothing fresh.
                    EXPECT_FALSE(piece(r, col)->freshRandom);
                }
            }
            runUntilQuiet();
        }
    }
}

TEST_F(BoardFixture, DifficultyHelpWithoutALevelOnlyForgetsWhatWasFresh)
{
    build({"r g b", "g b r"});
    for (int c = 0; c < 3; ++c)
        piece(0, c)->freshRandom = true;
    const auto before = mainRows();
    // Level 0 returns false and changes no colour, yet it still clears the marks, so they cannot
    // carry over to a later call.
    EXPECT_FALSE(board->adjustLayout(false, 0));
    EXPECT_EQ(mainRows(), before);
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(piece(0, c)->freshRandom);
    // Nothing fresh: nothing to do, whatever the level.
    EXPECT_FALSE(board->adjustLayout(false, 3));
    runUntilQuiet();
}
