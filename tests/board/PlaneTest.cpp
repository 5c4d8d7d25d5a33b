// The plane: the priority each goal gives a cell (as the single-precision sums the choice
// compares with its thresholds), the choice with targets in flight, a board with nothing to aim
// at, the flights of double and big planes, the strike's payload and the flying picture.

#include <initializer_list>
#include <set>

#include "board/BlastRecorder.h"
#include "board/BoardFixture.h"
#include "board/CandyList.h"
#include "board/pieces/DropbakerCandySprite.h"
#include "board/pieces/PlaneCandySprite.h"
#include "engine/render/Sprite.h"

namespace {

using R = ExplosionReason;

// Adds up in single precision, in order, as the target search does.
float sum(std::initializer_list<float> terms)
{
    float total = 0.f;
    for (float t : terms)
        total += t;
    return total;
}

} // namespace

class PlaneFixture : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        PlaneCandySprite::resetTargetsInFlight();
    }
    void TearDown() override
    {
        PlaneCandySprite::resetTargetsInFlight();
        BoardFixture::TearDown();
    }

    // The priorities the search left on each playable cell, row by row (-1 for the others).
    std::vector<std::vector<float>> priorities(bool spreadGrass)
    {
        PlaneCandySprite::findTarget(board, spreadGrass);
        std::vector<std::vector<float>> out;
        for (int r = 0; r < board->info.rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < board->info.cols; ++c)
                out.back().push_back(cell(r, c) && cell(r, c)->playable ? cell(r, c)->targetPriority : -1.f);
        }
        return out;
    }

    // The cells chosen over `tries` searches.
    std::set<std::pair<int, int>> chosen(int tries)
    {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < tries; ++i) {
            const Cell* target = PlaneCandySprite::findTarget(board, false);
            if (target)
                out.insert({target->row, target->col});
        }
        return out;
    }
};

TEST_F(PlaneFixture, GoalsGiveEachCellAPriorityOfExactSingleSums)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> goals;
        std::vector<const char*> rows;
        bool spreadGrass;
        std::vector<std::vector<float>> expected;
        std::vector<std::pair<int, int>> lit = {}; // lamps lit before the search
    };
    const float p1 = 0.1f;
    const Case cases[] = {
        {"colour: the piece, covered or not; obstacles and covers a little for any goal",
         {{TargetId::Red, 5}},
         {"r b r+i1 S1", "B1+s1 V A+t1 L"},
         false,
         {{1.f, 0.f, sum({1.f, p1, p1}), p1}, {sum({p1, p1}), 0.f, sum({p1, p1}), p1}}},
        {"grass without spreading: covered grass cells and carpets",
         {{TargetId::Grass, 5}},
         {"r+g b+gi1 K1 M y"},
         false,
         {{0.f, sum({0.9f, p1}), sum({1.9f, p1}), 0.f, 0.f}}},
        {"grass when the blast spreads it: every cell without, but harps",
         {{TargetId::Grass, 5}},
         {"r+g b+gi1 K1 M y"},
         true,
         {{0.f, p1, sum({1.9f, p1}), 0.f, 1.f}}},
        {"drops: covered drops, and the pieces below a drop",
         {{TargetId::Drop, 2}},
         {"D D+i1 .", "r g b", "S1 y y+s1"},
         false,
         {{0.f, 1.5f, 0.f}, {1.f, 1.f, 0.f}, {sum({1.f, p1}), 1.f, p1}}},
        {"marble and ground: two goals add up; ground counts where an envelope lies over the marble",
         {{TargetId::Marble, 5}, {TargetId::Ground, 2}},
         {"r+m1 r+m2 r+m1e1 r+m2e4", "g g g g+m1"},
         false,
         {{sum({0.9f + 0.1f, p1}), sum({0.9f + 0.2f, p1}), sum({0.9f + 0.1f, 0.9f + 0.1f}),
           sum({0.9f + 0.2f, 0.9f + 0.2f})},
          {0.f, 0.f, 0.f, sum({0.9f + 0.1f, 0.9f + 0.1f})}}},
        {"tied: each cover the goal takes",
         {{TargetId::Tied, 5}},
         {"r+t1 r+i2 r+t1i1"},
         false,
         {{sum({1.f, p1}), p1, sum({1.f, p1})}}},
        {"music aims at harps, lamps at unlit lamps (obstacles to music); a lit lamp is worth nothing",
         {{TargetId::Music, 3}, {TargetId::Lamp, 3}},
         {"M L L r"},
         false,
         {{sum({1.f, p1}), sum({p1, 1.f, p1}), 0.f, 0.f}},
         {{0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boardtest::LevelOptions options;
        options.goals = c.goals;
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.rows.begin(), c.rows.end()}, options, text, error)) << error;
        buildFromText(text);
        for (const auto& [row, col] : c.lit)
            piece(row, col)->kind.value = 1;
        EXPECT_EQ(priorities(c.spreadGrass), c.expected);
        runUntilQuiet();
    }
    // Why the sums must be exact: one covered goal piece reaches the 1.2 threshold, a marble of one
    // layer the 1.0 one, a carpet roll the top.
    EXPECT_GE(sum({1.f, p1, p1}), 1.2f);
    EXPECT_GE(0.9f + 0.1f, 1.f);
    EXPECT_GE(sum({1.9f, p1}), 2.f);
}

