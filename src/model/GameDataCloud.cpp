// The saved game's side of the cloud copy: the snapshot that is uploaded, and the merge of a
// downloaded copy into the local saved game.

#include "model/GameData.h"
#include "model/GameSave.h"
#include "model/GameSaveHelper.h"
#include "model/StoredKeys.h"

#include "engine/platform/Store.h"
#include "platform/FHelper.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A star digit of the document, or -1 for any other character: such a level keeps its local stars.
int starDigit(char c) { return c >= '0' && c <= '3' ? c - '0' : -1; }

// A booster count read as a decimal integer the way the document was written; 0 when the piece is
// not a number. False for a number too large for an int, which is not taken at all.
bool readCount(const std::string& piece, int& count)
{
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(piece.c_str(), &end, 10);
    if (end == piece.c_str()) {
        count = 0;
        return true;
    }
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    count = static_cast<int>(v);
    return true;
}

// Sends the whole document of the local state. Nobody waits for the answer: the per-value uploads
// and the next save bring the cloud copy up to date if this one is lost.
void uploadWholeDocument(const std::string& json)
{
    FHelper::_onUploadListener = [](int, const char*) {};
    FHelper::uploadLevelData(json.c_str());
}

} // namespace

GameSave GameData::getLocalGameSave()
{
    std::vector<int> stars(static_cast<size_t>(std::max(0, topLevel)));
    for (int level = 1; level <= topLevel; ++level)
        stars[static_cast<size_t>(level - 1)] = getLevelStar(level);
    GameSave save;
    save.topLevel = topLevel;
    save.totalCoins = coin;
    save.levelData = GameSave::formatLevelData(stars.data(), static_cast<int>(stars.size()));
    save.boosterData = GameSave::formatBoosterData(boosterCount, kOwnedBoosterTypes);
    save.aheadTopLevel = cloudTopLevel > topLevel ? cloudTopLevel : 0;
    return save;
}

bool GameData::replaceLocalGameSave(int newTopLevel, int coins, const std::string& levelData,
                                    const std::string& boosterData, time_t /*unused*/, int aheadTopLevel)
{
    restoreLocalGameSave(newTopLevel, coins, levelData, boosterData, aheadTopLevel);
    save(true);
    return true;
}

void GameData::restoreLocalGameSave(int newTopLevel, int coins, const std::string& levelData,
                                    const std::string& boosterData, int aheadTopLevel)
{
    // The whole copy or nothing of it: a crash midway must not leave the cloud's top level with
    // the local coins and boosters.
    eng::Store::Group restore(store());
    // The restore replaces: the top level may go down, and a copy that was not capped forgets
    // the one that was.
    storeTopLevel(newTopLevel);
    cloudTopLevel = aheadTopLevel > newTopLevel ? aheadTopLevel : 0;
    store().setInt(StoredKey::kCloudTopLevel, cloudTopLevel);

    const int merged = std::min(static_cast<int>(std::min<size_t>(levelData.size(), INT_MAX)),
                                newTopLevel);
    for (int i = 0; i < merged; ++i) {
        const int cloud = starDigit(levelData[static_cast<size_t>(i)]);
        if (cloud < 0)
            continue;
        const int level = i + 1;
        storeLevelStar(level, std::max(getLevelStar(level), cloud));
    }

    storeCoin(coins);

    const std::vector<std::string> pieces = componentsSeparatedByString(boosterData, ",");
    const int taken = std::min(static_cast<int>(pieces.size()), kOwnedBoosterTypes);
    for (int i = 0; i < taken; ++i) {
        int count = 0;
        if (readCount(pieces[static_cast<size_t>(i)], count) && count >= 0)
            storeBoosterCount(static_cast<BoosterType>(i), count);
    }
}

void GameData::save(bool upload)
{
    eng::Store::getInstance().flush();
    if (upload)
        uploadWholeDocument(GameSaveHelper::toJson(getLocalGameSave()));
}
