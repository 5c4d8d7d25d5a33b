/*
 * Sends saves and single values to the host's storage and reads back the index of devices.
 * Requests return without a result; the host's answers enter through the deliver methods and go to
 * the static slot of their kind. The index text is not parsed on delivery: the handler gets the
 * raw JSON and can pass it to jsonToDeviceData, which builds the sorted list.
 */
#include "platform/FHelper.h"

#include "platform/FBHelper.h"
#include "platform/HostCall.h"

#include <rapidjson/document.h>

#include <utility>

FHelper::UploadListener FHelper::_onUploadListener;
FHelper::DownloadListener FHelper::_onDownloadListener;
FHelper::DownloadListener FHelper::_onDownloadGameIndexListener;

namespace {
std::string text(const char* s) { return s ? s : ""; }

int intMember(const rapidjson::Value& obj, const char* key)
{
    auto it = obj.FindMember(key);
    // IsInt refuses 7.0 and numbers beyond the int range, such as 3000000000, so these also give
    // 0.
    return it != obj.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

const char* stringMember(const rapidjson::Value& obj, const char* key)
{
    auto it = obj.FindMember(key);
    // The pointer belongs to the JSON document and must be copied before that goes;
    // DeviceData::make does so.
    return it != obj.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}
} // namespace

void FHelper::uploadLevelData(const char* json)
{
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_uploadGameData, {text(json)});
}

void FHelper::downloadLevelData(const char* deviceId)
{
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_downloadGameData, {text(deviceId)});
}

void FHelper::downloadGameDataIndex()
{
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_downloadGameDataIndex);
}

std::string FHelper::topLevelKey() { return "topLevel"; }
std::string FHelper::coinKey() { return "totalCoins"; }
// Level 12 gives "levelData/Level_12"; the slash separates the group from the entry.
std::string FHelper::levelStarKey(int level) { return "levelData/Level_" + std::to_string(level); }
std::string FHelper::boosterKey(int type) { return "boosterData/Booster_" + std::to_string(type); }

void FHelper::uploadTopLevel(int level) { sendValue(topLevelKey(), level); }
void FHelper::uploadCoin(int coins) { sendValue(coinKey(), coins); }
void FHelper::uploadLevelStar(int level, int stars) { sendValue(levelStarKey(level), stars); }
void FHelper::uploadBooster(int type, int count) { sendValue(boosterKey(type), count); }

void FHelper::sendValue(const std::string& key, int value)
{
    // The host is asked anew for each value. A value that comes while logged out is dropped, not
    // queued for a later login.
    if (!FBHelper::isLogged())
        return;
    HostCall::callVoid(HostMethodId::FirebaseStorageHelper_setGameSaveData, {key, value});
}

void FHelper::jsonToDeviceData(const char* json, pro::List<DeviceData>& list)
{
    rapidjson::Document doc;
    // Parse copies the strings it reads, so the temporary text may end with this statement.
    doc.Parse(text(json).c_str());
    if (doc.HasParseError() || !doc.IsArray())
        return;
    for (const rapidjson::Value& element : doc.GetArray()) {
        if (!element.IsObject())
            continue;
        // The list now holds the entry's heap id, so its owner must call DeviceData::releaseAll.
        // Entries are not compared by id, so filling the same list twice repeats them.
        list.add(DeviceData::make(stringMember(element, "deviceId"), intMember(element, "topLevel"),
                                  intMember(element, "totalCoins")));
    }
    sortByTopLevel(list);
}

void FHelper::sortByTopLevel(pro::List<DeviceData>& list)
{
    // Levels 3, 9, 5 become 9, 3, 5 in the first pass and 9, 5, 3 in the second. Entries with
    // equal levels may change their relative order. The swap exchanges the id pointers, so each id
    // keeps one owner.
    for (int p = 0; p + 1 < list.count; ++p)
        for (int q = p + 1; q < list.count; ++q)
            if (list[p].topLevel < list[q].topLevel)
                std::swap(list[p], list[q]);
}

// Each delivery calls a copy of its slot, so the handler may empty or replace the slot.
void FHelper::deliverDownload(int code, const std::string& json, const std::string& errMsg)
{
    DownloadListener listener = _onDownloadListener;
    if (listener)
        listener(code, json.c_str(), errMsg.c_str());
}

void FHelper::deliverUpload(int code, const std::string& msg)
{
    UploadListener listener = _onUploadListener;
    if (listener)
        listener(code, msg.c_str());
}

void FHelper::deliverIndex(int code, const std::string& json, const std::string& errMsg)
{
    DownloadListener listener = _onDownloadGameIndexListener;
    if (listener)
        listener(code, json.c_str(), errMsg.c_str());
}
