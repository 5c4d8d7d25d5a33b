// The validator of the shipped level set: every file parses, its board windows fit, its goals are
// pieces that level can deliver within a generous reading of its moves, and the set as a whole
// holds every goal kind, piece code and cell feature the game has.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/GameData.h"

namespace {

// Larger than or equal to any goal count, so comparing a supply with a goal needs no special case.
// It is compared but never added to.
constexpr int kUnlimited = std::numeric_limits<int>::max();

// One level file with its result. The level is null when the loader refused it, and the file name
// serves only for messages.
struct Loaded {
    std::string file;
    int reachedAt; // the top level a player has when the level is offered
    std::unique_ptr<Level> level;
};

// Everything the set must show somewhere, gathered while the files are checked.
struct Coverage {
    // Sets of the values found, so the final test can name a missing one; the flags below answer
    // only yes or no.
    std::set<int> goals, pieceCodes, gravities, bottoms, belts;
    bool topWall = false, leftWall = false, portals = false, passThrough = false, dropExit = false,
         hiddenDropExit = false, generator = false, ground = false, frozen = false, sticky = false, tied = false,
         shutter = false, chained = false, largest = false;
};

// Map level n is at index n - 1, and the challenge list is laid out in the same way.
std::vector<Loaded> gMap;
std::vector<Loaded> gChallenge;

std::unique_ptr<Level> load(int index, bool challenge, std::vector<std::string>& logged)
{
    auto level = std::make_unique<Level>();
    // The sink writes into the caller's vector, so it is taken away again before this function
    // returns.
    eng::Log::setSink([&](const std::string& line) { logged.push_back(line); });
    // A default rapidjson value is null, so a map level is loaded without any entry from the level
    // list.
    rapidjson::Value entry;
    const bool ok = challenge ? level->initChallenge(index) : level->init(index, entry);
    eng::Log::setSink(nullptr);
    // Refusal becomes a null pointer here, which the tests check before using a level.
    return ok ? std::move(level) : nullptr;
}

// Gives -1 when the list is missing or malformed. The loading loop then runs zero times, and the
// size check in each test reports it.
int levelCountOfList()
{
    const auto text = eng::FileUtils::getInstance().getStringFromFile("level/levels.txt");
    if (!text)
        return -1;
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    // The order matters: HasMember() may only be asked of an object, and a failed parse leaves a
    // null document, which stops at the first test.
    if (!doc.IsObject() || !doc.HasMember("levels") || !doc["levels"].IsArray())
        return -1;
    return static_cast<int>(doc["levels"].Size());
}

// Accepts positions off the map as well, so callers use it as the guard before indexing cells.
bool insideSomeBoard(const LevelInfo& info, int row, int col)
{
    for (const BoardInfo& b : info.boards)
        if (b.contains(row, col))
            return true;
    return false;
}

// Calls `visit(row, col)` for every playable cell inside a board window, once each.
template <class Fn>
void forBoardCells(const LevelInfo& info, Fn visit)
{
    // Walks the map and not the boards, so a cell shared by two windows is still visited once.
    for (int r = 0; r < kLevelMapRows; ++r)
        for (int c = 0; c < kLevelMapCols; ++c)
            if (insideSomeBoard(info, r, c) && info.cells[r][c].playable)
                visit(r, c);
}

bool generatorMakes(const LevelInfo& info, CandyTypeValue type)
{
    bool found = false;
    forBoardCells(info, [&](int r, int c) {
        // One generator in one playable board cell is enough for the type to count as made.
        for (int k = 0; k < info.cells[r][c].getGenKindCount(); ++k)
            found = found || info.cells[r][c].genKinds[k].type == type;
    });
    return found;
}

int countPieces(const LevelInfo& info, int id)
{
    int n = 0;
    // The comparison adds 1 or 0; only pieces on playable cells inside a window count.
    forBoardCells(info, [&](int r, int c) { n += info.initCandies[r][c].id == id; });
    return n;
}

// How many pieces of a goal the level can deliver at most (kUnlimited when they keep coming);
// 0 when it cannot deliver any.
int supplyOf(const LevelInfo& info, int target)
{
    // Goals are tested as ranges, so the order of the TargetId values matters. Colour goals share
    // their numbers with the colours, which lets the target go straight to hasGenColor().
    if (target >= TargetId::Red && target <= TargetId::Cyan)
        return info.hasGenColor(target) ? kUnlimited : 0;
    // Special pieces and their combinations come from matches, which keep coming as long as there
    // are three colours.
    if ((target >= TargetId::Line && target <= TargetId::Special) ||
        (target >= TargetId::LineLine && target <= TargetId::BombBomb))
        return info.colorCount >= 3 ? kUnlimited : 0;
    int n = 0;
    // A generator of the type makes the supply endless; otherwise only the pieces placed in the
    // file count.
    auto piecesOf = [&](int id, CandyTypeValue type) { return generatorMakes(info, type) ? kUnlimited : countPieces(info, id); };
    switch (target) {
    case TargetId::Apple: return piecesOf(InitCandyId::Apple, CandyType::Apple);
    case TargetId::Sculpture: return piecesOf(InitCandyId::Sculpture, CandyType::Sculpture);
    case TargetId::Paperbox: return piecesOf(InitCandyId::Paperbox, CandyType::Paperbox);
    case TargetId::Blocker: return piecesOf(InitCandyId::Blocker, CandyType::Blocker);
    case TargetId::Nut: return piecesOf(InitCandyId::Nut, CandyType::Nut);
    case TargetId::Bubble: return piecesOf(InitCandyId::Bubble, CandyType::Bubble);
    // Telephones and lamps are only counted on the map, without asking the generators.
    case TargetId::Telephone: return countPieces(info, InitCandyId::Telephone);
    case TargetId::Lamp: return countPieces(info, InitCandyId::Lamp);
    // One harp is enough for an endless supply.
    case TargetId::Music: return countPieces(info, InitCandyId::Harp) > 0 ? kUnlimited : 0;
    case TargetId::Pear:
        // Only the quarter with value 1 is counted, at 8 pears a platter: two platters give 16.
        forBoardCells(info, [&](int r, int c) {
            n += info.initCandies[r][c].id == InitCandyId::PearPlatter && info.initCandies[r][c].value == 1 ? 8 : 0;
        });
        return n;
    case TargetId::Drop: {
        // Drops count as endless once a single exit lies on the boards.
        bool exit = false;
        forBoardCells(info, [&](int r, int c) { exit = exit || info.cells[r][c].dropExit; });
        return exit ? kUnlimited : 0;
    }
    case TargetId::Grass: {
        // Grass grows onto other cells, so the supply is the cells without it, harps left out.
        // With no grass to start from it is 0, however many cells are open.
        int grass = 0, open = 0;
        forBoardCells(info, [&](int r, int c) {
            grass += info.initCandies[r][c].bottom == 1;
            open += info.initCandies[r][c].bottom != 1 && info.initCandies[r][c].id != InitCandyId::Harp;
        });
        return grass > 0 ? open : 0;
    }
    case TargetId::Oil:
    case TargetId::Marble:
        forBoardCells(info, [&](int r, int c) {
            const int b = info.initCandies[r][c].bottom;
            // A bottom of 2 is oil, while 3 and 4 are both marble; each such cell counts once.
            n += target == TargetId::Oil ? b == 2 : (b == 3 || b == 4);
        });
        return n;
    case TargetId::Tied:
    case TargetId::Frozen:
        forBoardCells(info, [&](int r, int c) {
            // Counts cells and not layers: a piece frozen twice over still adds 1.
            n += (target == TargetId::Tied ? info.initCandies[r][c].tied : info.initCandies[r][c].frozen) > 0;
        });
        return n;
    case TargetId::Ground: {
        // A ground piece is collected once the marbles under its footprint are gone.
        static const int rows[10] = {0, 1, 2, 3, 2, 1, 3, 2, 4, 3};
        static const int cols[10] = {0, 1, 2, 3, 1, 2, 2, 3, 3, 4};
        forBoardCells(info, [&](int r, int c) {
            const int v = info.cells[r][c].ground;
            // Keeps codes outside the two tables from indexing them.
            if (v < 1 || v > 9)
                return;
            bool marble = false;
            // The footprint runs down and to the right from the cell holding the code, and parts
            // beyond the map are skipped.
            for (int dr = 0; dr < rows[v]; ++dr)
                for (int dc = 0; dc < cols[v]; ++dc)
                    if (isInsideLevelMap(r + dr, c + dc))
                        marble = marble || info.initCandies[r + dr][c + dc].bottom >= 3;
            // One for each ground piece with at least one marble, however many marbles lie on it.
            n += marble;
        });
        return n;
    }
    // An unknown goal supplies nothing, so a level asking for it fails the check.
    default: return 0;
    }
}

// Goal pieces a good player gathers per move, by goal kind.
double perMove(int target)
{
    // checkLevel() divides by these rates, so none may be 0: 30 red pieces take 30 / 3 = 10 moves,
    // 4 drops take 12.
    if (target >= TargetId::Red && target <= TargetId::Cyan)
        return 3.0;
    if (target >= TargetId::Line && target <= TargetId::Special)
        return 0.5;
    if (target >= TargetId::LineLine && target <= TargetId::BombBomb)
        return 1.0 / 3;
    if (target == TargetId::Drop)
        return 1.0 / 3;
    if (target == TargetId::Grass)
        return 1.5;
    return 1.0;
}

// The colour of a matchable piece the file fixes at (r, c); 0 for none.
int fixedColour(const LevelInfo& info, int r, int c)
{
    // Being off the map counts as no colour, which lets the caller look two cells ahead without
    // bounds checks.
    if (!isInsideLevelMap(r, c) || !info.cells[r][c].playable)
        return 0;
    const InitCandyInfo& p = info.initCandies[r][c];
    const bool matchable = p.id == InitCandyId::Color || p.id == InitCandyId::Horizontal ||
                           p.id == InitCandyId::Vertical || p.id == InitCandyId::Bomb || p.id == InitCandyId::Timebomb;
    // A matchable piece stored with colour 0 also counts as not fixed.
    return matchable ? p.color : 0;
}

// Fixed pieces must not start the level with a match (three in a line or a square of four): it
// would resolve before the player moves, and a tutorial's cells would be gone.
void checkNoFixedMatch(const LevelInfo& info)
{
    for (int r = 0; r < kLevelMapRows; ++r) {
        for (int c = 0; c < kLevelMapCols; ++c) {
            const int k = fixedColour(info, r, c);
            // Without this, three cells lacking a fixed colour would compare equal and look like a
            // match.
            if (k == 0)
                continue;
            // Looking right and down is enough, since every line has a first cell. A run of four
            // is reported twice, from its first and second cells.
            EXPECT_FALSE(fixedColour(info, r, c + 1) == k && fixedColour(info, r, c + 2) == k) << "row at " << r << "," << c;
            EXPECT_FALSE(fixedColour(info, r + 1, c) == k && fixedColour(info, r + 2, c) == k) << "column at " << r << "," << c;
            // Here (r, c) is the top left corner, so each square is found once.
            EXPECT_FALSE(fixedColour(info, r, c + 1) == k && fixedColour(info, r + 1, c) == k &&
                         fixedColour(info, r + 1, c + 1) == k)
                << "square at " << r << "," << c;
        }
    }
}

// Checks one level on its own and adds what it shows to `seen`, which the caller compares with the
// full game after the last level. Most checks do not stop the level, so one run lists all its
// faults.
void checkLevel(const Loaded& loaded, Coverage& seen)
{
    SCOPED_TRACE(loaded.file);
    const Level& level = *loaded.level;
    // Leaves only this function; the remaining levels are still checked.
    ASSERT_GE(level.boardCount, 1);
    EXPECT_GT(level.moveCount, 0);
    EXPECT_GT(level.scores[0], 0);
    // The three star scores must rise strictly, so equal neighbours fail too.
    EXPECT_LT(level.scores[0], level.scores[1]);
    EXPECT_LT(level.scores[1], level.scores[2]);
    EXPECT_GE(level.colorCount, 3) << "matches need three colours at least";
    EXPECT_GE(level.targetCount, 1);
    EXPECT_TRUE(level.hasGenColor(level.friendColor)) << "the friend charges from a level colour";
    // Strictly below: a friend unlocked at 50 may first appear on map level 51.
    EXPECT_LT(gFriendLevels[level.friendIndex], loaded.reachedAt) << "the friend is not unlocked yet";

    // Windows: within the largest board and the map (the parser refuses others); consecutive
    // sections touch so the play can move on.
    for (int i = 0; i + 1 < level.boards.count; ++i)
        EXPECT_TRUE(level.boards[i].intersectWith(level.boards[i + 1])) << "section " << i;
    if (level.boards.count >= 3)
        seen.chained = true;
    // The largest rows and columns must both come from the same level.
    seen.largest = seen.largest || (level.getBoardMaxRows() == kBoardMaxRows && level.getBoardMaxCols() == kBoardMaxCols);

    checkNoFixedMatch(level);

    // Goals: reachable and within the moves.
    double movesNeeded = 0;
    for (int i = 0; i < level.targetCount; ++i) {
        const LevelTarget& goal = level.targets[i];
        seen.goals.insert(goal.target);
        // An endless supply passes whatever the goal asks for, while a counted one must cover it
        // in full.
        EXPECT_GE(supplyOf(level, goal.target), goal.remaining) << "goal " << goal.target << " cannot be met";
        // Goals are added up as if played one after another, which errs towards needing more
        // moves.
        movesNeeded += goal.remaining / perMove(goal.target);
    }
    // With 30 red pieces and 4 drops the sum is 10 + 12, so the level needs at least 22 moves.
    EXPECT_LE(movesNeeded, level.moveCount) << "too few moves for the goals";

    // Cells.
    std::map<int, int> portalIns, portalOuts;
    // Features are noted only from playable cells inside a window; one placed elsewhere does not
    // count as shown.
    forBoardCells(level, [&](int r, int c) {
        const CellInfo& cell = level.cells[r][c];
        const InitCandyInfo& piece = level.initCandies[r][c];
        seen.pieceCodes.insert(piece.id);
        seen.gravities.insert(cell.gravity);
        if (piece.bottom)
            seen.bottoms.insert(piece.bottom);
        if (cell.conveyer)
            seen.belts.insert(cell.conveyer);
        // Walls are bits, 1 for the top and 2 for the left, so a value of 3 sets both flags.
        seen.topWall = seen.topWall || (cell.walls & 1);
        seen.leftWall = seen.leftWall || (cell.walls & 2);
        // Shown and hidden exits are kept apart, because the set must contain both.
        seen.dropExit = seen.dropExit || (cell.dropExit && !cell.hideDropExit);
        seen.hiddenDropExit = seen.hiddenDropExit || (cell.dropExit && cell.hideDropExit);
        seen.generator = seen.generator || cell.getGenKindCount() > 0;
        seen.ground = seen.ground || cell.ground > 0;
        seen.frozen = seen.frozen || piece.frozen > 0;
        seen.sticky = seen.sticky || piece.sticky > 0;
        seen.tied = seen.tied || piece.tied > 0;
        seen.shutter = seen.shutter || piece.shutter > 0;
        // Both maps are keyed by portal id and compared after the walk, since an entrance may be
        // visited before or after its exit.
        if (cell.portalIn)
            ++portalIns[cell.portalIn];
        if (cell.portalOut)
            ++portalOuts[cell.portalOut];
        EXPECT_LE(piece.color, CandyColor::Count);
        if (piece.id == InitCandyId::Timebomb) {
            EXPECT_GE(piece.value, 1) << "a timebomb needs turns";
        }
        if (piece.id == InitCandyId::MagicHat) {
            // The hat's extra is a goal number, so it goes through the same supply rule as the
            // level's own goals.
            EXPECT_GE(piece.extra, TargetId::Red);
            EXPECT_GT(supplyOf(level, piece.extra), 0) << "the hat at " << r << "," << c << " collects nothing";
        }
        // These values mark the top left quarter of a two-by-two piece; the other quarters need no
        // check of their own.
        const bool master = piece.id == InitCandyId::MagicHat ||
                            (piece.id == InitCandyId::PearPlatter && piece.value == 1) ||
                            (piece.id == InitCandyId::Dropbaker && (piece.value == 1 || piece.value == 5));
        if (master) {
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
                // The window test comes first and guards the index into the cells, as the
                // neighbour may lie off the map.
                EXPECT_TRUE(insideSomeBoard(level, r + dr, c + dc) && level.cells[r + dr][c + dc].playable)
                    << "a two-by-two piece at " << r << "," << c << " sticks out";
            }
        }
    });
    // Needs its own walk, because forBoardCells() skips cells that are not playable.
    for (int r = 0; r < kLevelMapRows; ++r)
        for (int c = 0; c < kLevelMapCols; ++c)
            seen.passThrough = seen.passThrough || (insideSomeBoard(level, r, c) && level.cells[r][c].passThrough);
    // Equal numbers of ids, together with an exit for each entrance, also rule out an exit without
    // an entrance.
    EXPECT_EQ(portalIns.size(), portalOuts.size());
    for (const auto& [id, n] : portalIns)
        EXPECT_EQ(portalOuts.count(id), 1u) << "portal " << id << " has no exit";
    seen.portals = seen.portals || !portalIns.empty();
    for (const auto& loop : level.conveyerLists)
        for (const pro::IntVec2& at : loop)
            EXPECT_TRUE(insideSomeBoard(level, at.x, at.y)) << "belt cell outside the boards";
    for (const TutorialInfo& step : level.tutorials)
        for (const pro::IntVec2& at : step.cells)
            EXPECT_TRUE(insideSomeBoard(level, at.x, at.y) && level.cells[at.x][at.y].playable)
                << "tutorial cell " << at.x << "," << at.y;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    // Loading the whole set is slow work to repeat, so both tests share one load and must not
    // change the levels.
    static void SetUpTestSuite()
    {
        gMap.clear();
        gChallenge.clear();
        // A failed list gives -1, which leaves the map empty without an error here.
        const int count = levelCountOfList();
        for (int i = 1; i <= count; ++i) {
            // What the loader logs is collected and dropped, so it does not clutter the test
            // output.
            std::vector<std::string> logged;
            gMap.push_back({"level/" + std::to_string(i) + ".txt", i, load(i, false, logged)});
        }
        // Pages 0 to 9, positions 1 to 9: level P x 8 + p.
        for (int i = 1; i <= 9 * 8 + 9; ++i) {
            std::vector<std::string> logged;
            // The last position of a page is the same level as the first of the next: 0 x 8 + 9
            // and 1 x 8 + 1 are both level 9, so 81 files cover all pages. The friend check takes
            // 30 as the level reached.
            gChallenge.push_back({"level2/" + std::to_string(i) + ".txt", 30, load(i, true, logged)});
        }
    }
    static void TearDownTestSuite()
    {
        // The lists are global, so the levels are freed here and not at program exit.
        gMap.clear();
        gChallenge.clear();
    }
};

} // namespace

