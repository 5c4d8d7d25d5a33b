/*
 * Exercises the Level model without a running game: stars, moves, goals, piece drawing, help,
 * friend charge and reporting. makeLevel turns a few parameters into JSON and a loaded Level; a
 * case then drives it by calls or by writing its public fields, and compares fields, values
 * gathered by listener slots, log lines or calls recorded by the simulated host. Random draws are
 * repeated many times and checked against the set of outcomes allowed. The bonus flag, clock, log
 * sink, host backend and quest list outlive a single test, so whatever a case changes there has to
 * be put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "LevelTestSupport.h"
#include "common/LevelManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "host/desktop/SimulatedHost.h"
#include "model/AchievementManager.h"
#include "model/GameState.h"
#include "platform/FirebaseAnalyticsHelper.h"

namespace {

// A level from text: colours as a mask, goals as "target,count" pairs, extra members spliced in.
std::unique_ptr<Level> makeLevel(int colorMask, std::vector<std::pair<int, int>> goals, const std::string& extra = "",
                                 int moves = 20)
{
    // Pads the goals to two entries so the file has a full targets array even when a test names
    // fewer. A {0,0} entry does not count as a goal: with one real goal of 12, get_remainTargets()
    // gives "12", and with none it gives "".
    while (goals.size() < 2)
        goals.push_back({0, 0});
    std::string text = "{\"movecount\":" + std::to_string(moves) + ",\"color\":" + std::to_string(colorMask) +
                       ",\"scores\":[100,200,300],\"targets\":[";
    for (size_t i = 0; i < goals.size(); ++i)
        text += (i ? "," : "") + std::string("{\"target\":") + std::to_string(goals[i].first) +
                ",\"count\":" + std::to_string(goals[i].second) + "}";
    text += "],\"boards\":[{\"rows\":9,\"cols\":9}]" + (extra.empty() ? "" : "," + extra) + "}";
    auto level = std::make_unique<Level>();
    // An EXPECT does not stop the test, so the level is returned even when loading failed, and
    // later checks would then run on a refused level. Index 3 is what the analytics payloads
    // further down expect.
    EXPECT_TRUE(level->initWithText(3, text, "level/3.txt"));
    return level;
}

// Gives each test the same random seed, the same fixed time and the bonus phase switched off, and
// collects log lines in a vector that starts empty.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::srand(20261227u);
        GameState::_isBonusTime = false;
        eng::Clock::setFixedTime(1800000000);
        // The sink captures this fixture by pointer, so TearDown must remove it before the fixture
        // is destroyed; a later log line would otherwise write into a dead vector.
        eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        eng::Log::setSink(nullptr);
        eng::Clock::useSystemTime();
        GameState::_isBonusTime = false;
    }
    std::vector<std::string> logged;
};

} // namespace

TEST_F(LevelTest, StarsByScore)
{
    auto level = makeLevel(15, {{1, 5}});
    // The thresholds from makeLevel are 100, 200 and 300, and reaching one exactly is enough: 99
    // earns no star, 100 earns one. Scores past the last threshold stay at three.
    const std::vector<std::pair<int, int>> table = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (const auto& [score, stars] : table) {
        level->score = score;
        EXPECT_EQ(level->getStar(), stars) << score;
    }
    // Starts at a value no score here takes, so a listener that was never called shows up as -1.
    // Writing score directly above skips the listener; addScore is the path that reports.
    int told = -1;
    level->score = 0;
    level->onScoreChanged = [&](int s) { told = s; };
    level->addScore(150);
    EXPECT_EQ(told, 150);
    EXPECT_EQ(level->getStar(), 1);
}

TEST_F(LevelTest, MovesCountDownAndBack)
{
    auto level = makeLevel(15, {{1, 5}}, "", 3);
    std::vector<int> told;
    level->onRemainChanged = [&](int r) { told.push_back(r); };
    // Asking for five moves with three left spends three, and the return value is the number
    // really spent, which useMove also counts.
    EXPECT_EQ(level->decRemainMove(5), 3);
    EXPECT_EQ(level->remain, 0);
    EXPECT_EQ(level->useMove, 3);
    level->onNewTurn(); // nothing left to spend
    EXPECT_EQ(level->remain, 0);
    EXPECT_EQ(level->useMove, 3);
    level->incRemainMove(5);
    level->incRemainMove(0);
    level->incRemainMove(-2);
    level->onNewTurn();
    EXPECT_EQ(level->remain, 4);
    EXPECT_EQ(level->useMove, 4);
    // Only real changes are reported: 0 from the clamped spend, 5 from the refill, 4 from the last
    // turn. The turn at zero and the refills of 0 and -2 stay silent.
    EXPECT_EQ(told, (std::vector<int>{0, 5, 4}));
    level->reset();
    EXPECT_EQ(level->remain, 3);
    EXPECT_FALSE(level->onRemainChanged) << "a reset empties the view's listener slots";
}

TEST_F(LevelTest, GoalsClaimInOrder)
{
    // A red striped piece fits both goals, so this pair shows which goal gets it. Two red lines
    // fill goal 0, the third goes to goal 1, and the blue line finishes goal 1 because that goal
    // ignores colour.
    auto level = makeLevel(15, {{TargetId::Red, 2}, {TargetId::Line, 2}});
    const CandyKind redLine{CandyType::Horizontal, CandyColor::Red, 0, 0};
    std::vector<std::pair<int, int>> told;
    level->onTargetChanged = [&](int i, int left) { told.push_back({i, left}); };
    EXPECT_EQ(level->getAcceptableTarget(redLine, true), 0);
    level->onCandyAcquired(redLine);
    level->onCandyAcquired(redLine);
    EXPECT_EQ(level->getAcceptableTarget(redLine, true), 1) << "goal 0 is full, goal 1 takes it next";
    level->onCandyAcquired(redLine);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 1}}));
    EXPECT_FALSE(level->isSuccess());
    level->onCandyAcquired(CandyKind{CandyType::Vertical, CandyColor::Blue, 0, 0});
    EXPECT_TRUE(level->isSuccess());

    // Claims come off the unreserved count only.
    level->reset();
    // Two reservations use up goal 0's unreserved count while its remaining count stays at 2. With
    // the flag false the search goes by unreserved and moves on to goal 1; with true it goes by
    // remaining and still finds goal 0.
    EXPECT_TRUE(level->curTargets[0].reserve(redLine));
    EXPECT_TRUE(level->curTargets[0].reserve(redLine));
    EXPECT_EQ(level->getAcceptableTarget(redLine, false), 1);
    EXPECT_EQ(level->getAcceptableTarget(redLine, true), 0);
    EXPECT_EQ(level->getAcceptableTarget(CandyKind{CandyType::Color, CandyColor::Blue, 0, 0}, true), -1);

    // A goal already met never grows again; one still open does.
    level->curTargets[0].remaining = 0;
    level->addTarget(CandyKind{CandyType::Color, CandyColor::Red, 0, 0}, 3);
    EXPECT_EQ(level->curTargets[0].remaining, 0);
    // The red line matches both goals, but goal 0 is met, so the three extra pieces go to goal 1:
    // 2 + 3 = 5, in the remaining and the unreserved count alike.
    level->addTarget(redLine, 3);
    EXPECT_EQ(level->curTargets[1].remaining, 5);
    EXPECT_EQ(level->curTargets[1].unreserved, 5);

    auto pairs = makeLevel(15, {{TargetId::LineBomb, 1}});
    // Uses the two-piece overload: a bomb combined with a line counts once for the pair goal,
    // which neither piece stands for alone.
    pairs->onCandyAcquired(CandyKind{CandyType::Bomb, 1, 0, 0}, CandyKind{CandyType::Vertical, 2, 0, 0});
    EXPECT_TRUE(pairs->isSuccess());
    EXPECT_TRUE(makeLevel(15, {})->isSuccess()) << "a level without goals";
}

TEST_F(LevelTest, DropBudgetLimitsReleasedDrops)
{
    auto level = makeLevel(15, {{TargetId::Drop, 3}});
    EXPECT_EQ(level->specialQueue.count, 3);
    EXPECT_EQ(level->dropBudget, 1);
    // A draw may pass the queue by even when the budget allows a Drop, so 200 draws are made to be
    // practically sure that one appears. The count then shows the budget holding back the rest.
    auto dropsIn = [&](int draws) {
        int drops = 0;
        for (int i = 0; i < draws; ++i)
            drops += level->generateNewCandy(false, 0, 0).type == CandyType::Drop;
        return drops;
    };
    EXPECT_EQ(dropsIn(200), 1) << "one Drop until it is collected";
    EXPECT_EQ(level->dropBudget, 0);
    level->onCandyAcquired(CandyKind{CandyType::Drop, 0, 0, 0});
    EXPECT_EQ(level->dropBudget, 1);
    EXPECT_EQ(dropsIn(200), 1);
    // Two of the three queued Drops have been released, one per budget unit, which leaves 3 - 2 =
    // 1.
    EXPECT_EQ(level->specialQueue.count, 1);

    // A Drop placed at the start takes its queue entry and stops the spawners until collected.
    auto placed = makeLevel(15, {{TargetId::Drop, 2}}, R"("layout":[0,4,10])");
    // A layout entry is a triple of row, column and value, so this asks for the cell that the
    // layout fills. Reading the cell is what takes the queue entry (2 to 1) and the budget (1 to
    // 0), so getInitCandyKind changes the level and should run once per cell.
    const CandyKind start = placed->getInitCandyKind({0, 4}, 0, 0);
    EXPECT_EQ(start.type, CandyType::Drop);
    EXPECT_EQ(placed->specialQueue.count, 1);
    EXPECT_EQ(placed->dropBudget, 0);
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(placed->generateNewCandy(false, 0, 0).type, CandyType::Drop);

    // A baker of two drops takes two entries.
    auto baker = makeLevel(15, {{TargetId::Drop, 3}}, R"("layout":[2,2,83886098])"); // id 18, value 5
    EXPECT_EQ(baker->getInitCandyKind({2, 2}, 0, 0).type, CandyType::Dropbaker);
    // The queue goes from 3 to 1. The budget held only 1, yet it ends at 0 and not at -1.
    EXPECT_EQ(baker->specialQueue.count, 1);
    EXPECT_EQ(baker->dropBudget, 0);
}

TEST_F(LevelTest, NewPieceRulesInOrder)
{
    // The queue comes first, even on a level without colours.
    auto colourless = makeLevel(0, {{TargetId::Drop, 50}});
    // Without colours a draw that misses the queue yields an empty piece, so the types seen are
    // just None and Drop. Refilling the budget each round keeps Drops possible, and a goal of 50
    // cannot run out in 30 draws.
    std::set<int> types;
    for (int i = 0; i < 30; ++i) {
        types.insert(colourless->generateNewCandy(false, 0, 0).type);
        colourless->dropBudget = 1;
    }
    EXPECT_EQ(types, (std::set<int>{CandyType::None, CandyType::Drop}));
    // noQueue skips it.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(colourless->generateNewCandy(true, 0, 0), CandyKind{});

    // The bonus phase draws any of the six colours; otherwise only level colours, avoiding two.
    auto level = makeLevel(1 | 2 | 4, {{TargetId::Red, 5}});
    // The mask 1 | 2 | 4 allows colours 1 to 3, and with red avoided 2 and 3 remain. The 300 draws
    // make it practically certain that both turn up.
    std::set<int> colours;
    for (int i = 0; i < 300; ++i) {
        const CandyKind k = level->generateNewCandy(false, CandyColor::Red, 0);
        EXPECT_EQ(k.type, CandyType::Color);
        colours.insert(k.color);
    }
    EXPECT_EQ(colours, (std::set<int>{2, 3}));
    // From here neither the mask nor the avoided colour matters, so red and the colours missing
    // from the mask appear as well.
    GameState::_isBonusTime = true;
    colours.clear();
    for (int i = 0; i < 300; ++i)
        colours.insert(level->generateNewCandy(false, CandyColor::Red, 0).color);
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LevelTest, ColourDrawsEndOnEveryInput)
{
    auto one = makeLevel(1, {});
    EXPECT_EQ(one->generateNewColor(CandyColor::Red, 0), CandyColor::Red) << "the only colour, though excluded";
    auto two = makeLevel(1 | 2, {});
    const CandyColorValue c = two->generateNewColor(CandyColor::Red, CandyColor::Yellow);
    EXPECT_TRUE(c == CandyColor::Red || c == CandyColor::Yellow);
    auto none = makeLevel(0, {});
    // With no level colours there is nothing to draw from, and the result is the lowest colour
    // number not avoided: 3 when 1 and 2 are avoided, and 2 in the next check, where only 1 is.
    EXPECT_EQ(none->generateNewColor(CandyColor::Red, CandyColor::Yellow), CandyColor::Green);
    EXPECT_EQ(none->getInitCandyKind({0, 0}, CandyColor::Red, 0), (CandyKind{CandyType::Color, CandyColor::Yellow, 0, 0}));
    // A colour whose weight fell to 0 is drawn around while others remain.
    auto weighted = makeLevel(1 | 2 | 4, {});
    // Weights are indexed from zero, so entry 1 belongs to yellow. With yellow at 0 and green
    // avoided, red is the one colour left.
    weighted->curColorWeights[1] = 0;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(weighted->generateNewColor(CandyColor::Green, 0), CandyColor::Red);
}

TEST_F(LevelTest, StartingPieces)
{
    auto level = makeLevel(1 | 2 | 4 | 8, {},
                           R"("layout":[0,0,0,0,1,1025,0,2,16,0,3,167772183,0,4,255],"layout2":[0,3,4])");
    // Cell (0, 0) holds layout value 0, which leaves the colour to the draw. Four level colours
    // minus the two avoided leave yellow and green.
    for (int i = 0; i < 100; ++i) {
        const CandyKind k = level->getInitCandyKind({0, 0}, CandyColor::Red, CandyColor::Blue);
        EXPECT_EQ(k.type, CandyType::Color);
        EXPECT_TRUE(k.color == CandyColor::Yellow || k.color == CandyColor::Green) << k.color;
    }
    EXPECT_EQ(level->getInitCandyKind({0, 1}, 4, 0), (CandyKind{CandyType::Color, CandyColor::Blue, 0, 0}))
        << "a fixed colour stays";
    EXPECT_EQ(level->getInitCandyKind({0, 2}, 0, 0).type, CandyType::Timebomb);
    // Two layouts meet here: 167772183 is 10 * 16777216 + 23, giving the 10, while the 4 comes
    // from the layout2 entry for the same cell.
    EXPECT_EQ(level->getInitCandyKind({0, 3}, 0, 0), (CandyKind{CandyType::MagicHat, 0, 10, 4}));
    EXPECT_EQ(level->getInitCandyKind({0, 4}, 0, 0), CandyKind{});
    EXPECT_EQ(level->getInitCandyKind({40, 0}, 0, 0), CandyKind{}) << "outside the map";
    // Full help: one draw without exclusions, so the avoided colours come back.
    level->difficulty = 100;
    std::set<int> colours;
    for (int i = 0; i < 200; ++i)
        colours.insert(level->getInitCandyKind({0, 0}, CandyColor::Red, CandyColor::Blue).color);
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(LevelTest, AdjustDifficulty)
{
    auto level = makeLevel(1 | 2 | 4, {{TargetId::Red, 10}});
    level->adjustDifficulty(60);
    // From 100 each, the goal colour red rises by half to 150 and the others drop to a quarter,
    // 25.
    EXPECT_EQ(std::vector<int>(level->curColorWeights, level->curColorWeights + 3), (std::vector<int>{150, 25, 25}));
    EXPECT_EQ(level->difficulty, 60);
    // Applied again: 225 and 6, and no colour below a tenth of the strongest.
    level->adjustDifficulty(60);
    // The second round works on the already changed weights: 150 becomes 225 and 25 becomes 6,
    // which the floor of 225 / 10 lifts to 22.
    EXPECT_EQ(std::vector<int>(level->curColorWeights, level->curColorWeights + 3), (std::vector<int>{225, 22, 22}));
    level->reset();
    EXPECT_EQ(level->curColorWeights[0], 100) << "a reset restores the file's weights";
    EXPECT_EQ(level->difficulty, 60) << "the help survives retries";

    // Without a colour goal half the colours (rounded down) are favoured at random.
    auto four = makeLevel(15, {{TargetId::Bomb, 2}});
    four->adjustDifficulty(60);
    // Which two colours are favoured varies, so the weights are compared as a multiset, without
    // regard to position.
    std::multiset<int> weights(four->curColorWeights, four->curColorWeights + 4);
    EXPECT_EQ(weights, (std::multiset<int>{25, 25, 150, 150}));
    // A weak help draws f from 3a to 4a.
    auto weak = makeLevel(1 | 2, {{TargetId::Red, 10}});
    weak->adjustDifficulty(1);
    // The strength is drawn at random within its range, so the results are checked as ranges: red
    // gains slightly and yellow loses slightly.
    EXPECT_GE(weak->curColorWeights[0], 102);
    EXPECT_LE(weak->curColorWeights[0], 103);
    EXPECT_GE(weak->curColorWeights[1], 95);
    EXPECT_LE(weak->curColorWeights[1], 96);
}

TEST_F(LevelTest, LevelNumbers)
{
    for (int n : {8, 21, 61, 101, 141})
        EXPECT_TRUE(Level::isBonusLevel(n)) << n;
    for (int n : {1, 20, 22, 41, 60, 100})
        EXPECT_FALSE(Level::isBonusLevel(n)) << n;
    for (int n : {2, 4, 6, 8})
        EXPECT_TRUE(Level::isChallengeBonusLevel(n));
    // Challenge bonus levels are the even numbers from 2 to 8; zero and negative even numbers must
    // not slip through.
    for (int n : {0, 1, 3, 9, -2})
        EXPECT_FALSE(Level::isChallengeBonusLevel(n));
    EXPECT_EQ(Level::getChallengeIndex(1), 1);
    EXPECT_EQ(Level::getChallengeIndex(8), 8);
    // Challenge numbers repeat in blocks of eight counted from 1: 9 starts the second block as 1,
    // 16 ends it as 8, and 81 follows ten full blocks.
    EXPECT_EQ(Level::getChallengeIndex(9), 1);
    EXPECT_EQ(Level::getChallengeIndex(16), 8);
    EXPECT_EQ(Level::getChallengeIndex(81), 1);
}

TEST_F(LevelTest, FriendCharge)
{
    auto level = makeLevel(15, {}, R"("friend":3)");
    EXPECT_EQ(level->realFriendIndex, 3);
    EXPECT_EQ(level->friendCandyType, CandyType::Bomb);
    EXPECT_EQ(level->friendColor, CandyColor::Blue);
    EXPECT_EQ(level->friendChargeNeeded, 15);
    std::vector<int> told;
    level->onFriendChargeChanged = [&](int c) { told.push_back(c); };
    // The daily quests count the same pieces: one quest of red plain pieces.
    AchievementManager& quests = *AchievementManager::getInstance();
    // The quest manager is shared by the whole process, so its tasks are copied here and put back
    // below. The checks between are EXPECTs, which do not leave the test early and skip the
    // restore.
    const pro::List<AchievementTask> savedTasks = quests.tasks;
    quests.tasks.clear();
    AchievementTask red;
    red.id = 1;
    red.count = 5;
    quests.tasks.add(red);
    level->onCandyDestroy(CandyKind{CandyType::Color, CandyColor::Blue, 0, 0});
    level->onCandyDestroy(CandyKind{CandyType::Color, CandyColor::Red, 0, 0});
    // Charging goes by colour and not by type: the blue bomb counts like the blue plain piece,
    // which makes 2, while the red piece charges nothing and advances the quest instead.
    level->onCandyDestroy(CandyKind{CandyType::Bomb, CandyColor::Blue, 0, 0});
    GameState::_isBonusTime = true;
    level->onCandyDestroy(CandyKind{CandyType::Color, CandyColor::Blue, 0, 0});
    level->onCandyDestroy(CandyKind{CandyType::Color, CandyColor::Red, 0, 0});
    EXPECT_EQ(level->friendCharge, 2) << "the bonus phase charges nothing";
    EXPECT_EQ(quests.tasks[0].progress, 1) << "and counts for no quest";
    quests.tasks = savedTasks;
    level->setRealFriendIndex(1);
    EXPECT_EQ(level->friendColor, CandyColor::Red);
    EXPECT_EQ(level->friendCharge, 2) << "choosing a friend keeps the charge";
    level->setRealFriendIndex(7);
    EXPECT_EQ(level->realFriendIndex, 1) << "no friend 7";
    level->resetFriendCandyCount();
    // Each charged piece and the final reset are reported; changing the friend is not, since the
    // charge stays as it was.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 0}));
}

TEST_F(LevelTest, AnalyticsCounters)
{
    auto level = makeLevel(15, {{TargetId::Red, 12}, {TargetId::Nut, 4}});
    EXPECT_EQ(level->get_remainTargets(), "12,4");
    level->set_remainTarget(1, 2);
    EXPECT_EQ(level->get_remainTargets(), "12,2");
    for (int t : {1, 3, 3, 4, 8, 0, 9, 10})
        level->set_Booster(t);
    // Booster numbers 1 to 3 fill the first string and 4 to 8 the second, one slot per number. The
    // two 3s give the 2 at the end, and 0, 9 and 10 are dropped.
    EXPECT_EQ(level->get_startBooster(), "1,0,2");
    EXPECT_EQ(level->get_levelBooster(), "1,0,0,0,1");
    for (CandyTypeValue t : {2, 3, 4, 8, 7, 7, 1, 26})
        level->set_specialElem(t);
    GameState::_isBonusTime = true;
    level->set_specialElem(CandyType::Bomb);
    // Nine pieces were reported, one of them in the bonus phase; six end up in the generated
    // counts and none in the active ones.
    EXPECT_EQ(level->get_generateElems(), "2,1,1,2,0");
    EXPECT_EQ(level->get_activeElems(), "0,0,0,0,0");
    EXPECT_EQ(makeLevel(15, {})->get_remainTargets(), "");

    // Play time counts only the spans in the foreground.
    level->set_time(1800000030, true);
    level->set_time(1800000090, false);
    level->set_time(1800000100, true);
    EXPECT_EQ(level->playSeconds, 40);
}

TEST_F(LevelTest, AnalyticsReachTheHost)
{
    eng::Director::getInstance()->reset();
    SimulatedHost& host = SimulatedHost::getInstance();
    host.reset();
    // The simulated host must be installed before the level reports anything, or its calls would
    // not be recorded for the comparison below.
    host.install();
    auto level = makeLevel(15, {{TargetId::Red, 12}});
    level->addScore(4000);
    level->onNewTurn();
    level->set_Booster(2);
    eng::Clock::setFixedTime(1800000095);
    level->Level_Up();
    level->failed = true;
    level->Level_end();
    level->failed = false;
    level->Level_end();
    // The expected payloads come from the same helper as the real ones, so this test pins the
    // values, the host method and the order of calls, but not the payload format.
    const std::string up = FirebaseAnalyticsHelper::levelUpPayload(3, 95, 4000, 0, 19, 1, "0,1,0", "0,0,0,0,0",
                                                                   "0,0,0,0,0", "0,0,0,0,0");
    const std::string end = FirebaseAnalyticsHelper::levelEndPayload(3, 190, 4000, 0, "12", "0,1,0", "0,0,0,0,0",
                                                                     "0,0,0,0,0", "0,0,0,0,0");
    const std::string quit = FirebaseAnalyticsHelper::levelEndPayload(3, 285, 4000, 0, "12", "0,1,0", "0,0,0,0,0",
                                                                      "0,0,0,0,0", "0,0,0,0,0");
    // The failed flag picks the method for Level_end: logLevelEnd while it is set, logLevelQuit
    // once it is cleared.
    EXPECT_EQ(host.getCalls(), (std::vector<std::string>{"GAHelper.logLevelUp(\"" + up + "\")",
                                                         "GAHelper.logLevelEnd(\"" + end + "\")",
                                                         "GAHelper.logLevelQuit(\"" + quit + "\")"}));
    // Challenge levels report nothing.
    host.clearCalls();
    level->isChallenge = true;
    level->Level_Up();
    level->Level_end();
    EXPECT_TRUE(host.getCalls().empty());
    // Detaches the host before its record is cleared, so that later tests do not keep sending
    // calls to it.
    HostCall::setBackend(nullptr);
    host.reset();
    eng::Director::getInstance()->reset();
}

TEST_F(LevelTest, UnreadableFilesAreRefusedNamingFileAndField)
{
    Level level;
    // Scores and targets are well formed here, so the map entry is the sole reason for refusal.
    // Column 52 breaks the limit of 40, and the message gives field, index and cell.
    EXPECT_FALSE(level.initWithText(7, R"({"targets":[{},{}],"scores":[1,2,3],"map":[0,52,1]})", "level/7.txt"));
    // Has to be an ASSERT, because the next line reads logged[0], which does not exist if nothing
    // was logged.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "level file level/7.txt: map[0]: cell (0, 52) is outside the 40 by 40 map");
    // A cut-off object, a complete object followed by a second one, and empty text. Only the start
    // of the message is compared, leaving the parser's own wording open.
    for (const char* text : {"{\"targets\":", "{\"targets\":[{},{}],\"scores\":[1,2,3]} {}", ""}) {
        EXPECT_FALSE(level.initWithText(7, text, "level/7.txt"));
        EXPECT_EQ(logged.back().rfind("level file level/7.txt: not JSON", 0), 0u) << logged.back();
    }
    // The refused level is left empty and safe to use.
    EXPECT_EQ(level.targetCount, 0);
    EXPECT_EQ(level.boardCount, 0);
    EXPECT_EQ(level.remain, 0);
    EXPECT_EQ(level.generateNewCandy(false, 0, 0), CandyKind{});

    EXPECT_FALSE(level.initChallenge(9999));
    EXPECT_EQ(logged.back(), "level file level2/9999.txt: cannot be read");
    // The challenge mark is set even when loading fails, and the same object can be loaded again:
    // a normal init clears the mark.
    EXPECT_TRUE(level.isChallenge);
    rapidjson::Value entry;
    EXPECT_TRUE(level.init(1, entry));
    EXPECT_FALSE(level.isChallenge);
    EXPECT_EQ(level.getIndex(), 1);
    EXPECT_TRUE(level.initChallenge(9));
    EXPECT_EQ(level.getChallengeIndex(), 1);
}

TEST_F(LevelTest, DestroyedThroughTheLevelInterface)
{
    struct Factory : pro::ILevelFactory {
        pro::ILevel* createLevel() override { return new Level(); }
    };
    // The factory is a temporary that is gone after this statement; the level it made belongs to
    // the unique_ptr and does not depend on it.
    std::unique_ptr<pro::ILevel> level(Factory().createLevel());
    rapidjson::Value entry;
    ASSERT_TRUE(level->init(2, entry));
    // This restarts the level through the interface and keeps its index, whereas level.reset()
    // with a dot below deletes the object.
    level->reset();
    EXPECT_EQ(level->getIndex(), 2);
    level.reset(); // the sanitizer run checks the delete through the base
}
