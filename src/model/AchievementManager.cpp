#include "model/AchievementManager.h"

#include "common/LevelManager.h"
#include "common/Math.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "model/AchievementInfo.h"
#include "model/GameData.h"
#include "model/StoredKeys.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Band {
    float low;
    float high;
};
// Which kinds each slot may draw, by difficulty per piece (both bounds included), and how much
// of the day's factor each slot gets.
constexpr Band kSlotBands[kQuestSlotCount] = {{0.f, 0.1f}, {0.01f, 0.2f}, {0.05f, 10000.f}};
constexpr float kSlotWeights[kQuestSlotCount] = {0.15f, 0.45f, 1.f};

std::string questKey(int slot) { return StoredKey::numbered(StoredKey::kQuestPrefix, slot + 1); }

// Nearest integer, halves away from zero, from a single-precision value.
int nearest(float v) { return static_cast<int>(std::lround(v)); }

// Reads "%d,%d,%d" the way the keys were written: up to three comma-separated numbers, the
// missing ones 0. False when a number does not fit an int, so a damaged key is skipped rather
// than misread.
bool parseTask(const std::string& text, int out[3])
{
    out[0] = out[1] = out[2] = 0;
    const char* p = text.c_str();
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
            break;
        if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
            return false;
        out[i] = static_cast<int>(v);
        if (*end != ',')
            break;
        p = end + 1;
    }
    return true;
}

bool isLine(int type) { return type == 2 || type == 3; }

// The piece class each "collect" kind 1..29 counts (kinds 1..6 also need their colour).
bool destroyMatches(int id, int type, int color)
{
    if (id >= 1 && id <= 6)
        return type == 1 && color == id;
    switch (id) {
    case 7: return isLine(type);
    case 8: return type == 4;
    case 9: return type == 7;
    case 10: return type == 8;
    case 11: return type == 10;
    case 12: return type == 11;
    case 13: return type == 12;
    case 14: return type == 13;
    case 15: return type == 14;
    case 16: return type == 15;
    case 17: return type == 16;
    case 18: return type == 18;
    case 19: return type == 20;
    case 20: return type == 22;
    case 21: return type == 23;
    case 22: return type == 19;
    case 23: return type == 27;
    case 24: return type == 29;
    case 25: return type == 30;
    case 26: return type == 31;
    case 27: return type == 32;
    case 28: return type == 33;
    case 29: return type == 34;
    default: return false;
    }
}

bool spawnMatches(int id, int type)
{
    switch (id) {
    case 30: return type == 2;
    case 31: return type == 3;
    case 32: return isLine(type);
    case 33: return type == 4;
    case 34: return type == 7;
    case 35: return type == 8;
    case 36: return type == 28;
    default: return false;
    }
}

// Specials by family for combinations: 0 line, 1 bomb, 2 plane, 3 rainbow, -1 none.
int specialFamily(int type)
{
    if (isLine(type))
        return 0;
    switch (type) {
    case 4: return 1;
    case 7: return 2;
    case 8: return 3;
    default: return -1;
    }
}

// Kinds 37..46 in order: line+line, line+bomb, line+plane, line+rainbow, bomb+bomb, bomb+plane,
// bomb+rainbow, plane+plane, plane+rainbow, rainbow+rainbow.
int combineKind(int typeA, int typeB)
{
    int a = specialFamily(typeA);
    int b = specialFamily(typeB);
    if (a < 0 || b < 0)
        return 0;
    if (a > b)
        std::swap(a, b);
    static constexpr int kFirstOfFamily[4] = {37, 41, 44, 46};
    return kFirstOfFamily[a] + (b - a);
}

int currentTopLevel() { return GameData::getInstance()->topLevel; }

} // namespace

AchievementManager* AchievementManager::getInstance()
{
    static AchievementManager instance;
    return &instance;
}

void AchievementManager::load()
{
    tasks.clear();
    eng::Store& store = eng::Store::getInstance();
    for (int slot = 0; slot < kQuestSlotCount; ++slot) {
        const std::string text = store.getString(questKey(slot), "");
        int fields[3];
        if (!parseTask(text, fields)) {
            eng::log("quest key %s skipped: \"%s\" is not a quest", questKey(slot).c_str(), text.c_str());
            continue;
        }
        const int id = fields[0];
        const int count = fields[1];
        const int progress = fields[2];
        if (id < 1 || id > kAchievementKindCount || count < 1 || progress < 0)
            continue;
        tasks.add(AchievementTask{id, count, progress, progress, progress >= count});
    }
}

void AchievementManager::save()
{
    eng::Store& store = eng::Store::getInstance();
    // The three slots together: a quest that moved up a slot must not show twice after a crash.
    eng::Store::Group quests(store);
    for (int slot = 0; slot < kQuestSlotCount; ++slot) {
        const std::string key = questKey(slot);
        if (slot < tasks.count && tasks[slot].id != 0) {
            const AchievementTask& t = tasks[slot];
            store.setString(key, std::to_string(t.id) + "," + std::to_string(t.count) + "," +
                                     std::to_string(t.progress));
        } else {
            // A slot without a quest clears its key: a stale entry would come back on the next
            // load as a second copy of a quest that moved up a slot.
            store.remove(key);
        }
    }
    store.flush();
}

