// Bonus time: the specials left go off five at a time, the moves left fly to plain pieces as
// streaks (fifty at most per step) and turn them into specials, the bonus ends once their coins
// have landed, a board without plain pieces waits for the skip, and the skip pays for what was
// left.

#include <algorithm>

#include "PlayRecorder.h"
#include "board/BoardFixture.h"
#include "engine/render/MotionStreak.h"
#include "model/GameData.h"

namespace {

using boardtest::LevelOptions;
using playtest::PlayEvent;

// A level without goals is won at its first quiet frame.
LevelOptions wonWith(int moves)
{
    LevelOptions o;
    o.moves = moves;
    return o;
}

std::vector<std::string> fullBoard(const char* cell)
{
    std::string row;
    for (int c = 0; c < kBoardMaxCols; ++c)
        row += std::string(c ? " " : "") + cell;
    return std::vector<std::string>(kBoardMaxRows - 1, row);
}

class BonusTime : public BoardFixture {
protected:
    void TearDown() override
    {
        if (layer)
            layer->observer = nullptr;
        BoardFixture::TearDown();
    }
    // Builds the board, starts play and runs to the first frame of bonus time.
    void startBonus(const std::vector<std::string>& rows, const LevelOptions& options)
    {
        build(rows, options);
        // Not the player's top level, unless a test says so.
        level->index = GameData::getInstance()->topLevel + 1;
        layer->observer = &recorder;
        play();
        for (int i = 0; i < 120 && host.bonusStarts == 0; ++i)
            step();
        ASSERT_EQ(host.bonusStarts, 1);
        ASSERT_TRUE(GameState::_isBonusTime);
    }
    int streaks() const
    {
        int n = 0;
        for (const auto& child : host.overlay->getChildren())
            n += dynamic_cast<eng::MotionStreak*>(child.get()) ? 1 : 0;
        return n;
    }
    int specialsOnBoard()
    {
        int n = 0;
        for (const char* code : {"V", "H", "X", "F", "W"})
            n += boardtest::countOf(mainRows(), code);
        return n;
    }
    playtest::PlayRecorder recorder;
};

} // namespace

TEST_F(BonusTime, SpecialsGoOffFiveAtATimeAQuarterSecondApart)
{
    // Seven bombs apart from each other on plain pieces, no move left.
    startBonus({"X r g y X g r", "g y r g b y g", "y X b y r X b", "b g y r g y r", "X r g X y r X"}, wonWith(0));
    step();
    int scheduled = 0;
    forEachPiece([&scheduled](CandySprite* p) {
        scheduled += p->kind.type == CandyType::Bomb && p->state == CandyState::Destroying ? 1 : 0;
    });
    EXPECT_EQ(scheduled, 5);
    const long start = playtest::PlayRecorder::now();
    run(0.3f);
    auto bonusHits = [this] {
        std::vector<PlayEvent> out;
        for (const PlayEvent& e : recorder.of(PlayEvent::Kind::Hit))
            if (e.reason == static_cast<int>(ExplosionReason::Booster) && e.score == 2400)
                out.push_back(e);
        return out;
    };
    ASSERT_EQ(bonusHits().size(), 1u);
    EXPECT_NEAR(static_cast<double>(bonusHits()[0].frame - start), 14.0, 1.0) << "the first a quarter of a second on";
    runUntilQuiet();
    EXPECT_EQ(specialsOnBoard(), 0) << "the other two go at the next step";
    EXPECT_EQ(host.bonusEnds, 1);
    EXPECT_FALSE(GameState::_isBonusTime);
}

TEST_F(BonusTime, EndsOnlyOnceEveryBonusCoinHasLanded)
{
    // The bombs' coins fly to the character for most of a second after they go off: the win
    // shows the bonus coins when the bonus ends, so none may land after it.
    startBonus({"X r g y X g r", "g y r g b y g", "y X b y r X b", "b g y r g y r", "X r g X y r X"},
               wonWith(0));
    for (int i = 0; i < 20 * 60 && host.bonusEnds == 0; ++i)
        step();
    ASSERT_EQ(host.bonusEnds, 1);
    const int landed = host.coins;
    EXPECT_GE(landed, 7);
    EXPECT_EQ(layer->pendingAnimations, 0);
    run(2.f);
    EXPECT_EQ(host.coins, landed) << "a coin landed after the bonus ended";
    runUntilQuiet();
}