TEST_F(PlaneFixture, DropBakerIsAimedAtUntilEveryStepItHasLeftIsComing)
{
    build({"Z1 Z r", "Z Z g"}, boardtest::withGoal(TargetId::Drop, 2));
    const float p1 = 0.1f;
    EXPECT_EQ(priorities(false), (std::vector<std::vector<float>>{{1.3f, 1.3f, 0.f}, {1.3f, 1.3f, 0.f}}));
    // One hit on each of its cells: the first step runs, the three others are queued on the
    // master, and a plane aiming at any of its cells would only add to what is coming.
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
        piece(r, c)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    ASSERT_TRUE(static_cast<DropbakerCandySprite*>(piece(0, 0))->isDestroying());
    EXPECT_EQ(priorities(false), (std::vector<std::vector<float>>{{p1, p1, 0.f}, {p1, p1, 0.f}}));
    runUntilQuiet();
}

TEST_F(PlaneFixture, ChoiceTakesTheBestCellNotInFlightThenFallsBack)
{
    build({"r r+i1 b", "b g ."}, boardtest::withGoal(TargetId::Red, 5));
    // The covered red is the only one at 1.2.
    EXPECT_EQ(chosen(20), (std::set<std::pair<int, int>>{{0, 1}}));
    PlaneCandySprite::targetsInFlight.add({0, 1});
    EXPECT_EQ(chosen(20), (std::set<std::pair<int, int>>{{0, 0}}));
    PlaneCandySprite::targetsInFlight.add({0, 0});
    // No red left to aim at: any other cell, the empty one too.
    EXPECT_EQ(chosen(60), (std::set<std::pair<int, int>>{{0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    for (const pro::IntVec2& at : {pro::IntVec2{0, 2}, {1, 0}, {1, 1}, {1, 2}})
        PlaneCandySprite::targetsInFlight.add(at);
    // Every cell taken: any piece a plane can break, in flight or not, or an empty cell.
    EXPECT_EQ(chosen(80).size(), 6u);
    runUntilQuiet();
}

TEST_F(PlaneFixture, BoardWithNothingToAimAtStrikesWhereThePlaneTookOff)
{
    build({"D D", "D D"});
    for (const pro::IntVec2& at : {pro::IntVec2{0, 0}, {0, 1}, {1, 0}, {1, 1}})
        PlaneCandySprite::targetsInFlight.add(at);
    EXPECT_EQ(PlaneCandySprite::findTarget(board, false), nullptr);

    // A plane launched over (0,0), as a booster or a combination does, with a bomb on board.
    boardtest::BlastRecorder recorder;
    PlaneCandySprite::destroyPlane(0, 0, board, CandyFunction::Bomb, CandyList::generateUid(), R::Booster,
                                   false, false);
    recorder.take();
    run(0.6f); // off
    EXPECT_EQ(layer->pendingAnimations, 1);
    EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 5);
    runUntilQuiet();
    const std::vector<std::string> strike = recorder.take();
    ASSERT_GE(strike.size(), 3u);
    EXPECT_EQ(strike[0], "0,0 0.000 area");
    EXPECT_EQ(strike[1], "0,0 now bottom");
    EXPECT_EQ(strike[2], "0,0 now walls 15"); // the bomb goes off there
    EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 4);
    EXPECT_EQ(layer->pendingAnimations, 0);
}

TEST_F(PlaneFixture, TargetsOfALevelLeftMidFlightAreForgottenWhenTheNextStarts)
{
    build({"r F b"});
    piece(0, 1)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
    run(0.8f);
    EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 1);
    SpawnManager* pools = SpawnManager::getInstance();
    const int pooled = pools->pooledEffectCount(EffectType::PlaneFlying);
    build({"r g b"}); // the level is left with its plane in the air
    EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 0);
    EXPECT_EQ(pools->pooledEffectCount(EffectType::PlaneFlying), pooled + 1); // its picture is back
    runUntilQuiet();
}

