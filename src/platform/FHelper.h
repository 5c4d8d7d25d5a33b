#pragma once
// The cloud copy of the saved game, kept by the host's FirebaseStorageHelper per device while
// the player is logged in: the whole save, one device's save, the index of devices, and single
// values as they change. Every request is fire and forget; its answer comes to a result slot on
// the main thread. A slot holds one callback: the requesting screen fills it and empties it in
// its handler; an answer that finds its slot empty is dropped.

#include "platform/DeviceData.h"

#include "common/List.h"

#include <functional>
#include <string>

class FHelper {
public:
    using UploadListener = std::function<void(int code, const char* msg)>;
    using DownloadListener = std::function<void(int code, const char* json, const char* errMsg)>;

    static UploadListener _onUploadListener;
    static DownloadListener _onDownloadListener;
    static DownloadListener _onDownloadGameIndexListener;

    static void uploadLevelData(const char* json);
    static void downloadLevelData(const char* deviceId);
    static void downloadGameDataIndex();

    // Single values: sent only while FBHelper::isLogged(); otherwise nothing goes out.
    static void uploadTopLevel(int level);
    static void uploadCoin(int coins);
    static void uploadLevelStar(int level, int stars);
    // type: a BoosterType.
    static void uploadBooster(int type, int count);

    // The key paths of the single values.
    static std::string topLevelKey();
    static std::string coinKey();
    static std::string levelStarKey(int level);
    static std::string boosterKey(int type);

    // Appends the index's entries to list and sorts the whole list, highest top level first.
    // Text that is not a JSON array leaves the list as it was; an element that is not an object
    // is skipped; a member that is missing or of another type takes its default ("", 0).
    static void jsonToDeviceData(const char* json, pro::List<DeviceData>& list);
    // The order the index is shown in: exchanges by top level, highest first.
    static void sortByTopLevel(pro::List<DeviceData>& list);

    // The host's answers on the main thread (posted by HostCallbacks).
    static void deliverDownload(int code, const std::string& json, const std::string& errMsg);
    static void deliverUpload(int code, const std::string& msg);
    static void deliverIndex(int code, const std::string& json, const std::string& errMsg);

private:
    static void sendValue(const std::string& key, int value);
};
