// Match resolution: the groups a move registered and the whole-board search, scores and combo
// sounds, the special a match makes, every combination of two specials, conversions, and the
// observer that traces hits and conversions.

#include <set>

#include "board/BoardFixture.h"
#include "board/BoardObserver.h"
#include "board/CandyList.h"
#include "board/SoundLog.h"
#include "board/pieces/RainbowCandySprite.h"

namespace {

using D = pro::Direction;
using F = CandyFunction;

// The main pieces of the board that are of this type.
int countOfType(const Board& board, int type)
{
    int n = 0;
    for (int r = 0; r < board.info.rows; ++r)
        for (int c = 0; c < board.info.cols; ++c)
            n += board.candies[r][c] && board.candies[r][c]->kind.type == type ? 1 : 0;
    return n;
}

struct Hit {
    pro::IntVec2 pos;
    int type, color;
    ExplosionReason reason;
    int score;
    float delay;
};

struct Made {
    pro::IntVec2 pos;
    int type;
    ConvertType convert;
    int score;
};

class TraceObserver : public BoardObserver {
public:
    void onCandyHit(const CandySprite& piece, int, ExplosionReason reason, int score, float delay) override
    {
        hits.push_back({piece.pos, piece.kind.type, piece.kind.color, reason, score, delay});
    }
    void onCandyConverted(const CandySprite& special, ConvertType type, int score) override
    {
        made.push_back({special.pos, special.kind.type, type, score});
    }
    std::vector<Hit> hits;
    std::vector<Made> made;
};

} // namespace

// A swap (by the player) played to its end: the slide, then the step that explodes its groups.
class ResolveFixture : public BoardFixture {
protected:
    int swapAndResolve(pro::IntVec2 at, pro::TDirection dir)
    {
        pro::IntVec2 other;
        const int result = board->canSwapCandies(at, dir, &other, true, true, nullptr);
        if (result > 0) {
            board->playSwapAnimation(piece(at.x, at.y), other, nullptr);
            run(0.15f);
        }
        sounds.clear();
        scoreBefore = level->score;
        board->explodeCandies();
        return result;
    }

    boardtest::SoundLog sounds;
    int scoreBefore = 0;
};

TEST_F(ResolveFixture, GroupsScoreWithTheComboAndTheSpecialMemberScoresMore)
{
    // The player's line of five, the first group of the turn: the moved piece becomes the
    // rainbow with 810 + 800, every other member 810.
    build({"r r g r r", "b y r y b"});
    EXPECT_EQ(swapAndResolve({1, 2}, D::UP), 5);
    EXPECT_EQ(level->score - scoreBefore, 1610 + 4 * 810);
    EXPECT_EQ(layer->turnScore, 1610 + 4 * 810);
    EXPECT_EQ(layer->comboCount, 1);
    EXPECT_EQ(sounds.played().front(), 50);
    ASSERT_TRUE(piece(0, 2));
    EXPECT_EQ(piece(0, 2)->kind.type, CandyType::Rainbow);
    EXPECT_TRUE(piece(0, 2)->reserved); // the first delayed hit that reaches it only takes the claim
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({". . W . .", "b y g y b"}));

    // The third group of a cascade scores 830 a member; the sound rises with it, up to 57.
    struct Case {
        int combosBefore;
        int memberScore, sound;
        bool booster;
    };
    const Case cases[] = {{2, 830, 52, false}, {6, 870, 56, false}, {10, 910, 57, false}, {0, 810, 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combosBefore);
        build({"g r r r"});
        layer->comboCount = c.combosBefore;
        layer->boosterRunning = c.booster;
        sounds.clear();
        EXPECT_TRUE(board->explodeCandies());
        EXPECT_EQ(level->score, 3 * c.memberScore);
        // While a booster runs the members still score, but not for the turn.
        EXPECT_EQ(layer->turnScore, c.booster ? 0 : 3 * c.memberScore);
        EXPECT_EQ(sounds.played().front(), c.sound);
        runUntilQuiet();
        EXPECT_EQ(mainRows(), boardtest::rows({"g . . ."}));
    }
}