TEST_F(PlaneFixture, DoublePlanesTakeDifferentGoalCellsAndBigPlanesLaunchThree)
{
    struct Case {
        CandyFunction function;
        bool doublePlanes;
        int planes;
    };
    const Case cases[] = {{CandyFunction::Normal, true, 2},
                          {CandyFunction::BigPlane, false, 3},
                          {CandyFunction::BigPlane, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.function) << " " << c.doublePlanes);
        build({"r y y y r", "y y F y y", "r y y y r"}, boardtest::withGoal(TargetId::Red, 4, "ry"));
        level->doublePlanes = c.doublePlanes;
        piece(1, 2)->function = c.function;
        piece(1, 2)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
        run(0.75f); // every plane is off, none has arrived
        EXPECT_EQ(layer->pendingAnimations, c.planes);
        EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, c.planes);
        runUntilQuiet();
        // Every red corner was hit, each by its own plane while another was free.
        EXPECT_EQ(level->curTargets[0].remaining, 4 - std::min(c.planes, 4));
        EXPECT_EQ(level->activeElems[static_cast<int>(FiredSpecial::Plane)], 1);
        EXPECT_EQ(PlaneCandySprite::targetsInFlight.count, 0);
    }
}

TEST_F(PlaneFixture, PlaneCarriesItsPayloadToTheTargetAndShowsIt)
{
    struct Case {
        CandyFunction payload;
        const char* picture; // without grass
        const char* grassPicture; // with
        const char* payloadHit; // the first thing the payload does at the target (1,0)
    };
    const Case cases[] = {
        {CandyFunction::Horizontal, "images/game/effect/plane_flying_line.png",
         "images/game/effect/plane_flying_linegrass.png", "1,0 now walls 10"},
        {CandyFunction::Vertical, "images/game/effect/plane_flying_line.png",
         "images/game/effect/plane_flying_linegrass.png", "1,0 now walls 5"},
        {CandyFunction::Bomb, "images/game/effect/plane_flying_bomb.png",
         "images/game/effect/plane_flying_bombgrass.png", "1,0 now walls 15"},
        {CandyFunction::Normal, "images/game/effect/plane_flying_normal.png",
         "images/game/effect/plane_flying_grass.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.payload));
        for (bool grass : {false, true}) {
            eng::Node* plane = PlaneCandySprite::prepareFlyingPlane(c.payload, grass);
            ASSERT_TRUE(plane);
            auto* body = dynamic_cast<eng::Sprite*>(plane->getChildByName("body"));
            ASSERT_TRUE(body);
            EXPECT_EQ(body->getDisplayName(), grass ? c.grassPicture : c.picture);
            SpawnManager::getInstance()->returnEffect(plane);
        }
        // The only goal piece sits at (1,0).
        build({"y y F y", "r y y y"}, boardtest::withGoal(TargetId::Red, 1, "ry"));
        boardtest::BlastRecorder recorder;
        piece(0, 2)->function = c.payload;
        piece(0, 2)->destroy(CandyList::generateUid(), R::Match, 0, false, R::Match);
        recorder.take();
        runUntilQuiet();
        const std::vector<std::string> strike = recorder.take();
        ASSERT_GE(strike.size(), 2u);
        EXPECT_EQ(strike[0], "1,0 0.000 area");
        EXPECT_EQ(strike[1], "1,0 now bottom");
        if (c.payloadHit) {
            ASSERT_GE(strike.size(), 3u);
            EXPECT_EQ(strike[2], c.payloadHit);
        } else {
            EXPECT_EQ(strike.size(), 2u);
        }
        EXPECT_EQ(level->curTargets[0].remaining, 0);
    }
}
