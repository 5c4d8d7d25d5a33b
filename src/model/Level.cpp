/*
 * Loads a level and does the bookkeeping of one attempt at it. Loading parses the file into the
 * level's fixed data, then reset makes the working copies: moves, goals, colour weights and
 * counters. During play the turn, score and goal calls change those copies and tell the views
 * through optional listeners, while new pieces are drawn from the weights and from the queue of
 * Drops that reset fills. reset also removes the goal, score and move listeners, so views must
 * register after it. The totals go to analytics when the attempt ends.
 */
#include "model/Level.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "common/Math.h"
#include "model/GameState.h"
#include "model/AchievementManager.h"
#include "platform/FirebaseAnalyticsHelper.h"

// The three tables share one index and must keep the same order: friend 0 makes a Horizontal, is
// charged by Yellow and needs 10.
const CandyTypeValue gFriendCandyTypes[kFriendCount] = {CandyType::Horizontal, CandyType::Plane, CandyType::Vertical,
                                                   CandyType::Bomb, CandyType::Rainbow};
const CandyColorValue gFriendCandyColors[kFriendCount] = {CandyColor::Yellow, CandyColor::Red, CandyColor::Green,
                                                     CandyColor::Blue, CandyColor::Purple};
const int gFriendChargeCounts[kFriendCount] = {10, 12, 12, 15, 18};

