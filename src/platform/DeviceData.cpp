/*
 * Gives each index entry its own heap copy of the device id and frees it again, singly or for a
 * whole list.
 */
#include "platform/DeviceData.h"

#include <cstdlib>
#include <cstring>

DeviceData DeviceData::make(const char* id, int topLevel, int totalCoins)
{
    DeviceData entry;
    entry.deviceId = strdup(id ? id : "");
    entry.topLevel = topLevel;
    entry.totalCoins = totalCoins;
    return entry;
}

void DeviceData::release(DeviceData& entry)
{
    std::free(entry.deviceId);
    // A second release then frees null, which does nothing.
    entry.deviceId = nullptr;
}

void DeviceData::releaseAll(pro::List<DeviceData>& list)
{
    for (DeviceData& entry : list)
        release(entry);
    list.clear();
}
