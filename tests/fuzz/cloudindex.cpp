// The cloud index comes from outside: any text must leave a sorted list or the list as it was.
#include "platform/FHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    pro::List<DeviceData> list;
    list.add(DeviceData::make("kept", 3, 1));
    FHelper::jsonToDeviceData(text.c_str(), list);
    for (int i = 0; i + 1 < list.count; ++i)
        if (list[i].topLevel < list[i + 1].topLevel)
            std::abort();
    for (const DeviceData& d : list)
        if (!d.deviceId)
            std::abort();
    DeviceData::releaseAll(list);
    return 0;
}