namespace {

// Redraws allowed before a colour draw settles for what it has: a level whose every colour is
// excluded must still get an answer.
constexpr int kMaxColorRedraws = 32;
// Six weights of this size still sum within an int for the weighted draw.
constexpr float kMaxColorWeight = 1.0e8f;

template <size_t N>
std::string joinCounts(const int (&values)[N], size_t count = N)
{
    std::string out;
    // The array's own length also bounds the loop, so a count that is too large cannot read past
    // the end.
    for (size_t i = 0; i < count && i < N; ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

} // namespace

Level::Level() = default;
Level::~Level() = default;

bool Level::init(int levelIndex, const rapidjson::Value& element)
{
    (void)element; // the level reads its own file
    isChallenge = false;
    // reset leaves winStreakStep alone, so loading clears it here and a retry through reset keeps
    // it.
    winStreakStep = 0;
    return load(levelIndex, "level/%d.txt");
}

bool Level::initChallenge(int levelIndex)
{
    winStreakStep = 0;
    const bool ok = load(levelIndex, "level2/%d.txt");
    isChallenge = true;
    return ok;
}

bool Level::load(int levelIndex, const char* pathFormat)
{
    char path[64];
    std::snprintf(path, sizeof path, pathFormat, levelIndex);
    // Set before the read, so index names the requested level even when the file cannot be read.
    // In that case nothing is parsed and reset does not run.
    index = levelIndex;
    const auto text = eng::FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        eng::log("level file %s: cannot be read", path);
        return false;
    }
    return initWithText(levelIndex, *text, path);
}

bool Level::initWithText(int levelIndex, const std::string& text, const std::string& file)
{
    index = levelIndex;
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    std::string error;
    bool ok = false;
    if (doc.HasParseError())
        error = "not JSON (error at offset " + std::to_string(doc.GetErrorOffset()) + ")";
    else
        ok = initWithJson(doc, error);
    if (!ok) {
        eng::log("level file %s: %s", file.c_str(), error.c_str());
        // A refused file leaves a level without goals, moves or boards.
        targetCount = 0;
        moveCount = 0;
        colorCount = 0;
        boards.clear();
        boardCount = 0;
        tutorials.clear();
        friendIndex = 0;
    }
    // These steps also run for a refused file, so the friend, the item flags and the counters
    // start afresh together with the emptied level. The friend comes after parsing because it
    // depends on friendIndex.
    setUpFriend();
    clearItemFlags();
    reset();
    return ok;
}

void Level::setUpFriend()
{
    setRealFriendIndex(friendIndex);
    friendCharge = 0;
    if (onFriendChargeChanged)
        onFriendChargeChanged(0);
}

void Level::reset()
{
    failed = false;
    remain = moveCount;
    bonusItems = bonusMoves = score = 0;
    for (int i = 0; i < CandyColor::Count; ++i)
        curColorWeights[i] = colorWeights[i];
    for (int i = 0; i < 2; ++i) {
        curTargets[i] = targets[i];
        // Both counts start equal: remaining is what is still to be collected, unreserved what is
        // not yet claimed. getAcceptableTarget can test either one.
        curTargets[i].unreserved = curTargets[i].remaining;
    }
    bonusCoins = continueCount = 0;
    // Listeners of an earlier attempt must not be called for this one. onFriendChargeChanged is
    // kept and is told about the zero charge below.
    onTargetChanged = nullptr;
    onScoreChanged = nullptr;
    onRemainChanged = nullptr;
    doublePlanes = hasGrassTarget = false;
    // One queued Drop may appear before any has been collected.
    dropBudget = 1;
    specialQueue.clear();
    for (int i = 0; i < targetCount; ++i) {
        if (targets[i].target == TargetId::Grass)
            hasGrassTarget = true;
        // The queue gets one entry per Drop of the goal, so a goal of 3 Drops queues three.
        if (targets[i].target == TargetId::Drop)
            for (int k = 0; k < targets[i].remaining; ++k)
                specialQueue.add(CandyType::Drop);
    }
    friendCharge = 0;
    if (onFriendChargeChanged)
        onFriendChargeChanged(0);
    useMove = 0;
    // curTargets is read only for indexes below targetCount; the slots after that are 0.
    for (int i = 0; i < 4; ++i)
        remainTargets[i] = i < targetCount ? curTargets[i].remaining : 0;
    addMove = 0;
    for (int& v : levelBooster)
        v = 0;
    for (int& v : startBooster)
        v = 0;
    for (int& v : generateElems)
        v = 0;
    for (int& v : activeElems)
        v = 0;
    quitCount = playSeconds = 0;
    // The play time runs from this mark; set_time, Level_Up and Level_end add the seconds passed
    // since it.
    since = eng::Clock::now();
}

void Level::clearItemFlags()
{
    for (bool& flag : startItemSelected)
        flag = false;
}

void Level::setRealFriendIndex(int i)
{
    // An index out of range changes nothing, so the previous friend stays in place.
    if (i < 0 || i >= kFriendCount)
        return;
    realFriendIndex = i;
    friendCandyType = gFriendCandyTypes[i];
    friendColor = gFriendCandyColors[i];
    friendChargeNeeded = gFriendChargeCounts[i];
}

void Level::resetFriendCandyCount()
{
    friendCharge = 0;
    if (onFriendChargeChanged)
        onFriendChargeChanged(0);
}

void Level::onNewTurn()
{
    // With no moves left nothing changes and the listener stays silent, so a turn cannot push
    // remain below zero.
    if (remain <= 0)
        return;
    --remain;
    ++useMove;
    if (onRemainChanged)
        onRemainChanged(remain);
}

int Level::decRemainMove(int n)
{
    // Takes no more than is left and returns the number taken: asking for 5 with 3 left takes 3
    // and counts 3 as used. The caller must pass no negative n, since it would be subtracted as it
    // is.
    const int m = n < remain ? n : remain;
    remain -= m;
    useMove += m;
    if (onRemainChanged)
        onRemainChanged(remain);
    return m;
}

void Level::incRemainMove(int n)
{
    // Added moves do not lower useMove, which keeps counting the moves spent.
    if (n <= 0)
        return;
    remain += n;
    if (onRemainChanged)
        onRemainChanged(remain);
}

void Level::addScore(int n)
{
    score += n;
    if (onScoreChanged)
        onScoreChanged(score);
}

int Level::getStar() const
{
    // Tested from the highest threshold down, which relies on scores rising: with 100, 200 and
    // 300, a score of 250 gives 2 stars.
    if (score >= scores[2])
        return 3;
    if (score >= scores[1])
        return 2;
    return score >= scores[0] ? 1 : 0;
}

bool Level::isSuccess() const
{
    // A goal is met when its remaining count reaches 0; with no goals at all the result is true.
    for (int i = 0; i < targetCount; ++i)
        if (curTargets[i].remaining > 0)
            return false;
    return true;
}

int Level::getAcceptableTarget(const CandyKind& kind, bool byRemaining) const
{
    // The first goal that fits wins, and -1 means that none does. This only looks; the counts stay
    // as they are.
    for (int i = 0; i < targetCount; ++i) {
        const LevelTarget& t = curTargets[i];
        if ((byRemaining ? t.remaining : t.unreserved) > 0 && t.isAcceptable(kind))
            return i;
    }
    return -1;
}

void Level::onCandyAcquired(const CandyKind& kind)
{
    for (int i = 0; i < targetCount; ++i) {
        // The remaining test comes first, so accept, which does the counting, is not called on a
        // finished goal. The return after the first match keeps one piece from advancing two
        // goals.
        if (curTargets[i].remaining <= 0 || !curTargets[i].accept(kind))
            continue;
        // Each Drop collected lets generateNewCandy release another one from the queue.
        if (kind.type == CandyType::Drop)
            ++dropBudget;
        if (onTargetChanged)
            onTargetChanged(i, curTargets[i].remaining);
        return;
    }
}

void Level::onCandyAcquired(const CandyKind& a, const CandyKind& b)
{
    for (int i = 0; i < targetCount; ++i) {
        // Here the two pieces are offered to a goal together, as one combination, and dropBudget
        // is not touched.
        if (curTargets[i].remaining <= 0 || !curTargets[i].accept(a, b))
            continue;
        if (onTargetChanged)
            onTargetChanged(i, curTargets[i].remaining);
        return;
    }
}

void Level::addTarget(CandyKind kind, int n)
{
    for (int i = 0; i < targetCount; ++i) {
        // Only a goal that is still open can grow; a finished one is not reopened.
        if (curTargets[i].remaining <= 0 || !curTargets[i].isAcceptable(kind))
            continue;
        // A negative n must become 0 before the cast, because -1 as unsigned would be a huge
        // count.
        curTargets[i].add(kind, static_cast<unsigned>(n < 0 ? 0 : n));
        if (onTargetChanged)
            onTargetChanged(i, curTargets[i].remaining);
        return;
    }
}

CandyColorValue Level::drawColor() const
{
    if (colorCount <= 0)
        return CandyColor::None;
    // The drawn index picks from colors, so curColorWeights[j] must be the weight of colors[j].
    return colors[pro::Math::random(colorCount, curColorWeights)];
}

CandyColorValue Level::drawColorAvoiding(CandyColorValue c1, CandyColorValue c2) const
{
    if (colorCount <= 0) {
        // No level colour to draw from: the first colour that is not excluded.
        for (CandyColorValue c = CandyColor::Red; c <= CandyColor::Cyan; ++c)
            if (c != c1 && c != c2)
                return c;
        return CandyColor::Red;
    }
    // Redrawing keeps the odds between the allowed colours: with weights 50, 30 and 20 and the
    // first one excluded, the others still come 30 to 20.
    CandyColorValue color = drawColor();
    for (int tries = 0; tries < kMaxColorRedraws && (color == c1 || color == c2); ++tries)
        color = drawColor();
    if (color != c1 && color != c2)
        return color;
    // Every draw hit an exclusion: take the first level colour that avoids both, if any.
    for (int i = 0; i < colorCount; ++i)
        if (colors[i] != c1 && colors[i] != c2 && curColorWeights[i] > 0)
            return colors[i];
    // The pass above wants a positive weight; this one also takes a colour whose weight is zero,
    // since avoiding both exclusions matters more.
    for (int i = 0; i < colorCount; ++i)
        if (colors[i] != c1 && colors[i] != c2)
            return colors[i];
    return color; // all colours are excluded: a match may form, but the draw ends
}

CandyColorValue Level::generateNewColor(CandyColorValue c1, CandyColorValue c2) { return drawColorAvoiding(c1, c2); }

void Level::takeQueuedDrop()
{
    // Does nothing when no Drop is queued, so callers need not check first.
    const int at = specialQueue.indexOf(CandyType::Drop);
    if (at >= 0)
        specialQueue.removeAt(at);
}

CandyKind Level::getInitCandyKind(const pro::IntVec2& pos, CandyColorValue c1, CandyColorValue c2)
{
    if (!isInsideLevelMap(pos))
        return CandyKind{};
    const InitCandyInfo& info = initCandies[pos.x][pos.y];
    const CandyTypeValue type = getCandyType(info.id);
    CandyColorValue color = info.color;
    const int value = info.value;
    if ((type == CandyType::Color || type == CandyType::Timebomb) && color == CandyColor::None) {
        // difficulty acts as a percentage: at 30, about 30 of 100 pieces are drawn without regard
        // to c1 and c2 and may form a match, while the others avoid both colours.
        if (pro::Math::random(100) < difficulty)
            color = colorCount > 0 ? drawColor() : drawColorAvoiding(0, 0);
        else
            color = drawColorAvoiding(c1, c2);
    }
    if (type == CandyType::MagicHat)
        return CandyKind{type, color, value, info.extra};
    // Drops that the starting board brings along are taken off the queue, so they do not come a
    // second time. Value 5 takes two entries and value 1 takes one. The zero budget then holds the
    // queue back until a Drop is collected.
    if (type == CandyType::Dropbaker && (value == 1 || value == 5)) {
        takeQueuedDrop();
        if (value == 5)
            takeQueuedDrop();
        dropBudget = 0;
    }
    if (type == CandyType::Drop) {
        takeQueuedDrop();
        dropBudget = 0;
    }
    return CandyKind{type, color, value, 0};
}

CandyKind Level::generateNewCandy(bool noQueue, CandyColorValue c1, CandyColorValue c2)
{
    // A queued piece needs budget, a filled queue and a one in three chance. The random test
    // stands last, so no number is drawn when the other conditions already fail.
    if (!noQueue && dropBudget >= 1 && specialQueue.count > 0 && pro::Math::random(3) == 1) {
        const int at = pro::Math::random(specialQueue.count);
        const CandyTypeValue entry = specialQueue[at];
        specialQueue.removeAt(at);
        --dropBudget;
        if (entry != CandyType::None)
            return CandyKind{entry, 0, 0, 0};
    }
    if (colorCount <= 0)
        return CandyKind{};
    // Bonus time ignores the level's colours, the weights and both exclusions.
    if (GameState::_isBonusTime)
        return CandyKind{CandyType::Color, pro::Math::random(6) + 1, 0, 0};
    return CandyKind{CandyType::Color, drawColorAvoiding(c1, c2), 0, 0};
}

void Level::adjustDifficulty(int a)
{
    // Shifts the working weights towards the colours that the goals ask for when a is positive. It
    // starts from the current weights, not the file's, so repeated calls add up until reset
    // restores them.
    bool favoured[CandyColor::Count] = {};
    int favouredCount = 0;
    for (int j = 0; j < colorCount; ++j) {
        for (int t = 0; t < targetCount; ++t) {
            // A goal's id is compared directly with a colour value, so the two numberings must
            // agree for colour goals.
            if (targets[t].target == colors[j]) {
                favoured[j] = true;
                ++favouredCount;
                break;
            }
        }
    }
    // The draw hits an unfavoured colour with a chance of at least 1 in colorCount; the bound
    // only keeps a broken generator from hanging the game.
    for (int tries = 0; favouredCount < colorCount / 2 && tries < 10000; ++tries) {
        // Random colours join the favoured ones until half of them, rounded down, are favoured:
        // with 5 colours and one goal colour, one more is picked.
        const int k = pro::Math::random(colorCount);
        if (!favoured[k]) {
            favoured[k] = true;
            ++favouredCount;
        }
    }
    int largest = 0;
    for (int j = 0; j < colorCount; ++j) {
        float f = pro::Math::random(3.0f, 4.0f) * static_cast<float>(a);
        if (f > 60.f)
            f = 60.f;
        // With a = 10 and a draw of 3.5, f is 35, so a weight of 100 becomes 129 when favoured and
        // 56 when not. From a = 20 up, f is held at 60 and the factors are 1.5 and 0.25.
        const float g = favoured[j] ? 50.f : -75.f;
        float scaled = ((f * g / 60.f + 100.f) / 100.f) * static_cast<float>(curColorWeights[j]);
        // Bounded, so that help applied again and again cannot overflow the weights.
        scaled = scaled < 0.f ? 0.f : (scaled > kMaxColorWeight ? kMaxColorWeight : scaled);
        const int weight = static_cast<int>(scaled);
        curColorWeights[j] = weight;
        if (weight > largest)
            largest = weight;
    }
    // Colours that fell far behind are lifted to a tenth of the largest weight: with a largest of
    // 150, a weight of 7 becomes 15.
    const float floorWeight = static_cast<float>(largest) / 10.f;
    for (int j = 0; j < colorCount; ++j)
        if (static_cast<float>(curColorWeights[j]) < floorWeight)
            curColorWeights[j] = static_cast<int>(floorWeight);
    // getInitCandyKind later reads this same number as its percentage.
    difficulty = a;
}

void Level::onCandyDestroy(const CandyKind& kind)
{
    // Pieces destroyed in bonus time neither charge the friend nor count for achievements.
    if (GameState::_isBonusTime)
        return;
    // The charge is not capped at friendChargeNeeded; it grows until resetFriendCandyCount or a
    // reset sets it back to 0.
    if (kind.color == friendColor) {
        ++friendCharge;
        if (onFriendChargeChanged)
            onFriendChargeChanged(friendCharge);
    }
    AchievementManager::getInstance()->onCandyDestroy(kind);
}

// Among positive numbers these are 8, 21, 61, 101 and so on. The wider type keeps the subtraction
// from overflowing.
bool Level::isBonusLevel(int n) { return n == 8 || (static_cast<long long>(n) - 21) % 40 == 0; }

bool Level::isChallengeBonusLevel(int n) { return n > 0 && n % 2 == 0; }

// Runs through 1 to 8 again and again for n from 1 up: 8 gives 8, and 9 gives 1.
int Level::getChallengeIndex(int n) { return static_cast<int>((static_cast<long long>(n) - 1) % 8 + 1); }

void Level::set_Booster(int t)
{
    // Types 1 to 3 and 4 to 8 go to separate arrays, each counted from 0, so type 5 lands in
    // levelBooster[1]. Other types are ignored.
    if (t >= 1 && t <= 3)
        ++startBooster[t - 1];
    else if (t >= 4 && t <= 8)
        ++levelBooster[t - 4];
}

void Level::set_specialElem(CandyTypeValue t)
{
    if (GameState::_isBonusTime)
        return;
    switch (t) {
    case CandyType::Vertical:
    // Both line directions share the first counter.
    case CandyType::Horizontal: ++generateElems[0]; break;
    case CandyType::Bomb: ++generateElems[1]; break;
    case CandyType::Rainbow: ++generateElems[2]; break;
    case CandyType::Plane: ++generateElems[3]; break;
    default: break;
    }
}

void Level::set_remainTarget(int i, int v)
{
    if (i >= 0 && i < 4)
        remainTargets[i] = v;
}

void Level::set_time(time_t t, bool accumulate)
{
    // Without accumulate only the mark moves, so the time since the old one is left out. Passing
    // true when play stops and false when it resumes keeps a pause out of playSeconds.
    if (accumulate)
        playSeconds += static_cast<int>(t - since);
    since = t;
}

std::string Level::get_remainTargets() const
{
    // Writes only as many entries as there are goals. A negative targetCount becomes 0 first, as
    // the cast would turn it into a huge size.
    return joinCounts(remainTargets, static_cast<size_t>(targetCount < 0 ? 0 : targetCount));
}
std::string Level::get_generateElems() const { return joinCounts(generateElems); }
std::string Level::get_activeElems() const { return joinCounts(activeElems); }
std::string Level::get_startBooster() const { return joinCounts(startBooster); }
std::string Level::get_levelBooster() const { return joinCounts(levelBooster); }

void Level::Level_Up()
{
    // The mark in since is not moved here, so a second call, or Level_end afterwards, would add
    // the same seconds again. A challenge level updates its time but reports nothing.
    playSeconds += static_cast<int>(eng::Clock::now() - since);
    if (isChallenge)
        return;
    FirebaseAnalyticsHelper::logLevelUp(index, playSeconds, score, addMove, remain, useMove, get_startBooster().c_str(),
                                        get_levelBooster().c_str(), get_generateElems().c_str(),
                                        get_activeElems().c_str());
}

void Level::Level_end()
{
    // Adds the stretch since the last mark, so playSeconds must be brought up to date before it is
    // reported below.
    playSeconds += static_cast<int>(eng::Clock::now() - since);
    if (isChallenge)
        return;
    // A lost attempt is reported as its end, any other as a quit.
    FirebaseAnalyticsHelper::logLevelEndAndQuit(!failed, index, playSeconds, score, addMove, get_remainTargets().c_str(),
                                                get_startBooster().c_str(), get_levelBooster().c_str(),
                                                get_generateElems().c_str(), get_activeElems().c_str());
}
