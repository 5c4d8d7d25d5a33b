// Fuzz target: any downloaded text parses to a GameSave without a crash, and whatever it accepts
// is progress this build can play (a higher top level kept aside) that writes back to itself.
#include "model/GameSaveHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kLevels = 40;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string refusal;
    const GameSave save = GameSaveHelper::parseGameSave(text, kLevels, &refusal);
    if (save.isEmpty()) {
        if (!(save == GameSave{}))
            std::abort();
        return 0;
    }
    if (!refusal.empty() || save.topLevel > kLevels + 1 || save.totalCoins < 0)
        std::abort();
    if (save.aheadTopLevel != 0 && (save.aheadTopLevel <= kLevels + 1 || save.topLevel != kLevels + 1))
        std::abort();
    if (!(GameSaveHelper::parseGameSave(GameSaveHelper::toJson(save), kLevels) == save))
        std::abort();
    componentsSeparatedByString(save.boosterData, ",");
    return 0;
}