TEST_F(BonusTime, EachMoveLeftFliesToAPlainPieceAndMakesASpecial)
{
    startBonus(fullBoard("?"), wonWith(7));
    EXPECT_EQ(level->bonusMoves, 7);
    std::vector<int> left;
    for (int i = 0; i < 50; ++i) {
        step();
        left.push_back(level->remain);
    }
    // One move taken off every 0.1 s from the first quiet frame on.
    EXPECT_EQ(left[0], 6);
    for (int n = 5; n >= 0; --n) {
        const auto first = std::find(left.begin(), left.end(), n) - left.begin();
        EXPECT_NEAR(static_cast<double>(first), 6.0 * (6 - n), 1.0) << n << " left";
    }
    EXPECT_EQ(streaks(), 7);
    run(0.4f);
    const auto made = recorder.of(PlayEvent::Kind::Make);
    ASSERT_EQ(made.size(), 7u);
    for (const PlayEvent& e : made)
        EXPECT_EQ(e.score, 32000);
    runUntilQuiet(60.f);
    EXPECT_EQ(host.bonusEnds, 1);
    EXPECT_EQ(level->remain, 0);
}

TEST_F(BonusTime, FiftyMovesAtMostPerStep)
{
    startBonus(fullBoard("?"), wonWith(60));
    run(5.5f); // 50 launches 0.1 s apart and their flights
    EXPECT_EQ(level->remain, 10);
    runUntilQuiet(120.f);
    EXPECT_EQ(level->remain, 0);
    EXPECT_EQ(host.bonusEnds, 1);
}

TEST_F(BonusTime, WithoutPlainPiecesItWaitsForTheSkip)
{
    startBonus({"B B B", "B B B"}, wonWith(3));
    int held = 0;
    for (int i = 0; i < 180; ++i) {
        step();
        held += board->busyCount > 0 ? 1 : 0;
    }
    EXPECT_GE(held, 170) << "a step every 0.6 s that launches nothing holds the board";
    EXPECT_EQ(level->remain, 3);
    EXPECT_EQ(host.bonusEnds, 0);
    layer->endBonusTime(true);
    EXPECT_EQ(host.bonusEnds, 1);
    EXPECT_FALSE(GameState::_isBonusTime);
    runUntilQuiet();
}

TEST_F(BonusTime, SkipPaysForTheMovesAndSpecialsLeft)
{
    struct Case {
        bool challenge;
        int coinFactor;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.challenge ? "challenge" : "map level");
        recorder.events.clear();
        host.bonusStarts = host.bonusEnds = 0;
        build({"V r g y", "g y r g", "y X b y", "b g y r"}, wonWith(3));
        level->index = GameData::getInstance()->topLevel + 1;
        level->isChallenge = c.challenge;
        layer->observer = &recorder;
        play();
        // The banner closes at once: bonus time starts in the frame of the win, before its first
        // step.
        for (int i = 0; i < 120 && host.bonusStarts == 0; ++i)
            step();
        ASSERT_EQ(host.bonusStarts, 1);
        EXPECT_EQ(level->bonusCoins, c.challenge ? 30 : 0);
        const int score = level->score, coins = level->bonusCoins;
        layer->endBonusTime(true);
        const int b = (level->score - score) / 4900;
        EXPECT_EQ((level->score - score) % 4900, 0);
        EXPECT_GE(b, 3 + 2 + 1);
        EXPECT_LE(b, 3 + 2 + 3);
        EXPECT_EQ(level->bonusCoins - coins, c.coinFactor * b);
        EXPECT_EQ(host.bonusEnds, 1);
        run(1.f);
        EXPECT_EQ(level->remain, 3) << "no bonus step after the skip";
        runUntilQuiet();
    }
}