TEST_F(ShippedLevelsTest, EveryFileParsesAndIsWinnable)
{
    // Also catches an unreadable list, which would otherwise let the loops below pass over
    // nothing.
    ASSERT_GE(gMap.size(), 300u) << "levels.txt lists the map levels";
    Coverage seen;
    for (const auto* set : {&gMap, &gChallenge}) {
        for (const Loaded& loaded : *set) {
            // checkLevel() dereferences the level, so a refused file ends the test here.
            ASSERT_TRUE(loaded.level) << loaded.file << " is refused";
            checkLevel(loaded, seen);
        }
    }
    // Runs through every number from Red up to Count, so a newly added goal fails until some level
    // uses it.
    for (int goal = TargetId::Red; goal < TargetId::Count; ++goal)
        EXPECT_EQ(seen.goals.count(goal), 1u) << "no level has goal " << goal;
    for (int code = 0; code <= InitCandyId::Last; ++code)
        EXPECT_EQ(seen.pieceCodes.count(code), 1u) << "no level has piece code " << code;
    EXPECT_EQ(seen.pieceCodes.count(InitCandyId::Empty), 1u);
    // Equality works both ways: a missing direction fails, and so does a value outside these four.
    EXPECT_EQ(seen.gravities, (std::set<int>{1, 2, 4, 8}));
    EXPECT_EQ(seen.bottoms, (std::set<int>{1, 2, 3, 4}));
    // Six different belt codes cannot be reached with the four straight directions alone.
    EXPECT_GE(seen.belts.size(), 6u) << "straight belts and corners";
    EXPECT_TRUE(seen.topWall && seen.leftWall);
    EXPECT_TRUE(seen.portals && seen.passThrough);
    EXPECT_TRUE(seen.dropExit && seen.hiddenDropExit);
    EXPECT_TRUE(seen.generator && seen.ground);
    EXPECT_TRUE(seen.frozen && seen.sticky && seen.tied && seen.shutter);
    EXPECT_TRUE(seen.chained) << "a level chaining several sections";
    EXPECT_TRUE(seen.largest) << "a board of 10 by 9";
}

TEST_F(ShippedLevelsTest, TheLevelsTheRulesSingleOut)
{
    // Guards the fixed indexes below, the highest of which is 299 for level 300.
    ASSERT_GE(gMap.size(), 300u);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(gMap[n - 1].level->hasTutorial(0)) << "the first levels teach: level " << n;
    // Index 20 is level 21, as the list starts at level 1.
    EXPECT_TRUE(gMap[20].level->hasTutorial(0)) << "level 21 gives its double planes through a tutorial step";
    // Each of these must be marked as a bonus level and also have loaded.
    for (int n : {8, 21, 61, 101, 141, 181, 221, 261})
        EXPECT_TRUE(Level::isBonusLevel(n) && gMap[n - 1].level) << n;
    // Friend unlocks at 5, 50, 100 and 300; boosters at 6, 11, 16 and 21; challenge from 30.
    for (int n : {5, 50, 100, 300, 6, 11, 16, 21, 30})
        EXPECT_TRUE(gMap[n - 1].level) << n;
    // Tutorials come on the map only, and never on a replayed board.
    for (const Loaded& loaded : gChallenge)
        EXPECT_FALSE(loaded.level->hasTutorial(0)) << loaded.file;
}