TEST_F(ResolveFixture, MatchAMoveCompletesExplodesBeforeTheSpecialItFires)
{
    build({"r r X", "g b r"});
    EXPECT_EQ(swapAndResolve({0, 2}, D::DOWN), 3);
    EXPECT_EQ(layer->comboCount, 2);
    EXPECT_EQ(level->score - scoreBefore, 3 * 810 + 820); // the bomb's group came second
    EXPECT_EQ(sounds.played().front(), 50);
    EXPECT_EQ(sounds.count(51), 1);
    EXPECT_EQ(board->pendingLists.count, 0);
    runUntilQuiet();
}

TEST_F(ResolveFixture, SearchClaimsTheLargestMatchFirstAndMakesItsSpecialAtRandom)
{
    // Two crossing lines of three: the corner (a bomb, 5) is claimed first, its members are
    // reserved and neither line explodes again.
    build({"r g b", "r b g", "r r r"});
    EXPECT_TRUE(board->explodeCandies());
    EXPECT_EQ(layer->comboCount, 1);
    EXPECT_EQ(level->score, 4 * 810 + 1210);
    EXPECT_EQ(countOfType(*board, CandyType::Bomb), 1);
    for (CandySprite* p : {piece(0, 0), piece(1, 0), piece(2, 0), piece(2, 1), piece(2, 2)})
        if (p && p->kind.type == CandyType::Bomb) {
            EXPECT_TRUE(p->reserved);
        }
    runUntilQuiet();
    EXPECT_FALSE(board->explodeCandies()); // nothing else forms
    EXPECT_EQ(countOfType(*board, CandyType::Color), 4);

    // A square found by the search puts its plane on any of its members.
    std::set<std::pair<int, int>> planes;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        build({"r r g", "r r b"});
        std::srand(seed);
        EXPECT_TRUE(board->explodeCandies());
        runUntilQuiet();
        EXPECT_EQ(countOfType(*board, CandyType::Plane), 1);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                if (piece(r, c))
                    planes.insert({r, c});
    }
    EXPECT_GT(planes.size(), 1u);
}

TEST_F(ResolveFixture, SearchWaitsForFallsAndLeavesNoClaimBehind)
{
    build({"r r r", "g b y"});
    piece(1, 1)->state = CandyState::Moving;
    EXPECT_FALSE(board->explodeCandies());
    EXPECT_EQ(piece(0, 0)->state, CandyState::OnBoard);
    piece(1, 1)->state = CandyState::OnBoard;
    // A claim left by an earlier pass does not hold the search back.
    piece(0, 1)->reserved = true;
    EXPECT_TRUE(board->explodeCandies());
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({". . .", "g b y"}));
}

TEST_F(ResolveFixture, ReservedMemberOnlyLosesItsClaim)
{
    build({"r g"});
    CandySprite* red = piece(0, 0);
    red->reserved = true;
    board->explodeCandy(red, CandyList::generateUid(), ExplosionReason::Match, ConvertType::None, nullptr,
                        810, false);
    EXPECT_FALSE(red->reserved);
    EXPECT_EQ(red->state, CandyState::OnBoard);
    EXPECT_EQ(level->score, 0);
    red->state = CandyState::Moving; // only pieces at rest are touched
    board->explodeCandy(red, CandyList::generateUid(), ExplosionReason::Match, ConvertType::None, nullptr,
                        810, false);
    EXPECT_EQ(red->state, CandyState::Moving);
    red->state = CandyState::OnBoard;
    runUntilQuiet();
    EXPECT_EQ(piece(0, 0), red);
}