void AchievementManager::resetAllTasks(float factor)
{
    tasks.clear();
    for (int slot = 0; slot < kQuestSlotCount; ++slot) {
        const AchievementTask task = generateNewTask(slot, factor);
        // A slot for which no kind qualifies stays empty: it neither shows nor counts.
        if (task.id != 0)
            tasks.add(task);
    }
    save();
}

void AchievementManager::resetTask(int slot, float factor)
{
    if (slot < 0 || slot >= tasks.count)
        return;
    const AchievementTask task = generateNewTask(slot, factor);
    if (task.id != 0)
        tasks[slot] = task;
    else
        tasks.removeAt(slot);
    save();
}

void AchievementManager::setCheckPoint()
{
    for (AchievementTask& t : tasks)
        t.checkpoint = t.progress;
}

int AchievementManager::getCompletedTaskCount() const
{
    return static_cast<int>(std::count_if(tasks.begin(), tasks.end(),
                                           [](const AchievementTask& t) { return t.isDone(); }));
}

int AchievementManager::generateNewId(int slot) const
{
    if (slot < 0 || slot >= kQuestSlotCount)
        return 0;
    const int topLevel = currentTopLevel();
    const Band band = kSlotBands[slot];
    int candidates[kAchievementKindCount];
    int count = 0;
    for (int id = 1; id <= kAchievementKindCount; ++id) {
        const AchievementInfo& row = gAchievemntInfos[id];
        if (row.minTopLevel > topLevel || row.difficultyPerPiece < band.low ||
            row.difficultyPerPiece > band.high)
            continue;
        const bool held = std::any_of(tasks.begin(), tasks.end(),
                                      [id](const AchievementTask& t) { return t.id == id; });
        if (!held)
            candidates[count++] = id;
    }
    if (count == 0)
        return 0;
    return candidates[pro::Math::random(count)];
}

AchievementTask AchievementManager::generateNewTask(int slot, float factor) const
{
    const int id = generateNewId(slot);
    if (id == 0)
        return AchievementTask{};
    const AchievementInfo& row = gAchievemntInfos[id];
    const float x = factor * 10.f * kSlotWeights[slot];
    // A large factor can put the lower bound past the row's maximum (kinds 56 to 58 reach 10 of
    // at most 6): the row's maximum caps it, so no quest asks for more than its kind allows.
    const int low =
        std::min(row.maxCount, std::max(row.minCount, nearest(x * 0.6f / row.difficultyPerPiece)));
    const int high = std::min(row.maxCount, nearest(x * 1.2f / row.difficultyPerPiece));
    int n = pro::Math::random(low, std::max(low, high) + 1);
    if (row.countStep > 1) {
        const float steps = static_cast<float>(n - row.minCount) / static_cast<float>(row.countStep);
        n = std::min(row.maxCount, row.minCount + row.countStep * nearest(steps));
    }
    return AchievementTask{id, n, 0, 0, false};
}

template <class Matches>
void AchievementManager::countWhere(Matches matches)
{
    for (AchievementTask& t : tasks)
        if (t.id != 0 && !t.isDone() && matches(t.id))
            ++t.progress;
}

void AchievementManager::countDestroyed(int type, int color)
{
    countWhere([=](int id) { return destroyMatches(id, type, color); });
}

void AchievementManager::countSpawned(int type)
{
    countWhere([=](int id) { return spawnMatches(id, type); });
}

void AchievementManager::countCombined(int typeA, int typeB)
{
    const int kind = combineKind(typeA, typeB);
    if (kind != 0)
        countWhere([=](int id) { return id == kind; });
}

void AchievementManager::countItemUsed(int boosterType)
{
    if (boosterType >= 1 && boosterType <= 8)
        countWhere([=](int id) { return id == 46 + boosterType; });
}

void AchievementManager::countLevelSuccess(int level, int score, int stars, int topLevel,
                                           int bestScore, int storedStars)
{
    countWhere([=](int id) {
        switch (id) {
        case 55: return level == topLevel;
        case 56: return bestScore >= 1 && score > bestScore;
        case 57: return stars == 3 && storedStars <= 2;
        case 58: return stars == 2 && storedStars <= 1;
        default: return false;
        }
    });
}

void AchievementManager::onLevelSuccess(int level, int score, int stars)
{
    GameData* data = GameData::getInstance();
    countLevelSuccess(level, score, stars, data->topLevel, data->getLevelMaxScore(level),
                      data->getLevelStar(level));
}

float getAchieveTaskFactor()
{
    const int levels = pro::LevelManager::getInstance()->levelCount;
    // Without a level list there is no progress to measure: the smallest quests.
    if (levels < 1)
        return 0.6f;
    const float share = static_cast<float>(currentTopLevel()) / static_cast<float>(levels);
    return 0.6f + 0.4f * std::min(1.f, share / 0.55f);
}
