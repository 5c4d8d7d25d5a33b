#pragma once
// One entry of the cloud index: a device that stored a save, with its progress. The id is a heap
// copy owned by the entry (entries live in pro::List, which holds plain values): release it with
// DeviceData::release, or a whole list with DeviceData::releaseAll.

#include "common/List.h"

struct DeviceData {
    char* deviceId = nullptr;
    int topLevel = 1;
    int totalCoins = 0;

    // An entry that owns a copy of id (null taken as "").
    static DeviceData make(const char* id, int topLevel, int totalCoins);
    static void release(DeviceData& entry);
    // Releases every entry's id and empties the list.
    static void releaseAll(pro::List<DeviceData>& list);
    const char* id() const { return deviceId ? deviceId : ""; }
};