// Every pair of specials, swapped by the player: the piece that fires, the function it carries,
// what becomes of the other, the score and the sound of the group.
TEST_F(ResolveFixture, CombinationsOfTwoSpecials)
{
    struct Case {
        const char* mover;
        const char* partner;
        pro::TDirection dir;
        int code;
        bool carrierIsMover;
        CandyFunction function;
        bool otherStays; // a rainbow's coloured partner is left for its blast
    };
    const Case cases[] = {
        {"r", "W", D::RIGHT, 4, false, F::Normal, true},
        {"Tr3", "W", D::RIGHT, 4, false, F::Normal, true},
        {"W", "b", D::RIGHT, 20, true, F::Normal, true},
        {"F", "F", D::RIGHT, 6, true, F::BigPlane, false},
        {"F", "V", D::RIGHT, 7, true, F::Vertical, false},
        {"F", "H", D::RIGHT, 7, true, F::Horizontal, false},
        {"V", "F", D::RIGHT, 11, false, F::Vertical, false},
        {"H", "F", D::DOWN, 11, false, F::Horizontal, false},
        {"F", "X", D::RIGHT, 8, true, F::Bomb, false},
        {"X", "F", D::RIGHT, 16, false, F::Bomb, false},
        {"F", "W", D::RIGHT, 9, false, F::Plane, false},
        {"W", "F", D::RIGHT, 21, true, F::Plane, false},
        {"V", "W", D::RIGHT, 14, false, F::Horizontal, false},
        {"W", "H", D::DOWN, 22, true, F::Horizontal, false},
        {"X", "W", D::RIGHT, 19, false, F::Bomb, false},
        {"W", "X", D::RIGHT, 23, true, F::Bomb, false},
        {"V", "H", D::RIGHT, 12, true, F::Cross, false},
        {"H", "H", D::DOWN, 12, true, F::Cross, false},
        {"H", "X", D::RIGHT, 13, true, F::BombLinearH, false},
        {"H", "X", D::DOWN, 13, true, F::BombLinearV, false},
        {"X", "V", D::RIGHT, 17, true, F::BombLinearH, false},
        {"X", "V", D::UP, 17, true, F::BombLinearV, false},
        {"X", "X", D::RIGHT, 18, true, F::BigBomb, false},
        {"W", "W", D::DOWN, 24, true, F::BigRainbow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mover << " + " << c.partner << " (code " << c.code << ")");
        // The mover in the middle of an empty board, the partner next to it.
        const pro::IntVec2 at{2, 2};
        const pro::IntVec2 step = pro::directionStep(c.dir);
        std::vector<std::string> rows(5, ". . . . .");
        auto place = [&rows](pro::IntVec2 p, const char* code) {
            auto tokens = boardtest::tokensOf(rows[p.x]);
            tokens[p.y] = code;
            std::string line;
            for (const std::string& t : tokens)
                line += (line.empty() ? "" : " ") + t;
            rows[p.x] = line;
        };
        place(at, c.mover);
        place(at + step, c.partner);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText(rows, {}, text, error)) << error;
        buildFromText(text);
        CandySprite* mover = piece(at.x, at.y);
        CandySprite* partner = piece(at.x + step.x, at.y + step.y);
        const CandyColorValue partnerColor = partner->kind.color, moverColor = mover->kind.color;
        EXPECT_EQ(swapAndResolve(at, c.dir), 10);
        CandySprite* carrier = c.carrierIsMover ? mover : partner;
        CandySprite* other = c.carrierIsMover ? partner : mover;
        EXPECT_EQ(carrier->state, CandyState::Destroying) << "the carrier fires";
        EXPECT_EQ(static_cast<int>(carrier->function), static_cast<int>(c.function));
        if (c.otherStays) {
            EXPECT_EQ(static_cast<RainbowCandySprite*>(carrier)->targetColor,
                      c.carrierIsMover ? partnerColor : moverColor);
            EXPECT_TRUE(other->getParent());
        } else {
            EXPECT_EQ(other->getParent(), nullptr) << "the partner is taken at once";
        }
        EXPECT_EQ(level->score - scoreBefore, 810);
        ASSERT_FALSE(sounds.played().empty());
        EXPECT_EQ(sounds.played().front(), 50);
        EXPECT_EQ(board->pendingLists.count, 0);
        runUntilQuiet();
    }
}

