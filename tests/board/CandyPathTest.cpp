// Movement scripts: how steps merge, how long each part plays, the landing bounce.

#include "board/BoardFixture.h"
#include "board/CandyPath.h"
#include "engine/actions/Actions.h"

namespace {

// Builds one step with plain int arguments, narrowing direction and distance to the 16-bit fields.
// Kinds that need neither leave them at 0.
CandyPath::STEP step(StepKind kind, int direction = 0, int distance = 0, float delay = 0.f)
{
    CandyPath::STEP s;
    s.kind = kind;
    s.direction = static_cast<int16_t>(direction);
    s.distance = static_cast<int16_t>(distance);
    s.delay = delay;
    return s;
}

// Directions are bit flags: kDown | kRight is one diagonal direction.
constexpr int kDown = pro::Direction::DOWN;
constexpr int kRight = pro::Direction::RIGHT;

} // namespace

// A new step can merge only with the last one kept. Delays add their seconds and moves in the same
// direction add their distance, while a repeated Appear or hole is dropped.
TEST(CandyPath, StepsOfOneKindMerge)
{
    struct Case {
        const char* name;
        std::vector<CandyPath::STEP> steps;
        int count;          // steps kept
        int lastDistance;   // of the last step
        float lastDelay;
    };
    const Case cases[] = {
        {"delays add up", {step(StepKind::Delay, 0, 0, 0.1f), step(StepKind::Delay, 0, 0, 0.2f)}, 1, 0, 0.3f},
        {"three falls in one direction are one",
         {step(StepKind::Move, kDown, 1), step(StepKind::Move, kDown, 1), step(StepKind::Move, kDown, 1)}, 1, 3, 0.f},
        {"a turn starts a new move", {step(StepKind::Move, kDown, 2), step(StepKind::Move, kRight, 1)}, 2, 1, 0.f},
        {"a diagonal is its own direction",
         {step(StepKind::Move, kDown, 1), step(StepKind::Move, kDown | kRight, 1)}, 2, 1, 0.f},
        {"a second appearance adds nothing", {step(StepKind::Appear), step(StepKind::Appear)}, 1, 0, 0.f},
        {"nor a second hole of one kind", {step(StepKind::HoleIn), step(StepKind::HoleIn), step(StepKind::HoleOut)}, 2, 0, 0.f},
        {"moves do not merge across a delay",
         {step(StepKind::Move, kDown, 1), step(StepKind::Delay, 0, 0, 0.1f), step(StepKind::Move, kDown, 1)}, 3, 1, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandyPath path;
        for (const auto& s : c.steps)
            path.addStep(s);
        // Stops here on a wrong count, because the next lines use it as an index.
        ASSERT_EQ(path.steps.count, c.count);
        EXPECT_EQ(path.steps[c.count - 1].distance, c.lastDistance);
        EXPECT_NEAR(path.steps[c.count - 1].delay, c.lastDelay, 1e-6f);
    }
}

// A straight move lasts 0.09 s times the square root of its distance, so four cells take 0.09 x 2
// = 0.18 s. A diagonal cell takes 1.3 times as long, 0.117 s. Appear adds no time of its own, and
// the two portal halves together last 0.09 s.
TEST(CandyPath, PartsLastByDistanceAndKind)
{
    struct Case {
        const char* name;
        std::vector<CandyPath::STEP> steps;
        float seconds;
    };
    const Case cases[] = {
        {"one cell", {step(StepKind::Move, kDown, 1)}, 0.09f},
        {"three cells", {step(StepKind::Move, kDown, 3)}, 0.09f * std::sqrt(3.f)},
        {"one cell diagonally", {step(StepKind::Move, kDown | kRight, 1)}, 0.117f},
        {"an entry: wait, then the move shows and fades in on the way",
         {step(StepKind::Delay, 0, 0, 0.18f), step(StepKind::Appear), step(StepKind::Move, kDown, 4)}, 0.18f + 0.18f},
        {"through a portal", {step(StepKind::HoleIn, pro::Direction::UP), step(StepKind::HoleOut, pro::Direction::UP)},
         0.09f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandyPath path;
        for (const auto& s : c.steps)
            path.addStep(s);
        std::vector<eng::FiniteTimeAction*> actions;
        // The durations come from the steps alone, so no piece is passed.
        path.makeAction(actions, nullptr);
        // A sequence lasts as long as its parts together, which gives the total to compare.
        eng::RefPtr<eng::FiniteTimeAction> sequence(eng::Sequence::create(actions));
        EXPECT_NEAR(sequence->getDuration(), c.seconds, 1e-5f);
    }
}

TEST_F(BoardFixture, LandingBouncesWithTheFlowUnlessThePieceMovesOnAtOnce)
{
    struct Case {
        const char* name;
        std::vector<const char*> board;
        // Here x is the row and y the column, unlike the bounce, which is in screen axes with y
        // pointing up. Moving from {0, 0} to {1, 0} is therefore a fall, and its bounce is {0,
        // -1}.
        pro::IntVec2 from, to;
        eng::Vec2 bounce; // direction of the bounce on screen
        bool movesOn;
    };
    const Case cases[] = {
        {"falling down bounces down", {"g", "."}, {0, 0}, {1, 0}, {0, -1}, false},
        {"fed from the left bounces right", {"g+fl .+fl"}, {0, 0}, {0, 1}, {1, 0}, false},
        {"fed from below bounces up", {".+fd", "g+fd"}, {1, 0}, {0, 0}, {0, 1}, false},
        {"fed from the right bounces left", {".+fr g+fr"}, {0, 1}, {0, 0}, {-1, 0}, false},
        {"moving on within 0.05 s", {"g", "."}, {0, 0}, {1, 0}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText({c.board.begin(), c.board.end()}, {}, text, error)) << error;
        buildFromText(text);
        CandySprite* p = piece(c.from.x, c.from.y);
        ASSERT_TRUE(p);
        // The target is only queued here; startMoving sets the piece going.
        ASSERT_TRUE(p->addNextMovePos(c.to.x, c.to.y, true, 0));
        p->startMoving();
        int frames = 0;
        // The cap of 60 steps turns a piece that never lands into a failed check instead of an
        // endless loop.
        while (p->state == CandyState::Moving && frames++ < 60)
            step();
        EXPECT_EQ(p->state, CandyState::OnBoard);
        const eng::Vec2 centre = layer->getCellCenter(c.to);
        EXPECT_NEAR(p->getPositionX(), centre.x, 0.01f);
        EXPECT_NEAR(p->getPositionY(), centre.y, 0.01f);
        // Setting the state by hand imitates a piece that leaves again before the bounce is due,
        // so the offset must stay near zero.
        if (c.movesOn)
            p->state = CandyState::Moving;
        // At 60 frames a second 0.05 s is 3 frames and 0.08 s is 4.8, hence 5.
        step(3 + 5); // the bounce starts 0.05 s after landing and is out after 0.08 s more
        const eng::Vec2 offset = p->getPosition() - centre;
        // The bounce reaches 8% of the cell height, sideways too. The tolerance is a quarter of
        // that, enough to tell a bounce from none and one direction from another.
        const float a = 0.08f * layer->cellSize.height;
        EXPECT_NEAR(offset.x, c.bounce.x * a, a * 0.25f);
        EXPECT_NEAR(offset.y, c.bounce.y * a, a * 0.25f);
        // Takes back the forced Moving state before waiting for the board to become quiet.
        p->state = CandyState::OnBoard;
        runUntilQuiet();
        // The extra time lets the bounce finish, after which the piece must be exactly on its cell
        // again.
        run(0.1f);
        EXPECT_NEAR(p->getPositionX(), centre.x, 0.01f);
        EXPECT_NEAR(p->getPositionY(), centre.y, 0.01f);
    }
}
