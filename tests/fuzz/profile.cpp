// The profile comes from the host: any text must leave a record of plain strings, never crash.
#include "platform/FBUserInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FBUserInfo info;
    info.parseJson(text.c_str());
    // A Facebook photo address always comes out asking for the large picture.
    const size_t at = info.photoUrl.find("facebook");
    if (at != std::string::npos && at > 0 && info.photoUrl.find("type=large") == std::string::npos)
        std::abort();
    return 0;
}