TEST_F(ResolveFixture, ConversionChecksTheTypeFirstAndMarksBonusSpecials)
{
    build({"r g", "b y"});
    CandySprite* red = piece(0, 0);
    for (ConvertType bad : {ConvertType::None, static_cast<ConvertType>(7), static_cast<ConvertType>(-1)}) {
        EXPECT_EQ(board->convertCandy({0, 0}, bad, 100, false), nullptr);
        EXPECT_EQ(piece(0, 0), red) << "a bad type takes nothing away";
        EXPECT_EQ(level->score, 0);
    }
    CandySprite* bonus = board->convertCandy({0, 1}, ConvertType::Bomb, 32000, false);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->kind.value, kBonusPieceValue);
    EXPECT_EQ(level->score, 3200);
    EXPECT_EQ(bonus->state, CandyState::Appearing);
    CandySprite* bubble = board->convertCandy({1, 0}, ConvertType::Bubble, 1, true);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->kind.type, CandyType::Bubble);
    EXPECT_EQ(level->score, 3201);
    run(0.25f);
    EXPECT_EQ(bonus->state, CandyState::OnBoard);
    runUntilQuiet();
    EXPECT_EQ(mainRows(), boardtest::rows({"r X4096", "U y"}));
}

TEST_F(ResolveFixture, ObserverTracesEveryHitAndEverySpecialMade)
{
    build({"r r g r", "b y r y"});
    TraceObserver trace;
    layer->observer = &trace;
    EXPECT_EQ(swapAndResolve({1, 2}, D::UP), 4);
    ASSERT_EQ(trace.made.size(), 1u);
    EXPECT_EQ(trace.made[0].pos, (pro::IntVec2{0, 2}));
    EXPECT_EQ(trace.made[0].type, CandyType::Vertical);
    EXPECT_EQ(trace.made[0].convert, ConvertType::Vertical);
    EXPECT_EQ(trace.made[0].score, 0);
    runUntilQuiet();
    ASSERT_EQ(trace.hits.size(), 4u);
    int total = 0;
    for (const Hit& hit : trace.hits) {
        EXPECT_EQ(hit.type, CandyType::Color);
        EXPECT_EQ(hit.color, CandyColor::Red);
        EXPECT_EQ(hit.reason, ExplosionReason::Match);
        EXPECT_GE(hit.delay, 0.f);
        total += hit.score;
    }
    EXPECT_EQ(trace.hits[0].pos, (pro::IntVec2{0, 2})); // the centre first
    EXPECT_EQ(trace.hits[0].score, 1210);
    EXPECT_EQ(total, level->score);
    layer->observer = nullptr;
}

// A cascade played to its end: a match, the fall it leaves, the match the fall lines up, then
// rest. New pieces come from generators of drops, which never match, so every step is known.
TEST_F(ResolveFixture, CascadeResolvesToQuietWithItsExactScore)
{
    boardtest::LevelOptions options;
    options.generators = "[0,0,0,1,10, 0,1,0,1,10, 0,2,0,1,10, 0,3,0,1,10]";
    build({"g y b y", "r b y g", "b g y b", "b y g y", "b r r g"}, options);
    sounds.clear();
    resolve();
    // The column of blues at 810 a piece, then the row of reds the fall lines up at 820.
    EXPECT_EQ(level->score, 3 * 810 + 3 * 820);
    EXPECT_EQ(layer->turnScore, 3 * 810 + 3 * 820);
    EXPECT_EQ(layer->comboCount, 2);
    EXPECT_EQ(sounds.count(50), 1);
    EXPECT_EQ(sounds.count(51), 1);
    EXPECT_EQ(sounds.count(52), 0);
    EXPECT_EQ(mainRows(), boardtest::rows({"D D D y", "D y b g", "D b y b", "D g y y", "g y g g"}));
    EXPECT_EQ(board->pendingLists.count, 0);
}
