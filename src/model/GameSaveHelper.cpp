/*
 * Writes a save as JSON and reads a downloaded one back, member by member, into a fresh GameSave.
 * Parsing ends in one of three ways: a filled save, a silent empty one when the text holds no
 * progress, or an empty one with a logged reason when the content is malformed. Restoring stops at
 * an empty save and hands any other to GameData, which changes the local game. The text splitter
 * at the end shares no state with the rest.
 */
#include "model/GameSaveHelper.h"

#include "common/LevelManager.h"
#include "engine/core/Log.h"
#include "model/GameData.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// The default save has topLevel 1, so isEmpty() is true and the caller needs no separate error
// flag. The reason is logged even when refusal is null.
GameSave refuse(std::string* refusal, const char* reason)
{
    eng::log("cloud save refused: %s", reason);
    if (refusal)
        *refusal = reason;
    return GameSave{};
}

// A string member, or why it cannot be taken. A missing member reads as empty.
bool readString(const rapidjson::Value& root, const char* key, std::string& out)
{
    const auto it = root.FindMember(key);
    if (it == root.MemberEnd())
        return true;
    if (!it->value.IsString())
        return false;
    // The explicit length keeps a text with an embedded zero character whole.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

} // namespace

std::string GameSaveHelper::toJson(const GameSave& save)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("topLevel");
    // A save capped at 101 with aheadTopLevel 150 writes 150 here.
    writer.Int(save.documentTopLevel());
    writer.Key("totalCoins");
    writer.Int(save.totalCoins);
    writer.Key("levelData");
    writer.String(save.levelData.data(), static_cast<rapidjson::SizeType>(save.levelData.size()));
    writer.Key("boosterData");
    writer.String(save.boosterData.data(),
                  static_cast<rapidjson::SizeType>(save.boosterData.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

GameSave GameSaveHelper::parseGameSave(const std::string& json, int levelCount, std::string* refusal)
{
    // Cleared first, so a string used for an earlier call cannot keep its old reason.
    if (refusal)
        refusal->clear();
    if (json.empty())
        return GameSave{};
    if (levelCount < 1)
        return refuse(refusal, "there are no levels to restore progress into");

    // Iterative parsing: a deeply nested download cannot exhaust the stack.
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError())
        return refuse(refusal, "the document is not JSON");
    if (!doc.IsObject())
        return GameSave{};
    const rapidjson::Value& root = doc;

    const auto top = root.FindMember("topLevel");
    if (top == root.MemberEnd())
        return GameSave{};
    // IsInt also turns away 2.5 and numbers beyond the int range, such as 3000000000.
    if (!top->value.IsInt())
        return refuse(refusal, "\"topLevel\" is not an integer");
    const int topLevel = top->value.GetInt();
    if (topLevel < 2)
        return GameSave{};

    GameSave save;
    save.topLevel = topLevel;
    // The last level won here unlocks levelCount + 1. A copy from a build with more levels is
    // played up to there; its own top level travels on, so this device never lowers it.
    if (topLevel - 1 > levelCount) {
        // With 100 levels a stored 150 is played as 101 and 150 is kept aside, while a stored 101
        // is not capped. The test subtracts from topLevel, which is at least 2 here, so it cannot
        // overflow.
        save.topLevel = levelCount + 1;
        save.aheadTopLevel = topLevel;
    }
    const auto coins = root.FindMember("totalCoins");
    if (coins != root.MemberEnd()) {
        if (!coins->value.IsInt())
            return refuse(refusal, "\"totalCoins\" is not an integer");
        if (coins->value.GetInt() < 0)
            return refuse(refusal, "\"totalCoins\" is negative");
        save.totalCoins = coins->value.GetInt();
    }
    if (!readString(root, "levelData", save.levelData))
        return refuse(refusal, "\"levelData\" is not a string");
    if (!readString(root, "boosterData", save.boosterData))
        return refuse(refusal, "\"boosterData\" is not a string");
    return save;
}

GameSave GameSaveHelper::parseGameSave(const std::string& json)
{
    // The level list must be loaded before this call: with a count below 1, any text that is not
    // empty is refused.
    return parseGameSave(json, pro::LevelManager::getInstance()->levelCount);
}

bool GameSaveHelper::restoreGameSave(const GameSave& save)
{
    if (save.isEmpty()) {
        eng::log("cloud save not restored: there is no copy to restore");
        return false;
    }
    return GameData::getInstance()->replaceLocalGameSave(save.topLevel, save.totalCoins, save.levelData,
                                                         save.boosterData, 0, save.aheadTopLevel);
}

std::vector<std::string> componentsSeparatedByString(const std::string& text,
                                                     const std::string& separator)
{
    std::vector<std::string> pieces;
    // An empty separator cannot split anything, so the text comes back as a single piece.
    if (separator.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    // For "1,,2" start moves through 0, 2, 3 and 5, and the empty piece at 2 is skipped. Once no
    // separator is left, end is the text's size, so start lands beyond it and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}
